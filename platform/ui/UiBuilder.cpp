/*
 * Builds UI objects in layers: CreateButton starts from CreateImage, and CreateImage and
 * CreateText start from CreateObject, which gives the new object its rect before the graphic is
 * added. The canvas and the overlay go to the scene directly, because neither wants the centred,
 * fixed-size rect that CreateObject sets.
 */
#include "platform/ui/UiBuilder.hpp"

#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiImage.hpp"

namespace Halden {

SceneObject* UiBuilder::CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
    SceneObject* object = scene.CreateObject(std::move(name));
    object->AddComponent<RectTransform>();
    // Registered in OnEnable, so the order must be set first.
    auto canvas = std::make_unique<Canvas>();
    canvas->sortingOrder = sortingOrder;
    object->AddComponent(std::move(canvas));
    return object;
}

SceneObject* UiBuilder::CreateObject(Scene& scene, std::string name, Transform& parent, glm::vec2 position,
                                     glm::vec2 size) {
    SceneObject* object = scene.CreateObject(std::move(name), &parent);
    // With the anchor at (0.5, 0.5), a position of (50, 0) in a parent 400 wide puts the object's
    // centre 250 from the parent's left edge.
    object->AddComponent<RectTransform>()->SetAnchoredRect(glm::vec2(0.5f), position, size);
    return object;
}

UiImage* UiBuilder::CreateImage(Scene& scene, std::string name, Transform& parent, glm::vec2 position,
                                glm::vec2 size, glm::vec4 color) {
    auto* image = CreateObject(scene, std::move(name), parent, position, size)->AddComponent<UiImage>();
    image->color = color;
    return image;
}

Text* UiBuilder::CreateText(Scene& scene, std::string name, Transform& parent, glm::vec2 position,
                            glm::vec2 size, const std::string& text) {
    auto* label = CreateObject(scene, std::move(name), parent, position, size)->AddComponent<Text>();
    label->SetText(text);
    return label;
}

Button* UiBuilder::CreateButton(Scene& scene, std::string name, Transform& parent, glm::vec2 position,
                                glm::vec2 size) {
    // No colour is passed, so the image gets the opaque white default; to tint the button, change
    // the UiImage on its object.
    UiImage* image = CreateImage(scene, std::move(name), parent, position, size);
    return image->sceneObject()->AddComponent<Button>();
}

SceneObject* UiBuilder::CreateFullScreenOverlay(Scene& scene, std::string name, Transform& canvas,
                                                glm::vec4 color) {
    SceneObject* object = scene.CreateObject(std::move(name), &canvas);
    // Stretched rather than sized, so the caller passes no size for the cover.
    object->AddComponent<RectTransform>()->Stretch();
    object->AddComponent<UiImage>()->color = color;
    // Callers fade the cover through this group, which they fetch from the returned object.
    object->AddComponent<CanvasGroup>();
    return object;
}

}  // namespace Halden
