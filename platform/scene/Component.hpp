#pragma once
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/Fwd.hpp"

namespace Halden {

class Behaviour;

// The per-frame callbacks of the frame loop, as bits: a scene calls a
// behaviour's only when its type has its own.
enum FrameCallbackBits : unsigned {
    FRAME_UPDATE = 1u << 0,
    FRAME_FIXED_UPDATE = 1u << 1,
    FRAME_LATE_UPDATE = 1u << 2,
    FRAME_ALL_CALLBACKS = FRAME_UPDATE | FRAME_FIXED_UPDATE | FRAME_LATE_UPDATE,
};

// Base of every engine component attached to a scene object. A component is
// copied with its object when a template is instantiated; pointers it holds to
// objects of the copied subtree are then rewired to the copies.
class Component {
public:
    Component() = default;
    // A copy starts detached; the object it is added to becomes its owner.
    Component(const Component&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it copies nothing
    Component& operator=(const Component&) { return *this; }
    virtual ~Component() = default;

    SceneObject* sceneObject() const { return sceneObject_; }
    Transform* transform() const;

    virtual std::unique_ptr<Component> Clone() const = 0;
    // Called on the copy after the whole subtree is copied. By default the
    // authored reference fields the type registry knows are rewired.
    virtual void RemapReferences(const CloneMap& map);
    // Called on the copy right after cloning, so a component that owns inner
    // records can pair them with their copies for RemapReferences.
    virtual void RegisterCopies(const Component& original, CloneMap& map) {
        (void)original;
        (void)map;
    }
    // Which per-frame callbacks of a behaviour this component's type defines
    // (FrameCallbackBits); all of them unless its type is known to keep
    // Behaviour's empty ones. Read once, when a behaviour wakes.
    virtual unsigned OwnFrameCallbacks() const { return FRAME_ALL_CALLBACKS; }
    // This component as a behaviour, or null: the scene asks it of every
    // component of an object switched on or off, where a dynamic_cast costs.
    virtual Behaviour* AsBehaviour() { return nullptr; }

private:
    friend class SceneObject;
    SceneObject* sceneObject_ = nullptr;
};

namespace detail {
// A callback counts as kept only where `&T::Callback` plainly names
// Behaviour's own; an override anywhere below Behaviour, or an overload set,
// counts as the type's own.
using FrameCallback = void (Behaviour::*)(float);
template <class T>
constexpr bool KeepsUpdate() {
    if constexpr (requires { &T::Update; }) {
        return std::is_same_v<decltype(&T::Update), FrameCallback>;
    }
    return false;
}
template <class T>
constexpr bool KeepsFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; }) {
        return std::is_same_v<decltype(&T::FixedUpdate), FrameCallback>;
    }
    return false;
}
template <class T>
constexpr bool KeepsLateUpdate() {
    if constexpr (requires { &T::LateUpdate; }) {
        return std::is_same_v<decltype(&T::LateUpdate), FrameCallback>;
    }
    return false;
}
template <class T>
constexpr unsigned OwnFrameCallbacksOf() {
    return (KeepsUpdate<T>() ? 0u : unsigned{FRAME_UPDATE}) |
           (KeepsFixedUpdate<T>() ? 0u : unsigned{FRAME_FIXED_UPDATE}) |
           (KeepsLateUpdate<T>() ? 0u : unsigned{FRAME_LATE_UPDATE});
}
}  // namespace detail

// Gives a component type its Clone() through its copy constructor, and
// tells the frame loop which callbacks the type defines.
template <class Derived, class Base = Component>
class ComponentBase : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    unsigned OwnFrameCallbacks() const override {
        // A type derived from Derived without a ComponentBase of its own may
        // define callbacks that Derived does not.
        return typeid(*this) == typeid(Derived) ? detail::OwnFrameCallbacksOf<Derived>()
                                                : FRAME_ALL_CALLBACKS;
    }
};

}  // namespace Halden
