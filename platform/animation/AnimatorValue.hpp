#pragma once
#include <glm/glm.hpp>

#include <nlohmann/json_fwd.hpp>

#include "platform/reflect/FieldCodecFwd.hpp"

namespace Halden {

// A value written in an animator's file: true/false, a number, an array of
// up to four numbers or a colour "#rrggbb(aa)". What it must look like
// depends on where it is used, which the controller checks after reading.
struct AnimatorValue {
    glm::vec4 value{0.0f};
    int size = 0;  // numbers given; 0: not authored
    bool isBool = false;
    bool isInteger = false;

    bool isSet() const { return size > 0; }

    static AnimatorValue Bool(bool b);
    static AnimatorValue Number(float x);
    static AnimatorValue Vector(const glm::vec3& v);
    static AnimatorValue Color(const glm::vec4& c);
};

template <>
struct FieldCodec<AnimatorValue> {
    static constexpr bool MAY_REFERENCE = false;
    static void Read(AnimatorValue& field, const nlohmann::json& value, LoadContext& ctx);
};

}  // namespace Halden
