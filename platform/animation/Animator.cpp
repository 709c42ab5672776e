/*
 * Plays an AnimatorController on a scene object. A setter changes a parameter, reactions whose
 * condition thereby becomes true are started, and each of their tracks becomes a run that Update
 * advances until it finishes. EnsureReady prepares parameters and bindings at first use and
 * records the rest pose that relative tracks refer to. While runs are being advanced, `busy` is
 * set and new starts are queued, because applying a value can call back into the animator.
 */
#include "platform/animation/Animator.hpp"

#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/animation/AlphaReceiver.hpp"
#include "platform/audio/SoundEmitter.hpp"
#include "platform/base/Application.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/NameHash.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteDisplay.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {
namespace {

// Names behind the ids handed out, for messages about an id.
std::unordered_map<int, std::string>& Names() {
    // A function-local static is built on the first call, so ids can be requested even while other
    // globals are still being initialised.
    static std::unordered_map<int, std::string> names;
    return names;
}

std::string NameOfId(int id) {
    auto it = Names().find(id);
    return it != Names().end() ? "\"" + it->second + "\"" : "with id " + std::to_string(id);
}

// Walks from the object up to its root and puts each parent's name in front, giving for example
// "Truck/Trailer/Crate".
std::string ObjectPath(const SceneObject* object) {
    if (object == nullptr) {
        return "(no object)";
    }
    std::string path = object->name();
    for (const Transform* t = object->transform().parent(); t != nullptr; t = t->parent()) {
        path.insert(0, "/").insert(0, t->sceneObject()->name());
    }
    return path;
}

const char* KindName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Int:
            return "integer";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Auto:
            break;
    }
    return "untyped";
}

// Tells whether a value meets a reaction's condition. Auto, Trigger and Start never hold here, so
// a change of value cannot start them.
bool Holds(const AnimatorReaction& r, float v) {
    switch (r.when) {
        case AnimatorCondition::True:
            return v != 0.0f;
        case AnimatorCondition::False:
            return v == 0.0f;
        case AnimatorCondition::Equals:
            // Equality compares rounded values, which suits integers carried as floats: 2.4 equals
            // 2, but 2.6 does not. Greater and Less below compare the exact values.
            return std::lround(v) == std::lround(r.value);
        case AnimatorCondition::NotEquals:
            return std::lround(v) != std::lround(r.value);
        case AnimatorCondition::Greater:
            return v > r.value;
        case AnimatorCondition::Less:
            return v < r.value;
        case AnimatorCondition::Auto:
        case AnimatorCondition::Trigger:
        case AnimatorCondition::Start:
            break;
    }
    return false;
}

// Properties that are switched once instead of blended; Advance handles them before any easing.
bool Stepped(AnimatorProperty p) {
    return p == AnimatorProperty::Active || p == AnimatorProperty::Particles || p == AnimatorProperty::Sound;
}

// With less motion asked for (Application::reducedMotion), a bounce takes
// this share of its time and of its swing, and settles without overshooting.
constexpr float CALM_SHARE = 0.5f;

bool Overshoots(EaseCurve ease) {
    return ease == EaseCurve::BackIn || ease == EaseCurve::BackOut || ease == EaseCurve::ElasticOut ||
           ease == EaseCurve::BounceIn || ease == EaseCurve::BounceOut;
}

// Replaces an overshooting curve by a quadratic one of the same direction, so the motion still
// speeds up or slows down at the same end. Other curves pass through unchanged.
EaseCurve Calmed(EaseCurve ease) {
    switch (ease) {
        case EaseCurve::BackIn:
        case EaseCurve::BounceIn:
            return EaseCurve::QuadIn;
        case EaseCurve::BackOut:
        case EaseCurve::ElasticOut:
        case EaseCurve::BounceOut:
            return EaseCurve::QuadOut;
        default:
            return ease;
    }
}

// A pose going back and forth (a beat) or overshooting its goal (a pop).
bool IsBounce(const AnimatorTrack& track) {
    // Only movement of the object counts. A colour or alpha track that goes back and forth keeps
    // its full time and swing under reduced motion.
    const bool pose = track.property == AnimatorProperty::Position ||
                      track.property == AnimatorProperty::Rotation ||
                      track.property == AnimatorProperty::Scale;
    return pose && (track.wrap == AnimatorWrap::PingPong || Overshoots(track.ease));
}

