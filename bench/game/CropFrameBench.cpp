// One frame of a full field: the crop systems of the game's roster (growth,
// motion with both tractors squashing, the sower's question to the plots and
// the cutter's to the crops in a physics step) and the draw-list collect of
// the scene, on the authored plot, point, crop and tractor templates.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/services/pool/PoolSystem.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/GameTypes.hpp"
#include "game/economy/HarvestCollectorComponent.hpp"
#include "game/economy/HarvestCollectorSystem.hpp"
#include "game/field/CropData.hpp"
#include "game/field/CropGrowSystem.hpp"
#include "game/field/CropMotionAffectorSystem.hpp"
#include "game/field/CropMotionSystem.hpp"
#include "game/field/CropSystem.hpp"
#include "game/field/CropVFXSystem.hpp"
#include "game/field/CropperAnimationSystem.hpp"
#include "game/field/CropperSystem.hpp"
#include "game/field/CropperVFXSystem.hpp"
#include "game/field/PlotBorderComponent.hpp"
#include "game/field/PlotBorderSystem.hpp"
#include "game/field/SowablePointsComponent.hpp"
#include "game/field/SowablePointsSystem.hpp"
#include "game/field/SowerAnimationSystem.hpp"
#include "game/field/SowerPointSystem.hpp"
#include "game/guidance/SuicideSystem.hpp"
#include "game/vehicles/CarMovementComponent.hpp"
#include "game/vehicles/CarMovementSystem.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace {

// The update's time step; it differs from the fixed STEP, and Systems() runs one of each per
// frame.
constexpr float FRAME = 1.0f / 60.0f;
constexpr float STEP = 0.02f;

