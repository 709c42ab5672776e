#pragma once
#include <nlohmann/json_fwd.hpp>

#include "platform/reflect/FieldCodecFwd.hpp"
#include "platform/scene/Behaviour.hpp"

namespace Halden {

// Lets a behaviour's file set "enabled": reading it goes through SetEnabled,
// so the scene's callbacks stay in step. Only a behaviour's own, freshly made
// field is read; a copy points nowhere until its owner gives it a home.
class EnabledField {
public:
    explicit EnabledField(Behaviour* owner) : owner_(owner) {}
    EnabledField(const EnabledField&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it copies nothing
    EnabledField& operator=(const EnabledField&) { return *this; }

    Behaviour* owner() const { return owner_; }

private:
    Behaviour* owner_ = nullptr;
};

template <>
struct FieldCodec<EnabledField> {
    static constexpr bool MAY_REFERENCE = false;
    static void Read(EnabledField& field, const nlohmann::json& value, LoadContext& ctx);
};

}  // namespace Halden
