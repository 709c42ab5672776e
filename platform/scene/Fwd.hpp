#pragma once

namespace Halden {
class SceneObject;
class Transform;
class Component;
class Behaviour;
class Scene;
class CloneMap;
}  // namespace Halden