// A rotation going back and forth: a wobble that less motion leaves out.
bool IsShake(const AnimatorTrack& track) {
    return track.property == AnimatorProperty::Rotation && track.wrap == AnimatorWrap::PingPong;
}

}  // namespace

// Besides hashing, it remembers the name so that error messages can show it instead of a number.
// Asking again for a known id keeps the first entry.
int Animator::StringToHash(std::string_view name) {
    const int id = HashName(name);
    Names().try_emplace(id, name);
    return id;
}

void Animator::SetController(AnimatorController controller) {
    std::string error;
    std::string where;
    // The new controller is resolved before it replaces the old one, so a bad one is reported
    // while the current controller is still in place.
    if (!controller.Resolve(error, where)) {
        Fail("Animator on \"" + ObjectPath(sceneObject()) + "\": bad controller at " + where + ": " + error);
    }
    controller_ = std::move(controller);
    // Runs refer to reactions, tracks and bindings by index, and those indices mean nothing in
    // another controller. Clearing `ready` makes the next use rebuild parameters, bindings and
    // rest values from the pose at that moment.
    state_.running.clear();
    state_.ready = false;
}

// Returns the message for the first track that cannot be bound, or an empty string. It applies the
// same tests as EnsureReady but changes nothing and does not fail by itself, so the loader can
// report the text in its own way. Both must be changed together.
std::string Animator::FindBindingFault() const {
    const SceneObject* owner = sceneObject();
    // Without a scene object there are no children to search, so nothing can be judged and no
    // fault is returned.
    if (owner == nullptr) {
        return {};
    }
    for (std::size_t r = 0; r < controller_.reactions.size(); ++r) {
        const AnimatorReaction& reaction = controller_.reactions[r];
        for (std::size_t k = 0; k < reaction.tracks.size(); ++k) {
            const AnimatorTrack& track = reaction.tracks[k];
            const std::string where = "Animator on \"" + ObjectPath(owner) + "\": reaction " +
                                      std::to_string(r) +
                                      (reaction.parameter.empty() ? "" : " (" + reaction.parameter + ")") +
                                      " track " + std::to_string(k);
            const Transform* transform =
                track.target.empty() ? &owner->transform() : owner->transform().Find(track.target);
            if (transform == nullptr) {
                return where + " targets \"" + track.target + "\", which is not a child of it";
            }
            const SceneObject* target = transform->sceneObject();
            // A colour track needs a renderer or a sprite. An alpha track is also content with an
            // AlphaReceiver, which is why the last test differs by property.
            if ((track.property == AnimatorProperty::Color || track.property == AnimatorProperty::Alpha) &&
                target->GetComponent<MeshRenderer>() == nullptr &&
                target->GetComponent<SpriteDisplay>() == nullptr &&
                (track.property == AnimatorProperty::Color ||
                 target->GetComponent<AlphaReceiver>() == nullptr)) {
                return where + (track.property == AnimatorProperty::Color ? " colours \"" : " fades \"") +
                       ObjectPath(target) + "\", which has no renderer, sprite or other alpha receiver";
            }
            if (track.property == AnimatorProperty::Particles &&
                target->GetComponent<ParticleSystem>() == nullptr) {
                return where + " plays particles on \"" + ObjectPath(target) +
                       "\", which has no particle system";
            }
            if (track.property == AnimatorProperty::Sound &&
                target->GetComponent<SoundEmitter>() == nullptr) {
                return where + " plays a sound on \"" + ObjectPath(target) + "\", which has no sound emitter";
            }
        }
    }
    return {};
}

