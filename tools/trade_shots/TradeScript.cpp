/*
 * Plays the game by injecting one touch and running headless frames, with no waiting on a real
 * clock. Play strings together steering legs, and each leg ends when a condition on the game state
 * holds or its frames run out. The legs depend on each other: the harvester must become the
 * player's tractor before wheat is laid out ahead of it, and it must be full before it heads for
 * the pad.
 */
#include "tools/trade_shots/TradeScript.hpp"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/records/CropData.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "game/records/HarvestSellUIComponent.hpp"
#include "game/shell/GameManager.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Screen.hpp"
#include "platform/input/InputInjector.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace PlomaTools {

// Looked up afresh on each call and dereferenced unchecked, so a scene with a "Game" object
// carrying a GameManager must already be running.
Ploma::GameManager& TradeScript::Manager() const {
    return *engine_.scene()->Find("Game")->GetComponent<Ploma::GameManager>();
}

// Tests done only after a frame has run, so a condition that already holds still costs one steered
// frame. The touch is released on success and on timeout alike, which lets the next leg press
// again.
bool TradeScript::SteerTowards(glm::vec2 target, const std::function<bool()>& done, int maxFrames) {
    Orvane::GameEvent& bus = *Manager().runtime->masterSystem->gameEvent();
    // The thumb rests in the lower middle of the screen and leans towards
    // where the tractor should go (right is +x, up the screen is +z).
    const glm::vec2 thumb(float(Halden::Screen::width) * 0.5f, float(Halden::Screen::height) * 0.3f);
    const float lean = 30.0f * Halden::Screen::pixelsPerDp();
    Halden::InputInjector::PressTouch(1, thumb);
    backend_.RunFrames(engine_, 1);
    bool reached = false;
    for (int frame = 0; frame < maxFrames && !reached; ++frame) {
        // Asked for every frame because the player's tractor can change during a leg, as it does
        // on the way to the switch.
        const glm::vec3 at = bus.GetPlayerTractor()->transform->position();
        const glm::vec2 way = target - glm::vec2(at.x, at.z);
        const float length = glm::length(way);
        // Only the direction counts, not the distance: a way of (3, 4) with a lean of 60 pixels
        // moves the thumb by (36, 48). On top of the target the thumb returns to rest, which
        // avoids dividing by zero.
        Halden::InputInjector::MoveTouch(1, thumb + (length > 1e-3f ? way / length * lean : glm::vec2(0.0f)));
        backend_.RunFrames(engine_, 1);
        reached = done();
    }
    Halden::InputInjector::ReleaseTouch(1, thumb);
    backend_.RunFrames(engine_, 1);
    return reached;
}

// A false result can come after "loaded" was already shot. error is written only on failure and
// points to a string literal, so it stays valid.
bool TradeScript::Play(const std::function<void(const char*)>& shot, const char*& error) {
    Ploma::GameManager& manager = Manager();
    Orvane::MasterSystem& master = *manager.runtime->masterSystem;
    Orvane::GameEvent& bus = *master.gameEvent();
    Orvane::Entity* harvester = manager.tractorCropper->owner();
    auto& collector = *harvester->GetComponent<Ploma::HarvestCollectorComponent>();
    auto& seller = *manager.uiComponent->owner()->GetComponent<Ploma::HarvestSellUIComponent>();

    const glm::vec3 bump = engine_.scene()->Find("Bump")->transform().position();
    if (!SteerTowards({bump.x, bump.z}, [&] { return bus.GetPlayerTractor() == harvester; })) {
        error = "the sowing tractor never reached the switch";
        return false;
    }
    // A row of wheat ahead, planted and grown as the sower would leave it.
    auto* wheat = engine_.assets()->Find<Ploma::CropData>("Wheat");
    const glm::vec3 start = harvester->transform->position();
    const glm::vec2 row(start.x, start.z + 4.0f);
    // Five more than the trailer holds, so it can fill even if a few crops are missed.
    const int count = collector.maxCropCount + 5;
    for (int i = 0; i < count; ++i) {
        Orvane::Entity* crop = master.gameFunction()->onSpawnEntityFromPool(wheat->Blueprint());
        bus.onSpawnedEntity(crop);
        // Zigzags along +z: crop 0 stands at x - 0.4, crop 3 at x + 0.4 and 1.05 further on.
        crop->transform->SetPosition({row.x + (i % 2 == 0 ? -0.4f : 0.4f), 0.0f, row.y + 0.35f * float(i)});
    }
    backend_.RunFrames(engine_, int(wheat->GrowDuration() * 60.0f) + 60);
    // Aims 3.35 units beyond the last crop, so the tractor is still being steered forward as it
    // passes the row's end.
    if (!SteerTowards(row + glm::vec2(0.0f, 0.35f * float(count) + 3.0f),
                      [&] { return collector.HarvestedCropsSum() >= collector.maxCropCount; })) {
        error = "the harvester never filled up";
        return false;
    }
    backend_.RunFrames(engine_, 40);
    shot("loaded");
    // Round the truck, which stands behind the pad, and onto the pad from the side.
    const auto [lo, hi] = seller.activationArea.SortedMinMax();
    // These vectors hold ground x and z, so this is 3 units outside the pad's high x edge, halfway
    // along its z side.
    const glm::vec2 beside(hi.x + 3.0f, (lo.y + hi.y) * 0.5f);
    // Only a waypoint, so its result is ignored; the leg onto the pad decides success.
    SteerTowards(beside, [&] {
        const glm::vec3 at = bus.GetPlayerTractor()->transform->position();
        return glm::length(glm::vec2(at.x, at.z) - beside) < 1.5f;
    });
    if (!SteerTowards((lo + hi) * 0.5f, [&] { return collector.HarvestedCropsSum() == 0; })) {
        error = "the harvester never reached the selling pad";
        return false;
    }
    backend_.RunFrames(engine_, 66);
    shot("sale");
    return true;
}

}  // namespace PlomaTools
