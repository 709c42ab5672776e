#pragma once
#include <functional>

#include <glm/vec2.hpp>

namespace Halden {
class Engine;
class HeadlessBackend;
}  // namespace Halden

namespace Ploma {
class GameManager;
}  // namespace Ploma

namespace PlomaTools {

// A player's afternoon in the game scene, played with one thumb: into the
// switch area's bump, down a row of grown wheat until the trailer is full,
// then onto the selling pad. `shot` is called with a name at the moments
// worth a picture: "loaded" (a full trailer) and "sale" (dollars in the air).
class TradeScript {
public:
    TradeScript(Halden::Engine& engine, Halden::HeadlessBackend& backend)
        : engine_(engine), backend_(backend) {}

    // False, with `error` set, when the tractor did not get where it was going.
    bool Play(const std::function<void(const char*)>& shot, const char*& error);

private:
    Ploma::GameManager& Manager() const;
    bool SteerTowards(glm::vec2 target, const std::function<bool()>& done, int maxFrames = 900);

    Halden::Engine& engine_;
    Halden::HeadlessBackend& backend_;
};

}  // namespace PlomaTools
