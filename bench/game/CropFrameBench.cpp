// One frame of a full field: the crop systems of the game's roster (growth,
// motion with both tractors squashing, the sower's question to the plots and
// the cutter's to the crops in a physics step) and the draw-list collect of
// the scene, on the authored plot, point, crop and tractor templates, seen
// from the game's camera and from high above with every crop in view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/field/PlotBorderComponent.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "game/records/SowablePointsComponent.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/support/CropStage.hpp"

namespace {

// The update's time step; it differs from the fixed STEP, and Systems() runs one of each per
// frame.
constexpr float FRAME = 1.0f / 60.0f;
constexpr float STEP = 0.02f;

// Where the camera looks from: the game's view over the tractors, or high
// above the middle with the whole field in view (every crop drawn, the
// collect's worst case).
enum class View { Player, WholeField };

// A square field of owned plots (the authored plot: 5 x 5 points) holding
// `count` crops, the plots cycling through the crop kinds, every point
// planted and every crop grown; the two tractors stand in it, both driven,
// so both squash and both ask their questions every step.
class CropField {
public:
    explicit CropField(int count, View view = View::Player) : stage_(Configured("CropFrameBench")) {
        Halden::SceneObject* cropParent = stage_.cropParent;
        Halden::SceneObject* eye = stage_.scene.CreateObject("Camera");
        eye->AddComponent<Halden::Camera>()->isMain = true;

        Halden::SceneObject* sower = SpawnTractor("SowingTractor", {-2.0f, 0.0f, 0.0f});
        Halden::SceneObject* cropper = SpawnTractor("HarvestingTractor", {2.0f, 0.0f, 0.0f});

        Orvane::MasterSystem& master = stage_.MakeSystems(PlomaTest::CropStage::Plots::Authored);
        Orvane::GameEvent& bus = stage_.bus();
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
        master.Initialize();

        Ploma::CropData* kinds[] = {PlomaTest::CropKind("Wheat"), PlomaTest::CropKind("Corn"),
                                    PlomaTest::CropKind("Pumpkin")};
        auto* plotTemplate =
            Halden::AssetStore::Instance().FindTemplate("Plot")->GetComponent<Orvane::EntityComponent>();
        constexpr int POINTS_PER_PLOT = 25;
        constexpr float PLOT_SPACING = 8.0f;
        const int plots = (count + POINTS_PER_PLOT - 1) / POINTS_PER_PLOT;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(plots))));
        const float half = 0.5f * PLOT_SPACING * static_cast<float>(side - 1);
        if (view == View::Player) {
            eye->transform().SetPosition({0.0f, 22.0f, -19.0f});
            eye->transform().SetEulerAngles({50.0f, 0.0f, 0.0f});
        } else {
            // Straight down, high enough that the field's corners sit inside
            // the narrow side of a phone's portrait view.
            const auto* camera = eye->GetComponent<Halden::Camera>();
            const float narrow = std::min(1.0f, camera->aspect()) *
                                 std::tan(glm::radians(0.5f * camera->verticalFieldOfView()));
            const float reach = std::sqrt(2.0f) * (half + PLOT_SPACING);
            eye->transform().SetPosition({0.0f, reach / narrow, 0.0f});
            eye->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        }
        int planted = 0;
        for (int i = 0; i < plots; ++i) {
            Orvane::Entity* plot = master.gameFunction()->onSpawnEntityFromPool(plotTemplate);
            auto* points = plot->GetComponent<Ploma::SowablePointsComponent>();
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
                if (Halden::Transform* piece = plot->transform->Find(ground)) {
                    piece->sceneObject()->SetActive(false);
                }
            }
            for (Ploma::SowablePointsComponent::Point& point : points->points) {
                if (planted == count) {
                    break;
                }
                point.isPlanted = true;
                Orvane::Entity* crop =
                    master.gameFunction()->onSpawnEntityFromPool(points->cropData->Blueprint());
                bus.onSpawnedEntity(crop);
                crop->transform->SetPosition(point.transform->position());
                crop->transform->SetParent(&cropParent->transform(), true);
                ++planted;
            }
        }
        // Grown and past the bounce.
        for (int i = 0; i < 130; ++i) {
            master.OnUpdate(0.1f);
        }
        // The frame loop would have run the grown sparkles out by now; the
        // benchmark runs no behaviours, so it lets them finish here.
        if (auto* list = stage_.scene.FindService<Halden::RenderList>()) {
            const std::vector<Halden::ParticleSystem*> effects = list->particleSystems();
            for (Halden::ParticleSystem* effect : effects) {
                effect->Simulate(10.0f);
                effect->Simulate(10.0f);
            }
        }
        Frame();
    }
    CropField(const CropField&) = delete;
    CropField& operator=(const CropField&) = delete;

    void Frame() {
        Systems();
        Collect();
    }
    void Systems() {
        stage_.master().OnFixedUpdate(STEP);
        stage_.master().OnUpdate(FRAME);
    }
    void Collect() {
        drawList_.Clear();
        Halden::SceneRenderer::Collect(stage_.scene, drawList_);
    }
    const Halden::DrawList& drawList() const { return drawList_; }

