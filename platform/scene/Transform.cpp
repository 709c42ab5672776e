/*
 * Turns local placement into world placement and edits the hierarchy. Setters store local values
 * and mark the subtree stale; the next world read rebuilds the matrix, rotation and scale from the
 * parent chain, and the inverse matrix is rebuilt separately when needed. World setters convert
 * their input to the parent's space and store it as local values. Children are owned through
 * unique_ptr lists, so reparenting moves ownership between lists before it updates the parent
 * pointer and the caches.
 */
#include "platform/scene/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/Check.hpp"
#include "platform/base/EulerAngles.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {
namespace {

// Maps an angle into 0 up to 360. fmod keeps the sign, so -30 stays -30 and then becomes 330,
// while 725 becomes 5. A tiny negative such as -0.00001 rounds to 360 when added and is returned
// as 0.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // Values a hair below 360 come from rounding of 0.
    return d >= 359.9999f ? 0.0f : d;
}

}  // namespace

Transform::~Transform() = default;

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    return EulerDegreesToQuat(degrees);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[column][row]. With R = Ry * Rx * Rz:
    // R(1,2) = -sin x, R(1,0) = cos x sin z, R(1,1) = cos x cos z,
    // R(0,2) = sin y cos x, R(2,2) = cos y cos x.
    const float r12 = m[2][1];
    // Rounding can push the entry slightly past 1, where asin would give NaN.
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    // asin keeps x within -90 to 90, so cos x is not negative and cancels out of both atan2 calls.
    // Within about a quarter degree of either end it is too small to divide out reliably.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into Y.
        z = 0.0f;
        // At x = 90 only y minus z matters: y = 50, z = 20 comes back as y = 30, z = 0, which is
        // the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = EulerToQuat(degrees);
    Moved();
}

void Transform::RefreshWorld() const {
    // Translation × rotation × scale, written out: the same numbers as the
    // three matrix products, without the work of multiplying by zeros.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                          glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (parent_ != nullptr) {
        // Refreshes stale ancestors first, recursively, so a fresh transform never sits under a
        // stale one. Moved() depends on this when it stops at a stale object.
        const WorldPlacement& up = parent_->World();
        world_.matrix = up.matrix * local;
        world_.rotation = glm::normalize(up.rotation * localRotation_);
        // A per-axis product that ignores rotation. For a child turned 90 degrees about Z under a
        // parent scaled (2, 1, 1) it gives (2, 1, 1), although the matrix stretches the child's Y
        // axis.
        world_.scale = up.scale * localScale_;
    } else {
        world_.matrix = local;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    worldDirty_ = false;
    inverseDirty_ = true;
}

// Sets this object's flag unconditionally, while children go through Moved(), which skips subtrees
// that are already stale.
void Transform::MarkSubtreeMoved() {
    worldDirty_ = true;
    for (auto& child : children_) {
        child->transform_.Moved();
    }
}

void Transform::ParentChanged() {
    MarkSubtreeMoved();
    owner_->HierarchyChanged();
    owner_->StructureChanged();
}

const glm::mat4& Transform::Inverse() const {
    // Must run before inverseDirty_ is tested: a move sets only worldDirty_, and it is
    // RefreshWorld that marks the inverse stale. Testing first could return the inverse of an old
    // placement.
    const WorldPlacement& world = World();
    if (inverseDirty_) {
        inverse_ = glm::inverse(world.matrix);
        inverseDirty_ = false;
    }
    return inverse_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return Inverse();
}

void Transform::SetPosition(const glm::vec3& p) {
    // The inverse also undoes the parent's scale: under a parent at (10, 0, 0) with scale 2, world
    // (14, 0, 0) is stored as (2, 0, 0).
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(p) : p;
    Moved();
}

void Transform::SetRotation(const glm::quat& q) {
    // Takes the parent's turn off the left: with the parent at 30 degrees about Y, a world turn of
    // 90 is stored as 60.
    localRotation_ =
        parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    Moved();
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(World().matrix * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(Inverse() * glm::vec4(world, 1.0f));
}

// Applies rotation only, so scale and position have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

Transform* Transform::GetChild(std::size_t index) const {
    Check(index < children_.size(), "Transform::GetChild: index out of range");
    return &children_[index]->transform();
}

void Transform::SetSiblingIndex(int index) {
    Check(parent_ != nullptr, "Transform::SetSiblingIndex: the object has no parent");
    auto& siblings = parent_->children_;
    const int from = GetSiblingIndex();
    const int last = static_cast<int>(siblings.size()) - 1;
    const int to = std::clamp(index, 0, last);
    if (from == to) {
        return;
    }
    // After the erase, `to` is the final index with no correction: moving A to 2 in A B C D leaves
    // B C D, then gives B C A D. The clamp keeps `to` at most equal to the shortened size, so
    // inserting at the end is valid.
    std::unique_ptr<SceneObject> self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

int Transform::GetSiblingIndex() const {
    if (parent_ != nullptr) {
        const auto& siblings = parent_->children_;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == owner_) {
                return static_cast<int>(i);
            }
        }
    } else if (Scene* scene = owner_->scene()) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            if (scene->GetRoot(i) == owner_) {
                return static_cast<int>(i);
            }
        }
    }
    // A detached root has no siblings and counts as the first.
    return 0;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as a child of itself; SetParent relies on that to
    // refuse an object as its own parent.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    Check(newParent == nullptr || !newParent->IsChildOf(this),
          "Transform::SetParent: an object cannot become a child of its own subtree");

    // Take ownership out of the old container.
    Scene* oldScene = owner_->scene();
    std::vector<std::unique_ptr<SceneObject>>* from = nullptr;
    if (parent_ != nullptr) {
        from = &parent_->children_;
    } else {
        Check(oldScene != nullptr,
              "Transform::SetParent: a detached root is owned by its maker and cannot move");
        from = &oldScene->roots_;
    }
    auto it = std::find_if(from->begin(), from->end(), [&](auto& p) { return p.get() == owner_; });
    Check(it != from->end(), "Transform::SetParent: object missing from its parent's children");
    std::unique_ptr<SceneObject> self = std::move(*it);
    from->erase(it);

    // Read while parent_ still points to the old parent; after the switch below these would give
    // the placement under the new one. The local `self` keeps the object alive meanwhile.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    Scene* newScene = newParent != nullptr ? newParent->owner_->scene() : oldScene;
    if (newParent != nullptr) {
        newParent->children_.push_back(std::move(self));
    } else {
        Check(newScene != nullptr, "Transform::SetParent: no scene to hold a new root");
        newScene->roots_.push_back(std::move(self));
    }
    parent_ = newParent;
    ParentChanged();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : glm::vec3(1.0f);
        // Undoes the per-axis product in RefreshWorld: a world scale of 6 under a parent scale of
        // 2 is stored as 3.
        localScale_ = worldScale / parentScale;
        Moved();
    }
    if (newScene != oldScene) {
        owner_->SetSceneRecursive(newScene);
    }
    // Told even when the scene is the same, as the new parent may differ from the old one in
    // active state.
    if (newScene != nullptr) {
        newScene->OnActiveChanged(owner_);
    }
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // Takes one name per round: "Body/Wheel_L" looks up "Body", then "Wheel_L" below it. An empty
    // path returns this transform, and a trailing slash is ignored.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        // The first child with the name wins and there is no backtracking: if two are called
        // "Body" and only the second has the wheel, the result is nullptr.
        for (auto& child : current->children_) {
            if (child->name() == name) {
                next = &child->transform();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

}  // namespace Halden
