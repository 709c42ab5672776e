/*
 * Checks a controller just read from JSON and fills in what follows from its authored fields:
 * parameter types and ids, the parameter index and condition of reactions, and the ids of material
 * properties. The codec at the end resets the field, lets reflection fill it, then calls Resolve.
 * Resolve settles the parameters before the reactions, because a reaction finds its parameter by
 * id and is checked against its type. The first fault ends the pass with a message and a path,
 * which the codec hands to the load context.
 */
#include "platform/animation/AnimatorController.hpp"

#include "platform/base/NameHash.hpp"
#include "platform/reflect/FieldCodec.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Halden {
namespace {

// Used in error texts only. The switch has no default label, so a compiler can warn when a new
// type is not handled here.
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Auto:
            return "Auto";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

// The match is case-sensitive and includes the underscore: "int_lives" gives Int, while "integer"
// gives Auto, which Resolve reports as a missing type.
AnimatorParameterType TypeFromPrefix(const std::string& name) {
    if (name.starts_with("boo_")) {
        return AnimatorParameterType::Bool;
    }
    if (name.starts_with("int_")) {
        return AnimatorParameterType::Int;
    }
    if (name.starts_with("flt_")) {
        return AnimatorParameterType::Float;
    }
    if (name.starts_with("tri_")) {
        return AnimatorParameterType::Trigger;
    }
    return AnimatorParameterType::Auto;
}

// Auto and Start fit no type. Resolve replaces Auto before asking and never asks for Start, so
// either one arriving here counts as a misfit.
bool ConditionFits(AnimatorCondition when, AnimatorParameterType type) {
    switch (when) {
        case AnimatorCondition::True:
        case AnimatorCondition::False:
            return type == AnimatorParameterType::Bool;
        case AnimatorCondition::Equals:
        case AnimatorCondition::NotEquals:
            return type == AnimatorParameterType::Int;
        case AnimatorCondition::Greater:
        case AnimatorCondition::Less:
            return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
        case AnimatorCondition::Trigger:
            return type == AnimatorParameterType::Trigger;
        case AnimatorCondition::Auto:
        case AnimatorCondition::Start:
            return false;
    }
    return false;
}

// The condition for a reaction that names none. Each result must pass ConditionFits for the same
// type, or a reaction without "when" could never load; Auto types have been ruled out before the
// call.
AnimatorCondition DefaultCondition(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return AnimatorCondition::True;
        case AnimatorParameterType::Int:
            return AnimatorCondition::Equals;
        case AnimatorParameterType::Float:
            return AnimatorCondition::Greater;
        case AnimatorParameterType::Trigger:
        case AnimatorParameterType::Auto:
            return AnimatorCondition::Trigger;
    }
    return AnimatorCondition::Trigger;
}

// Empty when the value has a shape the property accepts.
std::string CheckShape(AnimatorProperty property, const AnimatorValue& v) {
    switch (property) {
        case AnimatorProperty::Position:
        case AnimatorProperty::Rotation:
            return v.size == 3 && !v.isBool ? "" : "expected an array of 3 numbers";
        case AnimatorProperty::Scale:
            return (v.size == 1 || v.size == 3) && !v.isBool ? ""
                                                             : "expected a number or an array of 3 numbers";
        case AnimatorProperty::Color:
            return v.size == 3 || v.size == 4
                       ? ""
                       : "expected a colour \"#rrggbb(aa)\" or an array of 3 or 4 numbers";
        case AnimatorProperty::Alpha:
            return v.size == 1 && !v.isBool ? "" : "expected a number";
        case AnimatorProperty::Active:
        case AnimatorProperty::Particles:
        case AnimatorProperty::Sound:
            return v.isBool ? "" : "expected true or false";
    }
    // Reached for a property that has no case above; the text is not empty, so the caller rejects
    // the track.
    return "unknown property";
}

// Lists names in declaration order, as in "boo_open, int_lives", to show the author what a
// misspelt reference could have meant.
std::string DeclaredNames(const std::vector<AnimatorParameter>& parameters) {
    std::string out;
    for (const auto& p : parameters) {
        out += out.empty() ? "" : ", ";
        out += p.name;
    }
    return out.empty() ? "none" : out;
}

}  // namespace