private:
    // The bench's own assets, before the stage makes the first use of them.
    static const char* Configured(const char* name) {
        static const bool configured = [] {
            Halden::AssetStore::Configure(PLOMA_SOURCE_DIR "/assets");
            return true;
        }();
        (void)configured;
        return name;
    }
    Halden::SceneObject* SpawnTractor(const char* name, glm::vec3 at) {
        Halden::SceneObject* tractor = stage_.Spawn(name, at);
        auto* holder = tractor->GetComponent<Orvane::EntityComponent>();
        holder->ToEntity()->GetComponent<Ploma::CarMovementComponent>()->isInitiallyActive = true;
        return tractor;
    }

    PlomaTest::CropStage stage_;
    Halden::DrawList drawList_;
};

// What the GL renderer issues for the scene's part of the frame: the
// horizon, one instanced draw per mesh batch in use, one for all the blob
// shadows, one for all the particles, and one per world sprite.
int SceneDrawCalls(const Halden::DrawList& list) {
    int calls = list.camera.horizon ? 1 : 0;
    for (const Halden::MeshBatch& batch : list.meshBatches) {
        calls += batch.instanceCount > 0 ? 1 : 0;
    }
    calls += list.shadows.empty() ? 0 : 1;
    calls += list.particles.empty() ? 0 : 1;
    return calls + static_cast<int>(list.sprites.size());
}

void Report(benchmark::State& state, const CropField& field) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    const Halden::DrawList& list = field.drawList();
    // The draw calls must not grow with the crops.
    state.counters["drawCalls"] = SceneDrawCalls(list);
    state.counters["meshBatches"] = static_cast<double>(list.meshBatches.size());
    state.counters["meshInstances"] = static_cast<double>(list.meshInstances.size());
    state.counters["shadows"] = static_cast<double>(list.shadows.size());
}

View ViewOf(const benchmark::State& state) {
    return state.range(1) != 0 ? View::WholeField : View::Player;
}

// The crop systems and the collect, as one frame of the game runs them.
void BM_CropFrame(benchmark::State& state) {
    CropField field(static_cast<int>(state.range(0)), ViewOf(state));
    for (auto _ : state) {
        field.Frame();
        benchmark::DoNotOptimize(field.drawList().meshInstances.data());
    }
    Report(state, field);
}

// The two halves of the frame on their own.
void BM_CropSystems(benchmark::State& state) {
    CropField field(static_cast<int>(state.range(0)), ViewOf(state));
    for (auto _ : state) {
        field.Systems();
    }
    field.Collect();
    Report(state, field);
}

void BM_CropCollect(benchmark::State& state) {
    CropField field(static_cast<int>(state.range(0)), ViewOf(state));
    for (auto _ : state) {
        field.Collect();
        benchmark::DoNotOptimize(field.drawList().meshInstances.data());
    }
    Report(state, field);
}

void CropArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"crops", "wholeField"})->Unit(benchmark::kMicrosecond);
    for (int wholeField : {0, 1}) {
        for (int crops : {500, 5000, 20000}) {
            bench->Args({crops, wholeField});
        }
    }
}
BENCHMARK(BM_CropFrame)->Apply(CropArgs);
BENCHMARK(BM_CropSystems)->Apply(CropArgs);
BENCHMARK(BM_CropCollect)->Apply(CropArgs);

}  // namespace
