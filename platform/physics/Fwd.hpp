/*
 * Lets headers point at physics types without including their full definitions.
 */
#pragma once

namespace Halden {
class Rigidbody;
class Collider;
class BoxCollider;
class SphereCollider;
class PhysicsWorld;
class ContactListener;
struct Collision;
struct ColliderShape;
}  // namespace Halden