// A square field of owned plots (the authored plot: 5 x 5 points) holding
// `count` crops, the plots cycling through the crop kinds, every point
// planted and every crop grown; the two tractors stand in it, both driven,
// so both squash and both ask their questions every step.
class CropField {
public:
    // Builds the whole field before timing starts. The order matters: assets and types, then the
    // scene and tractors, then the systems, and only after Initialize the plots and crops, which
    // are spawned through the master's own gameFunction().
    explicit CropField(int count) : scene_("CropFrameBench") {
        // A static local runs its initialiser once per process, so the store is configured a
        // single time however many fields are built.
        static const bool configured = [] {
            Halden::AssetStore::Configure(PLOMA_SOURCE_DIR "/assets");
            return true;
        }();
        (void)configured;
        Ploma::InstallGameTypes();
        Orvane::ECSDefinition::Init();
        // The current scene is one global slot, cleared again by the destructor, so only one
        // CropField should be alive at a time.
        Halden::Scene::SetCurrent(&scene_);
        Halden::SceneObject* cropParent = scene_.CreateObject("Crop_Parent");
        scene_.CreateObject("VFX_Parent");
        Halden::SceneObject* eye = scene_.CreateObject("Camera");
        // Pitched down 50 degrees from a height of 22, the middle of the view meets the ground 22
        // / tan 50 = 18.5 further on, near z = -0.5, so the camera looks at the field's centre.
        eye->transform().SetPosition({0.0f, 22.0f, -19.0f});
        eye->transform().SetEulerAngles({50.0f, 0.0f, 0.0f});
        eye->AddComponent<Halden::Camera>()->isMain = true;

        Halden::SceneObject* sower = SpawnTractor("SowingTractor", {-2.0f, 0.0f, 0.0f});
        Halden::SceneObject* cropper = SpawnTractor("HarvestingTractor", {2.0f, 0.0f, 0.0f});

        // This is the roster order, in which systems set up and subscribe to the bus; moving a
        // line can change which of them handles an event first.
        std::vector<std::unique_ptr<Orvane::AGameSystem>> systems;
        systems.push_back(std::make_unique<Orvane::PoolSystem>());
        systems.push_back(std::make_unique<Ploma::CarMovementSystem>());
        systems.push_back(std::make_unique<Ploma::CropSystem>());
        systems.push_back(std::make_unique<Ploma::CropMotionSystem>());
        systems.push_back(std::make_unique<Ploma::CropMotionAffectorSystem>());
        systems.push_back(std::make_unique<Ploma::CropGrowSystem>());
        systems.push_back(std::make_unique<Ploma::CropVFXSystem>());
        systems.push_back(std::make_unique<Ploma::CropperSystem>());
        systems.push_back(std::make_unique<Ploma::CropperAnimationSystem>());
        systems.push_back(std::make_unique<Ploma::CropperVFXSystem>());
        systems.push_back(std::make_unique<Ploma::SowerPointSystem>());
        systems.push_back(std::make_unique<Ploma::SowerAnimationSystem>());
        systems.push_back(std::make_unique<Ploma::PlotBorderSystem>());
        systems.push_back(std::make_unique<Ploma::SowablePointsSystem>());
        systems.push_back(std::make_unique<Ploma::HarvestCollectorSystem>());
        systems.push_back(std::make_unique<Ploma::SuicideSystem>());
        // The master takes the systems over, and the local list must not be used after the move.
        master_ = std::make_unique<Orvane::MasterSystem>(nullptr, std::move(systems));
        Orvane::GameEvent& bus = *master_->gameEvent();
        // The lambda keeps a raw pointer to an object of scene_, which is valid because the master
        // and its bus are destroyed before the scene.
        bus.GetPlayerTractor.Answer(
            [cropper] { return cropper->GetComponent<Orvane::EntityComponent>()->owner(); });
        for (Halden::SceneObject* tractor : {sower, cropper}) {
            bus.onSpawnedEntity(tractor->GetComponent<Orvane::EntityComponent>()->owner());
        }
        // Full: the cutter looks at the crops in its area but takes none, so every frame is alike.
        cropper->GetComponent<Orvane::EntityComponent>()
            ->owner()
            ->GetComponent<Ploma::HarvestCollectorComponent>()
            ->maxCropCount = 0;
        // Comes after the tractor query is answered, the tractors are announced and the cutter's
        // limit is set, so the systems start with all three in place.
        master_->Initialize();

        Halden::AssetStore& store = Halden::AssetStore::Instance();
        Ploma::CropData* kinds[] = {store.Find<Ploma::CropData>("Wheat"), store.Find<Ploma::CropData>("Corn"),
                                    store.Find<Ploma::CropData>("Pumpkin")};
        auto* plotTemplate = store.FindTemplate("Plot")->GetComponent<Orvane::EntityComponent>();
        constexpr int POINTS_PER_PLOT = 25;
        constexpr float PLOT_SPACING = 8.0f;
        // Rounds up, so a remainder gets a plot of its own: 500 crops need 20 plots, 501 need 21.
        const int plots = (count + POINTS_PER_PLOT - 1) / POINTS_PER_PLOT;
        // The smallest square grid that holds the plots: 20 plots give a side of 5, leaving the
        // last row empty.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(plots))));
        // Shifts the grid so that its columns centre on x = 0: a side of 5 gives 16, and columns
        // from -16 to 16.
        const float half = 0.5f * PLOT_SPACING * static_cast<float>(side - 1);
        int planted = 0;
        for (int i = 0; i < plots; ++i) {
            Orvane::Entity* plot = master_->gameFunction()->onSpawnEntityFromPool(plotTemplate);
            auto* points = plot->GetComponent<Ploma::SowablePointsComponent>();
            // Ownership, crop kind and position are all set before the spawn is raised, so
            // handlers see the plot in its final state.
            points->isInitiallyBought = true;
            points->cropData = kinds[i % 3];
            plot->transform->SetPosition({PLOT_SPACING * static_cast<float>(i % side) - half, 0.0f,
                                          PLOT_SPACING * static_cast<float>(i / side) - half});
            bus.onSpawnedEntity(plot);
            // An owned plot's border has flown away; the plot's own ground
            // pieces are hidden so that the collect measures the crops, their
            // shadows and the points' mounds.
            if (points->plotBorder != nullptr) {
                points->plotBorder->owner()->sceneObject->SetActive(false);
            }
            for (const char* ground : {"Soil", "Rim", "Furrows", "Grasses"}) {
                // Find may return null, in which case that piece is skipped.
                if (Halden::Transform* piece = plot->transform->Find(ground)) {
                    piece->sceneObject()->SetActive(false);
                }
            }
            for (Ploma::SowablePointsComponent::Point& point : points->points) {
                // Leaves only the points of this plot. With 30 crops the second plot stops after
                // 5. The plot count relies on 25 points per plot; with fewer, less than count
                // would be planted, although the benchmarks report the requested number.
                if (planted == count) {
                    break;
                }
                // Set by hand, since this set-up places the crops itself and raises no OnSow.
                point.isPlanted = true;
                Orvane::Entity* crop =
                    master_->gameFunction()->onSpawnEntityFromPool(points->cropData->Blueprint());
                bus.onSpawnedEntity(crop);
                crop->transform->SetPosition(point.transform->position());
                crop->transform->SetParent(&cropParent->transform(), true);
                ++planted;
            }
        }
        // Grown and past the bounce.
        for (int i = 0; i < 130; ++i) {
            master_->OnUpdate(0.1f);
        }
        // One untimed frame with a fixed step and a collect, so the draw list has already been
        // filled once when timing begins.
        Frame();
    }
    // The current-scene slot holds the address of scene_, so a copied or moved field would leave
    // it pointing at the wrong object.
    CropField(const CropField&) = delete;
    CropField& operator=(const CropField&) = delete;
    ~CropField() {
        // The systems go first, while their scene is still alive and current; the slot is then
        // cleared before scene_ itself is destroyed.
        master_.reset();
        Halden::Scene::SetCurrent(nullptr);
    }

