#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Fwd.hpp"

namespace Halden {

class Button;
class Text;
class UiImage;

// Builds UI objects in code (tools, tests, screens made at run time). Each
// object gets a RectTransform; unless said otherwise it is anchored at its
// parent's centre, `position` is its centre's offset from there and `size`
// its size in canvas units.
class UiBuilder {
public:
    // A screen canvas at the root of `scene`.
    static SceneObject* CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
    // An empty UI object.
    static SceneObject* CreateObject(Scene& scene, std::string name, Transform& parent, glm::vec2 position,
                                     glm::vec2 size);
    static UiImage* CreateImage(Scene& scene, std::string name, Transform& parent, glm::vec2 position,
                                glm::vec2 size, glm::vec4 color = glm::vec4(1.0f));
    static Text* CreateText(Scene& scene, std::string name, Transform& parent, glm::vec2 position,
                            glm::vec2 size, const std::string& text);
    // An image that takes the hits, with a button on the same object.
    static Button* CreateButton(Scene& scene, std::string name, Transform& parent, glm::vec2 position,
                                glm::vec2 size);
    // An image stretched over the whole parent with a canvas group for its
    // opacity, as used to cover the screen while a scene is built.
    static SceneObject* CreateFullScreenOverlay(Scene& scene, std::string name, Transform& canvas,
                                                glm::vec4 color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
};

}  // namespace Halden