// Returns the first match or -1. Ids must have been filled by Resolve, which also refuses equal
// ids, so in a resolved controller a match is the only one.
int AnimatorController::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Works in place and stops at the first fault, so after a failure earlier entries may already be
// filled in. `where` is then a path relative to the controller, such as "reactions/0/tracks/2/to";
// on success neither string is touched.
bool AnimatorController::Resolve(std::string& error, std::string& where) {
    // Cleared first, so that every early return leaves the controller marked unresolved.
    resolved_ = false;
    auto fail = [&](std::string at, std::string message) {
        where = std::move(at);
        error = std::move(message);
        return false;
    };

    for (std::size_t i = 0; i < parameters.size(); ++i) {
        AnimatorParameter& p = parameters[i];
        const std::string at = "parameters/" + std::to_string(i);
        if (p.name.empty()) {
            return fail(at + "/name", "a parameter needs a name");
        }
        // An explicit type wins over the prefix: "int_speed" declared as Float stays Float.
        if (p.type == AnimatorParameterType::Auto) {
            p.type = TypeFromPrefix(p.name);
            if (p.type == AnimatorParameterType::Auto) {
                return fail(
                    at, "parameter \"" + p.name +
                            "\" needs a \"type\" (Bool, Int, Float, Trigger) or a name starting with boo_, "
                            "int_, flt_ or tri_");
            }
        }
        p.id = HashName(p.name);
        // Compares with earlier entries only, as later ones have no fresh id yet. Lookups go by id
        // alone, so two different names with one hash must be refused just like a repeated name.
        for (std::size_t j = 0; j < i; ++j) {
            if (parameters[j].id == p.id) {
                return fail(at + "/name", "parameter \"" + p.name +
                                              "\" is declared twice (or its id collides with \"" +
                                              parameters[j].name + "\")");
            }
        }
        const AnimatorValue& d = p.defaultValue;
        if (d.isSet()) {
            // Float takes any single number, whole or not, while Int insists on a whole one.
            // Trigger matches no branch, so a trigger with any default is refused.
            const bool fits = d.size == 1 && ((p.type == AnimatorParameterType::Bool && d.isBool) ||
                                              (p.type == AnimatorParameterType::Int && d.isInteger) ||
                                              (p.type == AnimatorParameterType::Float && !d.isBool));
            if (!fits) {
                return fail(at + "/default", std::string("the default does not fit the ") + TypeName(p.type) +
                                                 " parameter \"" + p.name + "\"");
            }
        }
    }

    for (std::size_t r = 0; r < reactions.size(); ++r) {
        AnimatorReaction& reaction = reactions[r];
        const std::string at = "reactions/" + std::to_string(r);
        if (reaction.when == AnimatorCondition::Start) {
            if (!reaction.parameter.empty()) {
                return fail(at + "/parameter", "a \"Start\" reaction has no parameter");
            }
            // Marks a reaction tied to no parameter; it must not be used as an index.
            reaction.parameterIndex = -1;
        } else {
            reaction.parameterIndex = FindParameter(HashName(reaction.parameter));
            if (reaction.parameterIndex < 0) {
                return fail(at + "/parameter", "reaction refers to unknown parameter \"" +
                                                   reaction.parameter +
                                                   "\" (declared: " + DeclaredNames(parameters) + ")");
            }
            // Index and type are both settled here: the negative case has returned, and the first
            // loop left no parameter as Auto.
            const AnimatorParameterType type =
                parameters[static_cast<std::size_t>(reaction.parameterIndex)].type;
            // Must come before the fit check, which refuses Auto. An Int reaction without "when"
            // becomes Equals.
            if (reaction.when == AnimatorCondition::Auto) {
                reaction.when = DefaultCondition(type);
            }
            if (!ConditionFits(reaction.when, type)) {
                return fail(at + "/when", "this condition does not fit the " + std::string(TypeName(type)) +
                                              " parameter \"" + reaction.parameter + "\"");
            }
        }
        for (std::size_t k = 0; k < reaction.tracks.size(); ++k) {
            AnimatorTrack& t = reaction.tracks[k];
            const std::string tat = at + "/tracks/" + std::to_string(k);
            if (t.delay < 0.0f || t.duration < 0.0f) {
                return fail(tat, "delay and duration may not be negative");
            }
            // A duration of 0 is accepted for Once tracks only, since a repeating track needs a
            // cycle of some length.
            if (t.wrap != AnimatorWrap::Once && t.duration <= 0.0f) {
                return fail(tat + "/duration", "a looping track needs a duration above 0");
            }
            if (t.loops < 0) {
                return fail(tat + "/loops", "loops may not be negative");
            }
            // Only "to" is required; a missing "from" is accepted and skips its shape check below.
            if (!t.to.isSet()) {
                return fail(tat, "a track needs a \"to\" value");
            }
            if (std::string e = CheckShape(t.property, t.to); !e.empty()) {
                return fail(tat + "/to", e);
            }
            if (t.from.isSet()) {
                if (std::string e = CheckShape(t.property, t.from); !e.empty()) {
                    return fail(tat + "/from", e);
                }
            }
            // These properties take only true or false, so there is nothing to offset or to blend
            // back and forth.
            const bool stepped = t.property == AnimatorProperty::Active ||
                                 t.property == AnimatorProperty::Particles ||
                                 t.property == AnimatorProperty::Sound;
            if (stepped && (t.relative || t.wrap != AnimatorWrap::Once)) {
                return fail(tat,
                            "Active, Particles and Sound tracks switch once: no \"relative\" or \"wrap\"");
            }
            if ((t.property == AnimatorProperty::Color || t.property == AnimatorProperty::Alpha) &&
                t.materialProperty.empty()) {
                return fail(tat + "/materialProperty", "a colour track needs a material property name");
            }
            // Hashed for every track, but a name is demanded only for Color and Alpha.
            t.materialPropertyId = HashName(t.materialProperty);
        }
    }
    resolved_ = true;
    return true;
}

void FieldCodec<AnimatorController>::Read(AnimatorController& field, const nlohmann::json& value,
                                          LoadContext& ctx) {
    // Starts from defaults, so keys absent from the JSON cannot keep values of an earlier read.
    field = AnimatorController{};
    detail::ReadNested(typeid(AnimatorController), &field, value, ctx);
    std::string error;
    std::string where;
    if (!field.Resolve(error, where)) {
        // Extends the context's path to the faulty entry, so it has to be alive when Fail is
        // called.
        PathScope scope(ctx, where);
        ctx.Fail(error);
    }
}

}  // namespace Halden
