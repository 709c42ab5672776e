#pragma once
#include <string_view>

#include "platform/reflect/LoadContext.hpp"
#include "platform/scene/Fwd.hpp"

namespace Halden {

// Reading a file that holds scene objects (a scene, a template): references
// to objects are authored as paths and resolve here.
class SceneLoadContext : public LoadContext {
public:
    using LoadContext::LoadContext;

    // A scene object by its authored path; nullptr when there is none.
    virtual SceneObject* ResolveObject(std::string_view path) = 0;
};

}  // namespace Halden
