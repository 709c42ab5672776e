#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/ecs/IComponent.hpp"
#include "platform/scene/Fwd.hpp"

namespace Halden {
class Animator;
class Button;
class RectTransform;
class Text;
}  // namespace Halden

namespace Orvane {
class FadeLayer;
}  // namespace Orvane

namespace Ploma {

class GameData;
class HarvestStat;
class LevelData;
class MovementStat;

// Connects the saved progress with the scene: the assets it binds at scene
// start and the parts of the scene it shapes for the current level.
class LevelManagerComponent : public Orvane::IComponent {
public:
    // Properties
    GameData* gameData = nullptr;
    HarvestStat* harvestStat = nullptr;
    MovementStat* movementStat = nullptr;

    // External Components
    Halden::Button* nextLevelBut = nullptr;
    Halden::Animator* nextLevelButAnimator = nullptr;  // unset: the button's own object's animator
    Halden::Text* nextLevelText = nullptr;             // the button's caption
    Halden::Text* nextLevelGoalText = nullptr;         // what pressing it pays
    // Covers the screen before the next level loads; unset: a cut.
    Orvane::FadeLayer* fadeLayer = nullptr;
    // The level indicator at the top left, each part optional: the level's
    // number, its name, the money toward the goal (text and a bar whose right
    // anchor follows it) and the plots owned.
    Halden::Text* levelText = nullptr;
    Halden::Text* levelNameText = nullptr;
    Halden::Text* goalText = nullptr;
    Halden::RectTransform* goalBar = nullptr;
    Halden::Text* plotsText = nullptr;

    // Components to Modify
    Orvane::EntityComponent* sowablePointsGenerator = nullptr;  // receives the row count
    Halden::Transform* topBorder = nullptr;
    Halden::Transform* ground = nullptr;
    // Per-level scenery: each child is named after a level.
    Halden::Transform* toActivateObjectsParent = nullptr;
    Orvane::EntityComponent* tutorial = nullptr;

    // gameData's level at the saved index.
    LevelData* CurrentLevel() const;

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
