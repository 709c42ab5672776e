/*
 * Turns what stands in an animator's JSON into one tagged shape, four floats plus the count of
 * numbers given. Read starts from an unset value, picks a branch by the JSON type and sets the
 * flags and size that later tell true from 1, or a colour from a plain number.
 */
#include "platform/animation/AnimatorValue.hpp"

#include "platform/reflect/FieldCodec.hpp"
namespace Halden {

AnimatorValue AnimatorValue::Bool(bool b) {
    // A one-argument vec4 fills all four components, so true is (1, 1, 1, 1), while Number sets x
    // only. Both have size 1; isBool tells them apart.
    return {glm::vec4(b ? 1.0f : 0.0f), 1, true, false};
}

AnimatorValue AnimatorValue::Number(float x) {
    return {glm::vec4(x, 0.0f, 0.0f, 0.0f), 1, false, false};
}

AnimatorValue AnimatorValue::Vector(const glm::vec3& v) {
    return {glm::vec4(v, 0.0f), 3, false, false};
}

AnimatorValue AnimatorValue::Color(const glm::vec4& c) {
    return {c, 4, false, false};
}

void FieldCodec<AnimatorValue>::Read(AnimatorValue& field, const nlohmann::json& value, LoadContext& ctx) {
    field = AnimatorValue{};
    if (value.is_boolean()) {
        field = AnimatorValue::Bool(value.get<bool>());
    } else if (value.is_number()) {
        field = AnimatorValue::Number(value.get<float>());
        // Goes by how the number is written: 2 counts as an integer, 2.0 does not.
        field.isInteger = value.is_number_integer();
    } else if (value.is_string()) {
        if (!detail::ParseColor(value.get<std::string>(), field.value)) {
            ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + value.get<std::string>() +
                     "\"");
        }
        // A colour has size 4 even when its string gave no alpha.
        field.size = 4;
    } else if (value.is_array() && !value.empty() && value.size() <= 4) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) {
                ctx.Fail("expected an array of up to 4 numbers");
            }
            field.value[static_cast<int>(i)] = value[i].get<float>();
        }
        // The size is the count written, so [1, 2] gives (1, 2, 0, 0) with size 2. An empty array
        // fails below, since size 0 means not authored.
        field.size = static_cast<int>(value.size());
    } else {
        ctx.FailType("a boolean, a number, an array of up to 4 numbers or a colour", value);
    }
}

}  // namespace Halden