// Builds the run-time state once, on first use. It is const because the getters reach it through
// Require.
void Animator::EnsureReady() const {
    if (state_.ready) {
        return;
    }
    SceneObject* owner = sceneObject();
    Check(owner != nullptr, "Animator: used before it was added to a scene object");
    // Loaded controllers are resolved by their reader, built ones by SetController.
    Check(controller_.resolved() || (controller_.parameters.empty() && controller_.reactions.empty()),
          "Animator: a controller must be given through SetController");

    state_.parameters.clear();
    for (const AnimatorParameter& p : controller_.parameters) {
        Parameter value;
        // The default fills both slots, and each getter later reads the one for its type: 2.6
        // gives 3 as an integer and 2.6 as a float. Defaults do not start reactions, since
        // OnChanged runs only when a setter changes a value.
        if (p.defaultValue.isSet()) {
            value.intValue = static_cast<int>(std::lround(p.defaultValue.value.x));
            value.floatValue = p.defaultValue.value.x;
        }
        // A trigger starts unset, whatever default was authored.
        if (p.type == AnimatorParameterType::Trigger) {
            value.intValue = 0;
        }
        state_.parameters.push_back(value);
    }

    state_.bindings.clear();
    state_.firstBinding.clear();
    std::size_t trackCount = 0;
    for (std::size_t r = 0; r < controller_.reactions.size(); ++r) {
        const AnimatorReaction& reaction = controller_.reactions[r];
        // Bindings lie in one flat list in track order, so track k of reaction r is at
        // firstBinding[r] + k. With reactions of 2 and 3 tracks, firstBinding is 0, 2 and the
        // second reaction's last track has binding 4. The entry is written for a reaction without
        // tracks too, which keeps the indices aligned.
        state_.firstBinding.push_back(static_cast<int>(state_.bindings.size()));
        for (std::size_t k = 0; k < reaction.tracks.size(); ++k) {
            const AnimatorTrack& track = reaction.tracks[k];
            // Only a failure spells it out.
            const auto where = [&] {
                return "reaction " + std::to_string(r) +
                       (reaction.parameter.empty() ? "" : " (" + reaction.parameter + ")") + " track " +
                       std::to_string(k);
            };
            Binding b;
            b.transform = track.target.empty() ? &owner->transform() : owner->transform().Find(track.target);
            // The lines below use the transform without testing it again, so they count on Fail
            // not returning.
            if (b.transform == nullptr) {
                Fail("Animator on \"" + ObjectPath(owner) + "\": " + where() + " targets \"" + track.target +
                     "\", which is not a child of it");
            }
            SceneObject* target = b.transform->sceneObject();
            switch (track.property) {
                case AnimatorProperty::Color:
                case AnimatorProperty::Alpha:
                    Material::PropertyToID(track.materialProperty);  // so the backend knows the name
                    if (track.property == AnimatorProperty::Alpha) {
                        b.alpha = target->GetComponent<AlphaReceiver>();
                    }
                    b.renderer = target->GetComponent<MeshRenderer>();
                    b.sprite = target->GetComponent<SpriteDisplay>();
                    if (b.alpha == nullptr && b.renderer == nullptr && b.sprite == nullptr) {
                        Fail("Animator on \"" + ObjectPath(owner) + "\": " + where() +
                             (track.property == AnimatorProperty::Color ? " colours \"" : " fades \"") +
                             ObjectPath(target) +
                             "\", which has no renderer, sprite or other alpha receiver");
                    }
                    break;
                case AnimatorProperty::Particles:
                    b.particles = target->GetComponent<ParticleSystem>();
                    if (b.particles == nullptr) {
                        Fail("Animator on \"" + ObjectPath(owner) + "\": " + where() +
                             " plays particles on \"" + ObjectPath(target) +
                             "\", which has no particle system");
                    }
                    break;
                case AnimatorProperty::Sound:
                    b.sound = target->GetComponent<SoundEmitter>();
                    if (b.sound == nullptr) {
                        Fail("Animator on \"" + ObjectPath(owner) + "\": " + where() +
                             " plays a sound on \"" + ObjectPath(target) + "\", which has no sound emitter");
                    }
                    break;
                default:
                    break;
            }
            // The rest value is the property's value at this moment, before any run of this
            // controller has touched it. Relative tracks are measured from it, so it must not be
            // read again in mid-animation.
            b.rest = Current(b, track);
            state_.bindings.push_back(b);
            ++trackCount;
        }
    }
    // One run per track at most, so a frame never allocates.
    state_.running.clear();
    state_.running.reserve(trackCount);
    state_.deferredStarts.clear();
    // This is only a reserve: a longer queue still works but allocates.
    state_.deferredStarts.reserve(controller_.reactions.size() * 2);
    state_.ready = true;
}

// Shared entry of the setters and getters: it prepares the state, finds the parameter and insists
// on the declared type. An integer cannot be written through SetFloat, for example. The returned
// index is valid for both controller_.parameters and state_.parameters, which have the same order.
int Animator::Require(int id, AnimatorParameterType type, const char* operation) const {
    EnsureReady();
    const int index = controller_.FindParameter(id);
    if (index < 0) {
        std::string declared;
        for (const auto& p : controller_.parameters) {
            declared += declared.empty() ? "" : ", ";
            declared += p.name;
        }
        Fail("Animator on \"" + ObjectPath(sceneObject()) + "\": " + operation + " on parameter " +
             NameOfId(id) +
             ", which it does not declare (declared: " + (declared.empty() ? "none" : declared) + ")");
    }
    const AnimatorParameter& p = controller_.parameters[static_cast<std::size_t>(index)];
    if (p.type != type) {
        Fail("Animator on \"" + ObjectPath(sceneObject()) + "\": " + operation + " on parameter \"" + p.name +
             "\", which is declared " + KindName(p.type) + ", not " + KindName(type));
    }
    return index;
}

