/*
 * Applies the boolean straight to the owning behaviour instead of keeping it in the field, which
 * holds nothing but a pointer to that owner.
 */
#include "platform/render/EnabledField.hpp"

#include <nlohmann/json.hpp>

#include "platform/base/Check.hpp"
#include "platform/reflect/LoadContext.hpp"

namespace Halden {

void FieldCodec<EnabledField>::Read(EnabledField& field, const nlohmann::json& value, LoadContext& ctx) {
    if (!value.is_boolean()) {
        ctx.FailType("a boolean", value);
    }
    Check(field.owner() != nullptr, "EnabledField: read on a copy that has no owner");
    field.owner()->SetEnabled(value.get<bool>());
}

}  // namespace Halden
