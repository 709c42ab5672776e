#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/AnimatorController.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Component.hpp"

namespace Halden {

class AlphaReceiver;
class MeshRenderer;
class ParticleSystem;
class SoundEmitter;
class SpriteDisplay;

// Named bool, integer, float and trigger parameters driving authored
// reactions: tweens of the object's or its children's pose, colour, opacity,
// active flag, particle effects and sounds. A reaction starts inside the setter that
// satisfies its condition, so its first values show in that very frame;
// Update moves the running tweens on. A new reaction takes over every
// property it animates from whatever tween animated it before.
//
// Setting or reading a parameter the controller does not declare, or with
// the wrong kind, is an authoring fault that stops the game with the
// object's path and the parameter's name.
class Animator : public ComponentBase<Animator, Behaviour> {
public:
    Animator() = default;
    Animator(const Animator&) = default;
    Animator& operator=(const Animator&) = delete;

    // The id of a parameter name; ask once and keep it.
    static int StringToHash(std::string_view name);

    const AnimatorController& controller() const { return controller_; }
    // Resolves the controller (a faulty one is a programming error) and
    // starts over from its defaults.
    void SetController(AnimatorController controller);
    // Why a track of the controller cannot be bound on this object (a target
    // that is no child, colour on an object with no renderer, particles on
    // one with no particle system), or empty. The loader asks once the file
    // is built, so such a fault is reported with the file, not in play.
    std::string FindBindingFault() const;
    // Room for the run state the controller needs, so that making the
    // animator ready in play allocates nothing (done at load and on copy).
    void ReserveRunState() const;

    bool HasParameter(int id) const;
    bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }

    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    // Starts the trigger's reactions and is used up by them; a trigger no
    // reaction waits for stays set until ResetTrigger or the next Update.
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    bool IsTriggerSet(int id) const;

    // Some tween is running.
    bool isAnimating() const { return !state_.running.empty(); }

    // A copy (a pooled object) gets room for its run state with it, so that
    // making it ready when it is first shown allocates nothing.
    void RegisterCopies(const Component& original, CloneMap& map) override;
    void Awake() override;
    void Update(float deltaTime) override;

private:
    friend void RegisterAnimationTypes();

    struct Parameter {
        int intValue = 0;  // Bool, Int, Trigger
        float floatValue = 0.0f;
    };
    // What one track writes to, found once.
    struct Binding {
        Transform* transform = nullptr;
        MeshRenderer* renderer = nullptr;
        SpriteDisplay* sprite = nullptr;
        AlphaReceiver* alpha = nullptr;
        ParticleSystem* particles = nullptr;
        SoundEmitter* sound = nullptr;
        glm::vec4 rest{0.0f};  // the authored value, for relative tracks
    };
    struct Running {
        int reaction = 0;
        int track = 0;
        int binding = 0;
        float elapsed = 0.0f;
        glm::vec4 start{0.0f};
        bool started = false;
        bool finished = false;
    };
    // Run state; a copy of the animator starts fresh and binds to its own
    // children.
    struct State {
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }

        bool ready = false;
        bool busy = false;  // inside a pass over `running`
        std::vector<Parameter> parameters;
        std::vector<Binding> bindings;
        std::vector<int> firstBinding;  // per reaction
        std::vector<Running> running;
        std::vector<int> deferredStarts;  // reactions started while busy
    };

    // Builds the parameter values and finds the tracks' targets, once.
    void EnsureReady() const;
    int Require(int id, AnimatorParameterType type, const char* operation) const;
    void OnChanged(int parameter, float before, float after);
    void StartReaction(int reaction);
    void RunDeferred();
    bool Advance(Running& run, float deltaTime);
    glm::vec4 Current(const Binding& binding, const AnimatorTrack& track) const;
    glm::vec4 Resolve(const AnimatorValue& value, const Binding& binding, const AnimatorTrack& track) const;
    void Apply(const Binding& binding, const AnimatorTrack& track, const glm::vec4& value);
    bool Conflicts(int bindingA, const AnimatorTrack& a, int bindingB, const AnimatorTrack& b) const;

    AnimatorController controller_;
    mutable State state_;
};

}  // namespace Halden