// Looks only at the controller, so it neither prepares the state nor fails on an unknown id.
bool Animator::HasParameter(int id) const {
    return controller_.FindParameter(id) >= 0;
}

void Animator::SetBool(int id, bool value) {
    const int i = Require(id, AnimatorParameterType::Bool, "SetBool");
    Parameter& p = state_.parameters[static_cast<std::size_t>(i)];
    const int next = value ? 1 : 0;
    // An unchanged value starts nothing. The new value is stored before OnChanged, so anything
    // that a started reaction triggers already reads it.
    if (p.intValue != next) {
        const float before = static_cast<float>(p.intValue);
        p.intValue = next;
        OnChanged(i, before, static_cast<float>(next));
    }
}

void Animator::SetInteger(int id, int value) {
    const int i = Require(id, AnimatorParameterType::Int, "SetInteger");
    Parameter& p = state_.parameters[static_cast<std::size_t>(i)];
    if (p.intValue != value) {
        const float before = static_cast<float>(p.intValue);
        p.intValue = value;
        OnChanged(i, before, static_cast<float>(value));
    }
}

void Animator::SetFloat(int id, float value) {
    const int i = Require(id, AnimatorParameterType::Float, "SetFloat");
    Parameter& p = state_.parameters[static_cast<std::size_t>(i)];
    // Compared exactly, so even a tiny difference counts as a change; the conditions then decide
    // whether it starts anything.
    if (p.floatValue != value) {
        const float before = p.floatValue;
        p.floatValue = value;
        OnChanged(i, before, value);
    }
}

// Starts every reaction tied to the trigger, even when it was fired a moment ago, as there is no
// old value to compare. If at least one exists the trigger is used up at once; otherwise it stays
// set until the next Update. A start that is merely queued counts as used.
void Animator::SetTrigger(int id) {
    const int i = Require(id, AnimatorParameterType::Trigger, "SetTrigger");
    bool consumed = false;
    for (std::size_t r = 0; r < controller_.reactions.size(); ++r) {
        if (controller_.reactions[r].parameterIndex == i) {
            StartReaction(static_cast<int>(r));
            consumed = true;
        }
    }
    state_.parameters[static_cast<std::size_t>(i)].intValue = consumed ? 0 : 1;
}

void Animator::ResetTrigger(int id) {
    const int i = Require(id, AnimatorParameterType::Trigger, "ResetTrigger");
    state_.parameters[static_cast<std::size_t>(i)].intValue = 0;
}

bool Animator::GetBool(int id) const {
    return state_.parameters[static_cast<std::size_t>(Require(id, AnimatorParameterType::Bool, "GetBool"))]
               .intValue != 0;
}

int Animator::GetInteger(int id) const {
    return state_.parameters[static_cast<std::size_t>(Require(id, AnimatorParameterType::Int, "GetInteger"))]
        .intValue;
}

float Animator::GetFloat(int id) const {
    return state_.parameters[static_cast<std::size_t>(Require(id, AnimatorParameterType::Float, "GetFloat"))]
        .floatValue;
}

bool Animator::IsTriggerSet(int id) const {
    return state_
               .parameters[static_cast<std::size_t>(
                   Require(id, AnimatorParameterType::Trigger, "IsTriggerSet"))]
               .intValue != 0;
}

// Starts a reaction only when its condition goes from false to true. With "Greater than 3", a
// change from 2 to 4 starts it, while 4 to 5 does not. Reactions start in controller order, so a
// later one takes over properties it shares with an earlier one.
void Animator::OnChanged(int parameter, float before, float after) {
    for (std::size_t r = 0; r < controller_.reactions.size(); ++r) {
        const AnimatorReaction& reaction = controller_.reactions[r];
        if (reaction.parameterIndex == parameter && Holds(reaction, after) && !Holds(reaction, before)) {
            StartReaction(static_cast<int>(r));
        }
    }
}

