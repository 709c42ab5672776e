#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/AnimatorValue.hpp"
#include "platform/animation/EaseCurve.hpp"
#include "platform/reflect/FieldCodecFwd.hpp"

namespace Halden {

enum class AnimatorParameterType {
    Auto,  // not authored: taken from the name's prefix (boo_, int_, flt_, tri_)
    Bool,
    Int,
    Float,
    Trigger,
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Auto;
    AnimatorValue defaultValue;  // false / 0 when not authored
    int id = 0;                  // the hashed name, set when the controller is resolved
};

// What a reaction waits for. A reaction starts when its condition turns true
// through a change of its parameter (setting the value it already has does
// nothing), when its trigger is set, or when the animator wakes ("Start").
enum class AnimatorCondition {
    Auto,  // Bool: True; Int: Equals; Float: Greater; Trigger: Trigger
    True,
    False,
    Equals,
    NotEquals,
    Greater,
    Less,
    Trigger,
    Start,
};

enum class AnimatorProperty {
    Position,   // local position
    Rotation,   // local Euler angles, degrees (so a track may spin past 360)
    Scale,      // local scale; one number scales evenly
    Color,      // a material colour of the target's renderer, or its sprite's colour
    Alpha,      // an AlphaReceiver's opacity, else the alpha of the colour above
    Active,     // the target's active flag, set when the track ends
    Particles,  // plays (true) or stops (false) the target's particle system, when the track ends
    Sound,      // plays (true) or stops (false) the target's sound emitter, when the track ends
};

enum class AnimatorWrap {
    Once,
    Loop,      // restarts from `from` after each `duration`
    PingPong,  // there and back, each way taking `duration`
};

// One tween of one property of the animator's object or a child of it.
struct AnimatorTrack {
    std::string target;  // child path ("Body/Lid"); empty: the animator's object
    AnimatorProperty property = AnimatorProperty::Scale;
    std::string materialProperty = "_Color";  // for Color and Alpha on a renderer
    AnimatorValue from;                       // not authored: the value when the track starts
    AnimatorValue to;
    float delay = 0.0f;  // after the reaction starts, seconds
    float duration = 0.0f;
    EaseCurve ease = EaseCurve::Linear;
    AnimatorWrap wrap = AnimatorWrap::Once;
    int loops = 0;               // Loop: repeats, PingPong: round trips; 0: forever
    bool relative = false;       // values are offsets (position, rotation) or factors
                                 // (scale, colour, alpha) of the authored pose
    int materialPropertyId = 0;  // set when the controller is resolved
};

struct AnimatorReaction {
    std::string parameter;  // empty for "Start"
    AnimatorCondition when = AnimatorCondition::Auto;
    float value = 0.0f;  // compared with Int and Float parameters
    std::vector<AnimatorTrack> tracks;
    int parameterIndex = -1;  // set when the controller is resolved
};

// An animator's authored parameters and reactions, e.g. a label that pops in
// and out and beats:
//   {"parameters": [{"name": "boo_show"}, {"name": "tri_beat"}],
//    "reactions": [
//      {"parameter": "boo_show", "tracks": [
//        {"property": "Active", "to": true},
//        {"property": "Scale", "from": 0, "to": 1, "duration": 0.3, "ease": "BackOut"}]},
//      {"parameter": "boo_show", "when": "False", "tracks": [
//        {"property": "Scale", "to": 0, "duration": 0.2},
//        {"property": "Active", "to": false, "delay": 0.2}]},
//      {"parameter": "tri_beat", "tracks": [
//        {"property": "Scale", "to": 1.2, "relative": true, "duration": 0.08,
//         "wrap": "PingPong", "loops": 1}]}]}
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorReaction> reactions;

    // Fills in types, ids and indices and checks that every reaction names a
    // declared parameter with a fitting condition and every track has values
    // of the right shape. On a fault returns false with the message and where
    // it is ("reactions/1/tracks/0/to").
    bool Resolve(std::string& error, std::string& where);
    bool resolved() const { return resolved_; }

    int FindParameter(int id) const;

private:
    bool resolved_ = false;
};

// Read as a record, then resolved: a fault fails the load at its place.
template <>
struct FieldCodec<AnimatorController> {
    static constexpr bool MAY_REFERENCE = false;
    static void Read(AnimatorController& field, const nlohmann::json& value, LoadContext& ctx);
};

}  // namespace Halden
