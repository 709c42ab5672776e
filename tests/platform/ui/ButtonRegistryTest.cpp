#include "platform/ui/ButtonRegistry.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"

using namespace Halden;

namespace {

// What a walk over the whole scene finds: the list the registry must match.
std::vector<Button*> Walk(const Scene& scene) {
    std::vector<Button*> all;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        scene.GetRoot(i)->GetComponentsInChildren(all);
    }
    return all;
}

std::vector<Button*> Listed(Scene& scene) {
    std::vector<Button*> out{nullptr};  // cleared first
    if (const auto* registry = scene.FindService<ButtonRegistry>()) {
        registry->ActiveInHierarchyOrder(out);
    } else {
        out.clear();
    }
    return out;
}

Button* ButtonOn(Scene& scene, const char* name, SceneObject* parent) {
    return scene.CreateObject(name, parent != nullptr ? &parent->transform() : nullptr)
        ->AddComponent<Button>();
}

// Buttons made, moved, hidden, switched off, copied and destroyed in an
// order unlike the hierarchy's: the registry lists what the walk finds.
TEST(ButtonRegistryTest, ListsTheButtonsAWalkOfTheSceneWouldFind) {
    Scene scene("Buttons");
    EXPECT_TRUE(Listed(scene).empty());

    SceneObject* hud = scene.CreateObject("Hud");
    SceneObject* menu = scene.CreateObject("Menu");
    Button* deep = ButtonOn(scene, "Deep", ButtonOn(scene, "Panel", menu)->sceneObject());
    Button* settings = ButtonOn(scene, "Settings", hud);
    Button* money = ButtonOn(scene, "Money", hud);
    Button* second = money->sceneObject()->AddComponent<Button>();  // two on one object
    Button* onHud = hud->AddComponent<Button>();                    // the parent's own, added last
    EXPECT_EQ(Listed(scene), Walk(scene));
    EXPECT_EQ(Listed(scene).front(), onHud);

    money->transform()->SetSiblingIndex(0);
    settings->SetEnabled(false);  // switched off, still on screen
    EXPECT_EQ(Listed(scene), Walk(scene));

    deep->transform()->SetParent(&hud->transform(), false);
    menu->SetActive(false);
    EXPECT_EQ(Listed(scene), Walk(scene));
    EXPECT_EQ(Listed(scene).size(), 5u);

    // Never awake while its object stays hidden, listed once it shows.
    SceneObject* copy = scene.Instantiate(*money->sceneObject(), &menu->transform());
    EXPECT_EQ(Listed(scene), Walk(scene));
    menu->SetActive(true);
    EXPECT_EQ(Listed(scene), Walk(scene));
    EXPECT_EQ(Listed(scene).size(), 8u);

    scene.DestroyImmediate(copy);
    second->sceneObject()->RemoveComponent(second);
    scene.Destroy(settings->sceneObject());
    scene.FlushDestroyed();
    EXPECT_EQ(Listed(scene), Walk(scene));
    EXPECT_EQ(Listed(scene).size(), 4u);
}

}  // namespace
