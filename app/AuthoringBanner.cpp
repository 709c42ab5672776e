/*
 * Builds and removes the error band as ordinary scene objects: a canvas holding an image, which
 * holds the text. The canvas is found again by OBJECT_NAME, so no pointer is kept between Show and
 * Hide.
 */
#include "app/AuthoringBanner.hpp"

#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/UiImage.hpp"

namespace PlomaApp {
namespace {

// Above the game's canvases and the fade.
constexpr int SORTING_ORDER = 10000;

void Stretch(Halden::SceneObject& object, glm::vec2 min, glm::vec2 max, glm::vec2 inset) {
    auto* rect = object.GetComponent<Halden::RectTransform>();
    rect->anchorMin = min;
    rect->anchorMax = max;
    rect->anchoredPosition = glm::vec2(0.0f);
    // sizeDelta is relative to the anchored area: an inset of 16 gives -32, which is 16 a side
    // with a centred pivot.
    rect->sizeDelta = -2.0f * inset;
}

}  // namespace

void AuthoringBanner::Show(Halden::Scene& scene, const std::string& error) {
    // Repeated faults replace the band and do not stack.
    Hide(scene);
    Halden::SceneObject* canvas = Halden::UiBuilder::CreateCanvas(scene, OBJECT_NAME, SORTING_ORDER);
    Halden::UiImage* band =
        Halden::UiBuilder::CreateImage(scene, "Band", canvas->transform(), glm::vec2(0.0f), glm::vec2(0.0f),
                                       glm::vec4(0.45f, 0.05f, 0.04f, 0.92f));
    // Touches pass through to the game, which plays on beneath.
    band->raycastTarget = false;
    Stretch(*band->sceneObject(), {0.0f, 0.76f}, {1.0f, 1.0f}, glm::vec2(0.0f));
    Halden::Text* text =
        Halden::UiBuilder::CreateText(scene, "Message", band->sceneObject()->transform(), glm::vec2(0.0f),
                                      glm::vec2(0.0f), std::string(TITLE) + "\n" + error);
    text->wrap = true;
    text->raycastTarget = false;
    text->alignment = Halden::TextAnchor::UpperLeft;
    text->SetFontSize(22.0f);
    // The error is shown literally, even where it contains something like a tag.
    text->SetRichText(false);
    Stretch(*text->sceneObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec2(16.0f));
}

void AuthoringBanner::Hide(Halden::Scene& scene) {
    if (Halden::SceneObject* banner = scene.Find(OBJECT_NAME)) {
        scene.Destroy(banner);
    }
}

}  // namespace PlomaApp
