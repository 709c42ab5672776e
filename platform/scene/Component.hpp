#pragma once
#include <memory>

#include "platform/scene/Fwd.hpp"

namespace Halden {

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

private:
    friend class SceneObject;
    SceneObject* sceneObject_ = nullptr;
};

// Gives a component type its Clone() through its copy constructor.
template <class Derived, class Base = Component>
class ComponentBase : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace Halden