// Two tracks conflict when they write the same property of the same transform. For colour and
// alpha the material property must match as well, so tints of two material properties run side by
// side, and so do a colour and an alpha track.
bool Animator::Conflicts(int bindingA, const AnimatorTrack& a, int bindingB, const AnimatorTrack& b) const {
    const Binding& x = state_.bindings[static_cast<std::size_t>(bindingA)];
    const Binding& y = state_.bindings[static_cast<std::size_t>(bindingB)];
    if (x.transform != y.transform || a.property != b.property) {
        return false;
    }
    const bool material = a.property == AnimatorProperty::Color || a.property == AnimatorProperty::Alpha;
    return !material || a.materialPropertyId == b.materialPropertyId;
}

void Animator::StartReaction(int reaction) {
    if (state_.busy) {
        // A tween's effect (an object switched on) led back here: start it
        // once the pass is over, so the pass never sees the list change.
        state_.deferredStarts.push_back(reaction);
        return;
    }
    const AnimatorReaction& r = controller_.reactions[static_cast<std::size_t>(reaction)];
    const int first = state_.firstBinding[static_cast<std::size_t>(reaction)];

    // The newcomer takes over every property it animates.
    auto& running = state_.running;
    // Compacts the list in place, keeping the order of the runs that survive. A reaction that is
    // started again conflicts with its own old runs and drops them, which keeps the list at one
    // run per track. A dropped run leaves its property where it was, even if the newcomer first
    // waits out a delay.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running.size(); ++i) {
        const Running& old = running[i];
        const AnimatorTrack& oldTrack = controller_.reactions[static_cast<std::size_t>(old.reaction)]
                                            .tracks[static_cast<std::size_t>(old.track)];
        bool taken = false;
        for (std::size_t k = 0; k < r.tracks.size() && !taken; ++k) {
            taken = Conflicts(old.binding, oldTrack, first + static_cast<int>(k), r.tracks[k]);
        }
        if (!taken) {
            running[kept++] = old;
        }
    }
    running.resize(kept);

    const std::size_t begin = running.size();
    for (std::size_t k = 0; k < r.tracks.size(); ++k) {
        Running run;
        run.reaction = reaction;
        run.track = static_cast<int>(k);
        run.binding = first + static_cast<int>(k);
        running.push_back(run);
    }
    // Values at time 0 show at once.
    state_.busy = true;
    // Only the runs just added are advanced, by no time at all; the older ones have had their step
    // or get it in Update. `busy` keeps the list from changing while it is indexed.
    for (std::size_t i = begin; i < running.size(); ++i) {
        running[i].finished = Advance(running[i], 0.0f);
    }
    state_.busy = false;
    std::erase_if(running, [](const Running& run) { return run.finished; });
    RunDeferred();
}

// Starts queued reactions in the order they arrived. Each is removed before it starts, because
// StartReaction drains the queue itself at its end and would otherwise meet the same entry again.
void Animator::RunDeferred() {
    while (!state_.busy && !state_.deferredStarts.empty()) {
        const int next = state_.deferredStarts.front();
        state_.deferredStarts.erase(state_.deferredStarts.begin());
        StartReaction(next);
    }
}

void Animator::RegisterCopies(const Component& original, CloneMap& map) {
    Behaviour::RegisterCopies(original, map);
    // Copying a vector need not carry over spare capacity, so the copy reserves its own.
    ReserveRunState();
}

// Sizes the lists from the controller alone, without binding anything, so it can run before the
// targets are needed.
void Animator::ReserveRunState() const {
    std::size_t tracks = 0;
    for (const AnimatorReaction& reaction : controller_.reactions) {
        tracks += reaction.tracks.size();
    }
    state_.parameters.reserve(controller_.parameters.size());
    state_.bindings.reserve(tracks);
    state_.firstBinding.reserve(controller_.reactions.size());
    state_.running.reserve(tracks);
    state_.deferredStarts.reserve(controller_.reactions.size() * 2);
}

void Animator::Awake() {
    // All rest values are recorded before the first Start reaction moves anything.
    EnsureReady();
    for (std::size_t r = 0; r < controller_.reactions.size(); ++r) {
        if (controller_.reactions[r].when == AnimatorCondition::Start) {
            StartReaction(static_cast<int>(r));
        }
    }
}

