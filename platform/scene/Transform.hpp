#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Fwd.hpp"
#include "platform/scene/TransformWatch.hpp"

namespace Halden {

// Placement of a scene object and its place in the hierarchy. Y is up, +Z is
// forward and +X is right; Euler angles are in degrees and apply Z, then X,
// then Y. World values are derived from the parent chain when first asked
// for and kept until this object or one above it moves, so reading them is
// cheap at any depth.
class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    SceneObject* sceneObject() const { return owner_; }

    // Local placement, relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Moved();
    }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        Moved();
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Moved();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World placement.
    // Returned by value: a copy stays what it was when the object moves on.
    glm::vec3 position() const { return glm::vec3(World().matrix[3]); }
    glm::quat rotation() const { return World().rotation; }
    glm::vec3 lossyScale() const { return World().scale; }
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorldMatrix() const { return World().matrix; }
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    // Hierarchy. Children keep their sibling order.
    Transform* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const;
    int GetSiblingIndex() const;
    // Moves this object to `index` among its parent's children (clamped to
    // the last place); the others keep their order. Only for parented objects.
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();
    // Moves this object under `newParent` (nullptr: a root of its scene).
    // With worldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // Finds a descendant by a slash-separated path of names ("Body/Wheel_L").
    Transform* Find(std::string_view path) const;

    // Watches told when the world placement goes stale; a watch follows one
    // transform at a time (adding it here takes it off its previous one).
    void AddWatch(TransformWatch* watch);
    void RemoveWatch(TransformWatch* watch);

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class SceneObject;
    friend class Scene;

    struct WorldPlacement {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    const WorldPlacement& World() const {
        if (worldDirty_) {
            RefreshWorld();
        }
        return world_;
    }
    void RefreshWorld() const;
    const glm::mat4& Inverse() const;
    // A dirty object's descendants are always dirty too, so marking stops at
    // the first one that already is.
    void Moved() {
        if (!worldDirty_) {
            MarkSubtreeMoved();
        }
    }
    void MarkSubtreeMoved();
    // After the parent changed: placement and active state are stale below here.
    void ParentChanged();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    TransformWatch* watches_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    mutable WorldPlacement world_;
    mutable glm::mat4 inverse_{1.0f};
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
};

}  // namespace Halden