    void Frame() {
        Systems();
        Collect();
    }
    void Systems() {
        // Exactly one fixed step per update, with no accumulator: each iteration does the same
        // amount of work, though fixed time runs 1.2 times as fast as frame time.
        master_->OnFixedUpdate(STEP);
        master_->OnUpdate(FRAME);
    }
    void Collect() {
        // The same list serves each frame and is emptied before it is filled again.
        drawList_.Clear();
        Halden::SceneRenderer::Collect(scene_, drawList_);
    }
    const Halden::DrawList& drawList() const { return drawList_; }

private:
    // The name must match a template in the store, because the result is dereferenced at once. The
    // caller still has to raise onSpawnedEntity for the tractor.
    Halden::SceneObject* SpawnTractor(const char* name, glm::vec3 at) {
        Halden::SceneObject* tractor = scene_.Instantiate(*Halden::AssetStore::Instance().FindTemplate(name));
        tractor->transform().SetPosition(at);
        auto* holder = tractor->GetComponent<Orvane::EntityComponent>();
        // The flag is set before the tractor is announced and the systems are initialised.
        // ToEntity() comes first because the component is reached through the entity.
        holder->ToEntity()->GetComponent<Ploma::CarMovementComponent>()->isInitiallyActive = true;
        return tractor;
    }

    // Declared first and so destroyed last, after the systems and the draw list.
    Halden::Scene scene_;
    std::unique_ptr<Orvane::MasterSystem> master_;
    Halden::DrawList drawList_;
};

void BM_CropFrame(benchmark::State& state) {
    CropField field(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        field.Frame();
        benchmark::DoNotOptimize(field.drawList().meshInstances.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // One instanced draw per mesh batch: the count must not grow with the crops.
    state.counters["meshBatches"] = static_cast<double>(field.drawList().meshBatches.size());
    state.counters["meshInstances"] = static_cast<double>(field.drawList().meshInstances.size());
}
BENCHMARK(BM_CropFrame)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The two halves of the frame on their own.
void BM_CropSystems(benchmark::State& state) {
    CropField field(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        field.Systems();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CropSystems)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// No system runs between the collects, so this is the cost of gathering a scene in which nothing
// changes.
void BM_CropCollect(benchmark::State& state) {
    CropField field(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        field.Collect();
        benchmark::DoNotOptimize(field.drawList().meshInstances.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CropCollect)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