void Animator::Update(float deltaTime) {
    EnsureReady();
    // A trigger nothing waited for lasts one frame.
    for (std::size_t i = 0; i < controller_.parameters.size(); ++i) {
        // Triggers are cleared before the runs advance, so one that is set by an effect of this
        // pass stays readable until the next Update.
        if (controller_.parameters[i].type == AnimatorParameterType::Trigger) {
            state_.parameters[i].intValue = 0;
        }
    }
    auto& running = state_.running;
    state_.busy = true;
    // Finished runs are only marked inside the loop and erased after it; queued reactions start
    // last, on the cleaned list.
    for (auto& run : running) {
        run.finished = Advance(run, deltaTime);
    }
    state_.busy = false;
    std::erase_if(running, [](const Running& run) { return run.finished; });
    RunDeferred();
}

// Moves one run on by deltaTime, writes the resulting value and returns true once the run is over.
// Time keeps counting through the delay, so a large step can end the delay and enter the tween at
// once.
bool Animator::Advance(Running& run, float deltaTime) {
    const AnimatorTrack& track = controller_.reactions[static_cast<std::size_t>(run.reaction)]
                                     .tracks[static_cast<std::size_t>(run.track)];
    const Binding& binding = state_.bindings[static_cast<std::size_t>(run.binding)];
    const bool calm = Application::reducedMotion() && IsBounce(track);
    // Reporting the run as finished without applying anything leaves the rotation as it is.
    if (calm && IsShake(track)) {
        return true;
    }
    const float duration = calm ? track.duration * CALM_SHARE : track.duration;
    run.elapsed += deltaTime;
    if (run.elapsed < track.delay) {
        return false;
    }
    // The start value is read when the delay has passed, not when the reaction began, so the tween
    // continues from wherever the property is by then.
    if (!run.started) {
        run.started = true;
        run.start = track.from.isSet() ? Resolve(track.from, binding, track) : Current(binding, track);
    }
    const float local = run.elapsed - track.delay;
    const glm::vec4 end = Resolve(track.to, binding, track);
    // A stepped property waits out its duration as a second delay and is then set once: delay 0.2
    // and duration 0.3 switch it after 0.5 seconds. Its `from`, wrap and loops play no part.
    if (Stepped(track.property)) {
        if (local >= duration) {
            Apply(binding, track, end);
            return true;
        }
        return false;
    }

    float progress = 1.0f;
    bool done = false;
    // A duration of zero counts as one full cycle, so a Once track jumps to its end value on its
    // first step.
    const float cycles = duration > 0.0f ? local / duration : 1.0f;
    switch (track.wrap) {
        case AnimatorWrap::Once:
            done = cycles >= 1.0f;
            progress = done ? 1.0f : cycles;
            break;
        case AnimatorWrap::Loop:
            // With loops at 0 the track runs on until another reaction takes its property. At
            // duration 0.5 and local time 0.75, cycles is 1.5 and progress 0.5; the end shows the
            // goal value, not a wrap to the start.
            done = track.loops > 0 && cycles >= static_cast<float>(track.loops);
            progress = done ? 1.0f : cycles - std::floor(cycles);
            break;
        case AnimatorWrap::PingPong: {
            // One loop is two legs, out and back, hence the factor 2. Even legs run forward and
            // odd ones backward: cycles 2.25 gives progress 0.25, cycles 1.25 gives 0.75. The last
            // value is progress 0, back at the start.
            done = track.loops > 0 && cycles >= 2.0f * static_cast<float>(track.loops);
            const float leg = std::floor(cycles);
            const float f = cycles - leg;
            progress = done ? 0.0f : (static_cast<long>(leg) % 2 == 0 ? f : 1.0f - f);
            // A relative bounce started mid-bounce (a retrigger) went out from
            // where the last one had got to; it comes back to the rest value,
            // not there, so repeated bounces never leave the object enlarged.
            if (track.relative && !track.from.isSet() && leg >= 1.0f) {
                run.start = binding.rest;
            }
            break;
        }
    }
    const float eased = Ease(calm ? Calmed(track.ease) : track.ease, progress);
    // Only a back-and-forth motion is made smaller: a scale going from 1 to 1.2 then peaks at 1.1.
    // A Once pop keeps its full swing, as it must still arrive at its goal.
    const float swing = calm && track.wrap == AnimatorWrap::PingPong ? CALM_SHARE : 1.0f;
    Apply(binding, track, run.start + (end - run.start) * (eased * swing));
    return done;
}

