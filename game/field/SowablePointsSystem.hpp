#pragma once
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

class BuyablePlot;
class CropComponent;
class CropData;
class SowerPointComponent;
class SowablePointsComponent;
namespace GeneralClasses {
struct RectArea;
}  // namespace GeneralClasses

// Runs the plots: sets each up when it is spawned (grass turned at random,
// points hidden below ground, its border made, points laid out if owned),
// lays out the points of a bought plot, lets owned plots' points spring up
// once, hands out free points to the sower and frees them again after the
// harvest. Points are handed out from the moment the plot is owned: a crop
// sown while its point still rises rises with it.
// The pool is told at set-up how many crops of each kind the plots can hold.
//
// A point is handed out by GetSowablePointInRect: the first free point, in
// plot order and then grid order, strictly inside the area. It is marked
// planted at once, so the caller must plant there.
class SowablePointsSystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    SowablePointsSystem() = default;

    void SetupEvents() override;
    void OnUpdate(float deltaTime) override;

    // The rise of one plot's points after `deltaTime` more of ownership.
    static void UpdateRise(SowablePointsComponent& plot, float deltaTime);

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnBuyPlot(BuyablePlot* plot);
    void OnSowablePointUnplanted(Halden::Transform* point);
    void OnSow(SowerPointComponent* sower, CropComponent* crop);

    // The ground rectangle a plot's points stand in, so that the sower's and
    // the harvest's questions skip the plots far from them.
    struct PointBounds {
        std::size_t pointCount = 0;
        glm::vec2 lower{0.0f};
        glm::vec2 upper{0.0f};
    };
    const PointBounds& BoundsOf(const SowablePointsComponent& plot);
    // By plot: a question walks every plot, so a list searched per plot
    // grew with the square of the field.
    std::unordered_map<const SowablePointsComponent*, PointBounds> pointBounds_;
    std::pair<Halden::Transform*, CropData*> GetSowablePointInRect(const GeneralClasses::RectArea& area);

    void SetupPlot(SowablePointsComponent& plot);
    // Reserves in the pool a crop for every point of every plot set up so
    // far, per kind, so that sowing in play never makes a copy.
    void ReserveCrops(const SowablePointsComponent& plot);
    std::vector<std::pair<Orvane::EntityComponent*, std::size_t>> cropsReserved_;
    void MakeBorder(SowablePointsComponent& plot);
    static void MakePoints(SowablePointsComponent& plot);
};

}  // namespace Ploma
