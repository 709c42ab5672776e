#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Fwd.hpp"

namespace Halden {

// Placement of a scene object and its place in the hierarchy. Y is up, +Z is
// forward and +X is right; Euler angles are in degrees and apply Z, then X,
// then Y. World values are derived from the parent chain on demand.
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
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    void SetLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World placement.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorldMatrix() const;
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

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace Halden