// Reads the property in the form Apply writes it. Both prefer a renderer to a sprite, and for
// alpha an AlphaReceiver to either, so a tween starts from the value it is going to overwrite.
glm::vec4 Animator::Current(const Binding& binding, const AnimatorTrack& track) const {
    const Transform& t = *binding.transform;
    switch (track.property) {
        case AnimatorProperty::Position:
            return glm::vec4(t.localPosition(), 0.0f);
        case AnimatorProperty::Rotation:
            return glm::vec4(t.localEulerAngles(), 0.0f);
        case AnimatorProperty::Scale:
            return glm::vec4(t.localScale(), 0.0f);
        case AnimatorProperty::Color:
            return binding.renderer != nullptr ? binding.renderer->GetColor(track.materialPropertyId)
                                               : binding.sprite->color();
        case AnimatorProperty::Alpha:
            if (binding.alpha != nullptr) {
                // The single number fills all four components; Apply uses only x.
                return glm::vec4(binding.alpha->animatedAlpha());
            }
            return glm::vec4(binding.renderer != nullptr
                                 ? binding.renderer->GetColor(track.materialPropertyId).w
                                 : binding.sprite->color().w);
        case AnimatorProperty::Active:
            return glm::vec4(t.sceneObject()->activeSelf() ? 1.0f : 0.0f);
        case AnimatorProperty::Particles:
            return glm::vec4(binding.particles->isPlaying() ? 1.0f : 0.0f);
        case AnimatorProperty::Sound:
            return glm::vec4(binding.sound->isPlaying() ? 1.0f : 0.0f);
    }
    return glm::vec4(0.0f);
}

glm::vec4 Animator::Resolve(const AnimatorValue& value, const Binding& binding,
                            const AnimatorTrack& track) const {
    glm::vec4 v = value.value;
    // One authored number scales all three axes evenly. Likewise, a colour given without alpha
    // becomes opaque or, when relative, keeps the alpha of its rest value.
    if (track.property == AnimatorProperty::Scale && value.size == 1) {
        v = glm::vec4(v.x, v.x, v.x, 0.0f);
    } else if (track.property == AnimatorProperty::Color && value.size == 3) {
        v.w = 1.0f;
    }
    if (!track.relative) {
        return v;
    }
    // Relative positions and rotations are offsets added to the rest value, everything else is a
    // factor: a scale of 1.2 on a rest scale of 2 gives 2.4.
    if (track.property == AnimatorProperty::Position || track.property == AnimatorProperty::Rotation) {
        return binding.rest + v;
    }
    return binding.rest * v;
}

void Animator::Apply(const Binding& binding, const AnimatorTrack& track, const glm::vec4& value) {
    Transform& t = *binding.transform;
    switch (track.property) {
        case AnimatorProperty::Position:
            t.SetLocalPosition(glm::vec3(value));
            break;
        case AnimatorProperty::Rotation:
            t.SetLocalEulerAngles(glm::vec3(value));
            break;
        case AnimatorProperty::Scale:
            t.SetLocalScale(glm::vec3(value));
            break;
        case AnimatorProperty::Color:
            if (binding.renderer != nullptr) {
                binding.renderer->SetColor(track.materialPropertyId, value);
            } else {
                binding.sprite->SetColor(value);
            }
            break;
        case AnimatorProperty::Alpha:
            if (binding.alpha != nullptr) {
                binding.alpha->SetAnimatedAlpha(value.x);
            } else if (binding.renderer != nullptr) {
                // Reads the whole colour and changes only its alpha, so the red, green and blue
                // set by others survive the fade.
                glm::vec4 c = binding.renderer->GetColor(track.materialPropertyId);
                c.w = value.x;
                binding.renderer->SetColor(track.materialPropertyId, c);
            } else {
                glm::vec4 c = binding.sprite->color();
                c.w = value.x;
                binding.sprite->SetColor(c);
            }
            break;
        case AnimatorProperty::Active:
            t.sceneObject()->SetActive(value.x != 0.0f);
            break;
        case AnimatorProperty::Particles:
            // Stepped tracks reach this once per run, so the effect is not restarted on every
            // frame.
            if (value.x != 0.0f) {
                binding.particles->Play();
            } else {
                binding.particles->Stop();
            }
            break;
        case AnimatorProperty::Sound:
            if (value.x != 0.0f) {
                binding.sound->Play();
            } else {
                binding.sound->Stop();
            }
            break;
    }
}

}  // namespace Halden
