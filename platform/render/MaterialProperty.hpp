#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/NameHash.hpp"
#include "platform/reflect/FieldCodecFwd.hpp"
#include "platform/reflect/LoadContext.hpp"

namespace Halden {

// One named shader input of a material ("_Color", "_TransAmbient"); the id is
// the hashed name, so look-ups in a frame compare integers.
template <class V>
struct MaterialProperty {
    int id = 0;
    std::string name;
    V value{};
};

// Authored as a JSON object of name to value: {"_Color": "#ffcc00"}. Read
// is a template on the JSON type so that this header needs no JSON library;
// the registration that instantiates it has the whole of it.
template <class V>
struct FieldCodec<std::vector<MaterialProperty<V>>> {
    static constexpr bool MAY_REFERENCE = false;
    template <class Json>
    static void Read(std::vector<MaterialProperty<V>>& field, const Json& value, LoadContext& ctx) {
        if (!value.is_object()) {
            ctx.FailType("an object of property names to values", value);
        }
        field.clear();
        for (auto it = value.begin(); it != value.end(); ++it) {
            PathScope scope(ctx, it.key());
            MaterialProperty<V> property;
            property.name = it.key();
            property.id = HashName(it.key());
            FieldCodec<V>::Read(property.value, it.value(), ctx);
            field.push_back(std::move(property));
        }
    }
};

}  // namespace Halden
