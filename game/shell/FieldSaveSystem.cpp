/*
 * Keeps a running record of the field (standing crops, the harvester's load, the driven tractor)
 * and gives it to the save service as text on request. The sow and harvest events maintain
 * standing_, while OnUpdate advances the clock now_ and copies the load and the tractor's place
 * into record_; Text joins the two. Initialize reads the stored record back, and after parsing and
 * the Misfit check either Restore replays it into the scene or SetAside logs why the field starts
 * fresh.
 */
#include "game/shell/FieldSaveSystem.hpp"

#include <algorithm>
#include <cmath>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/services/save/Singleton.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/economy/HarvestCollectorSystem.hpp"
#include "game/field/CropGroup.hpp"
#include "game/field/CropGrowComponent.hpp"
#include "game/field/SowerPointSystem.hpp"
#include "game/records/BuyablePlot.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/GameData.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "game/records/LevelData.hpp"
#include "game/records/PositionsArranger.hpp"
#include "game/records/SowablePointsComponent.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"
#include "game/records/TrailerOwnerComponent.hpp"
#include "game/vehicles/CarSwitchAreaBumpSystem.hpp"
#include "game/vehicles/TrailerContainerSystem.hpp"
#include "game/vehicles/TrailerOwnerSystem.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {
namespace {

// Far beyond any field: a tractor saved further out is a damaged record.
constexpr float MAX_GROUND_DISTANCE = 1000.0f;

// The scene object's name is how a tractor is identified in the record, so renaming one makes
// Misfit turn down records that name it as driven.
const std::string& NameOf(const Orvane::Entity* vehicle) {
    return vehicle->sceneObject->name();
}

}  // namespace

FieldSaveSystem::FieldSaveSystem(SowablePointsGeneratorComponent* field, GameData* gameData,
                                 Orvane::Entity* sower, Orvane::Entity* harvester,
                                 HarvestCollectorSystem* collectors, TrailerContainerSystem* trailers,
                                 TrailerOwnerSystem* trailerOwners, CarSwitchAreaBumpSystem* switches)
    : field_(field),
      gameData_(gameData),
      sower_(sower),
      harvester_(harvester),
      collectors_(collectors),
      trailers_(trailers),
      trailerOwners_(trailerOwners),
      switches_(switches) {
    // The pointers are borrowed, and later methods use them without testing again.
    Halden::Check(field_ != nullptr && gameData_ != nullptr && sower_ != nullptr && harvester_ != nullptr &&
                      collectors_ != nullptr && trailers_ != nullptr && trailerOwners_ != nullptr &&
                      switches_ != nullptr,
                  "FieldSaveSystem: the field, the game data, both tractors and their systems are needed");
}

// The save service holds a callback that captures this object. It is replaced with an empty one
// here, since a later save would otherwise call into a destroyed system.
FieldSaveSystem::~FieldSaveSystem() {
    if (Orvane::Singleton::instance != nullptr) {
        Orvane::Singleton::instance->SetFieldRecord({});
    }
}

void FieldSaveSystem::SetupEvents() {
    gameEvent->OnSow.Subscribe<&FieldSaveSystem::OnSow>(this);
    gameEvent->OnHarvestCrop.Subscribe<&FieldSaveSystem::OnHarvestCrop>(this);
    gameEvent->OnEmptyHarvestCollector.Subscribe<&FieldSaveSystem::OnEmptyHarvestCollector>(this);
}

// Each early return below leaves a working system with a fresh field; only a record that passes
// every check reaches Restore.
void FieldSaveSystem::Initialize() {
    Halden::Check(Orvane::Singleton::instance != nullptr,
                  "FieldSaveSystem: the saved progress is not loaded");
    // Remembered because Text compares it with the current index to notice that the level has
    // changed.
    levelIndex_ = gameData_->CurrentLevelIndex();
    levelName_ = gameData_->CurrentLevel()->LevelName();
    // Room for a crop on every point of the field, so that sowing and saving allocate nothing.
    std::size_t points = 0;
    for (const BuyablePlot& plot : field_->currentBuyablePlots) {
        if (plot.sowablePoints != nullptr && plot.sowablePoints->pointsParent != nullptr) {
            const PositionsArranger& grid = *plot.sowablePoints->pointsParent;
            // A grid of 4 columns and 6 rows adds 24 points. Negative sizes are raised to 0 first,
            // as a negative product would turn into a huge unsigned count.
            points += static_cast<std::size_t>(std::max(grid.col, 0) * std::max(grid.row, 0));
        }
    }
    standing_.reserve(points);
    record_.crops.reserve(points);
    OnUpdate(0.0f);  // the driven tractor as it stands now, should nothing be restored
    // Hooked up before the stored record is read, so that saving works on all the return paths
    // below. Text is called at save time and therefore gives the state of that moment.
    Orvane::Singleton::instance->SetFieldRecord([this] { return Text(); });

    Halden::PreferencesStore& store = Orvane::Singleton::store();
    const Halden::StoreRead read = store.GetString(Orvane::Singleton::FieldSaveDataPath);
    // A failed read gives only a warning, with nothing set aside. A record that is too large does
    // exist, so it takes the SetAside path like one that cannot be parsed.
    if (!read.ok() && !read.tooLarge) {
        Halden::Log::Warning(std::string("reading the field \"") + Orvane::Singleton::FieldSaveDataPath +
                             "\" failed: " + read.error + "; the field starts fresh");
        return;
    }
    if (read.tooLarge) {
        SetAside(read.error);
        return;
    }
    if (!read.value) {
        // A game saved before the field was kept; on a first start there is nothing to miss.
        if (store.HasKey(Orvane::Singleton::SaveDataPath)) {
            Halden::Log::Warning(std::string("no field was saved under \"") +
                                 Orvane::Singleton::FieldSaveDataPath +
                                 "\"; the field starts fresh and the progress is kept");
        }
        return;
    }
    const Orvane::FieldSaveData::ParseResult parsed = Orvane::FieldSaveData::Parse(*read.value);
    if (!parsed.ok()) {
        SetAside(parsed.error);
        return;
    }
    // The whole record is checked before the scene is touched, so a bad entry near its end cannot
    // leave half a field planted.
    if (const std::string misfit = Misfit(parsed.data); !misfit.empty()) {
        SetAside(misfit);
        return;
    }
    Restore(parsed.data);
}

// Failing to keep the copy changes only the wording of the warning; the game goes on with a fresh
// field either way.
void FieldSaveSystem::SetAside(const std::string& why) {
    const Halden::StoreStatus kept =
        Orvane::Singleton::instance->SetAside(Orvane::Singleton::FieldSaveDataPath);
    const std::string where =
        kept.ok() ? std::string("it is kept as \"") + Orvane::Singleton::FieldSaveDataPath + ".damaged\""
                  : "keeping it aside failed: " + kept.error;
    Halden::Log::Warning(std::string("the saved field \"") + Orvane::Singleton::FieldSaveDataPath +
                         "\" cannot be used: " + why + "; " + where +
                         ", the field starts fresh and the progress is kept");
}

// Returns the first match, so several plots may grow the same kind. Null means that no plot of
// this field grows it.
CropData* FieldSaveSystem::KindNamed(std::string_view name) const {
    for (const BuyablePlot& plot : field_->currentBuyablePlots) {
        if (plot.cropData != nullptr && plot.cropData->name() == name) {
            return plot.cropData;
        }
    }
    return nullptr;
}

// Returns the reason why the record cannot be used, or an empty string if it fits. Restore indexes
// plots and points without testing them, so a check removed here has to be made there.
std::string FieldSaveSystem::Misfit(const Orvane::FieldSaveData& record) const {
    if (record.levelName != levelName_) {
        return "it is the field of \"" + record.levelName + "\", not of \"" + levelName_ + "\"";
    }
    const std::vector<BuyablePlot>& plots = field_->currentBuyablePlots;
    std::vector<std::pair<std::int32_t, std::int32_t>> taken;
    for (std::size_t i = 0; i < record.crops.size(); ++i) {
        const Orvane::FieldCropSaveData& crop = record.crops[i];
        const std::string which = "crop " + std::to_string(i);
        // The sign is tested before the cast, and the range before the plot is indexed; the order
        // matters because each test relies on the one before it.
        if (crop.plot < 0 || static_cast<std::size_t>(crop.plot) >= plots.size() ||
            plots[static_cast<std::size_t>(crop.plot)].sowablePoints == nullptr) {
            return which + " stands on plot " + std::to_string(crop.plot) + ", which the field does not have";
        }
        const SowablePointsComponent& plot = *plots[static_cast<std::size_t>(crop.plot)].sowablePoints;
        if (crop.point < 0 || static_cast<std::size_t>(crop.point) >= plot.points.size()) {
            return which + " stands on point " + std::to_string(crop.point) + " of plot " +
                   std::to_string(crop.plot) + ", which is not there (the plot has " +
                   std::to_string(plot.points.size()) + " points)";
        }
        if (plot.cropData == nullptr || plot.cropData->name() != crop.kind) {
            return which + " is \"" + crop.kind + "\", but plot " + std::to_string(crop.plot) + " grows \"" +
                   (plot.cropData != nullptr ? plot.cropData->name() : std::string()) + "\"";
        }
        // The finite test is needed for NaN, which is not less than 0 and would pass the second
        // test. Too large a growth is accepted, as Restore caps it.
        if (!std::isfinite(crop.growth) || crop.growth < 0.0f) {
            return which + " has grown for " + std::to_string(crop.growth) + " s";
        }
        const std::pair<std::int32_t, std::int32_t> place{crop.plot, crop.point};
        // Two crops on one point would both be planted by Restore, and the point can hold a link
        // to only one.
        if (std::find(taken.begin(), taken.end(), place) != taken.end()) {
            return which + " shares its point with another crop";
        }
        taken.push_back(place);
    }
    // Summed in 64 bits, so that several large 32-bit counts cannot overflow before the comparison
    // with the harvester's limit.
    std::int64_t loaded = 0;
    for (const Orvane::FieldLoadSaveData& load : record.load) {
        if (KindNamed(load.kind) == nullptr) {
            return "the load holds \"" + load.kind + "\", which no plot of this field grows";
        }
        if (load.count < 0) {
            return "the load holds " + std::to_string(load.count) + " of \"" + load.kind + "\"";
        }
        loaded += load.count;
    }
    const auto* collector = harvester_->GetComponent<HarvestCollectorComponent>();
    // A full harvester is valid: with a maxCropCount of 50, a load of 50 passes and 51 does not.
    // Without a collector there is no limit to compare with.
    if (collector != nullptr && loaded > collector->maxCropCount) {
        return "the load of " + std::to_string(loaded) + " crops is more than the harvester's " +
               std::to_string(collector->maxCropCount);
    }
    // An empty name means that no driven tractor was recorded; its position and heading are then
    // neither checked nor restored.
    if (!record.driven.empty()) {
        if (record.driven != NameOf(sower_) && record.driven != NameOf(harvester_)) {
            return "it names \"" + record.driven + "\" as the driven tractor";
        }
        // Exactly MAX_GROUND_DISTANCE is still accepted on either axis. The heading only has to be
        // finite, as an angle may lie outside one turn.
        if (!std::isfinite(record.x) || !std::isfinite(record.z) || !std::isfinite(record.heading) ||
            std::abs(record.x) > MAX_GROUND_DISTANCE || std::abs(record.z) > MAX_GROUND_DISTANCE) {
            return "the driven tractor stands outside the world";
        }
    }
    return {};
}

// Expects a record for which Misfit returned nothing. Crops come first, then the load, then the
// driven tractor, and a last update copies the result into record_.
void FieldSaveSystem::Restore(const Orvane::FieldSaveData& record) {
    Halden::Scene* scene = Halden::Scene::Current();
    Halden::SceneObject* parent =
        scene != nullptr ? scene->Find(SowerPointSystem::CROP_PARENT_NAME) : nullptr;
    Halden::Check(parent != nullptr, "FieldSaveSystem: the scene has no \"Crop_Parent\"");
    std::vector<BuyablePlot>& plots = field_->currentBuyablePlots;
    for (const Orvane::FieldCropSaveData& saved : record.crops) {
        SowablePointsComponent& plot = *plots[static_cast<std::size_t>(saved.plot)].sowablePoints;
        SowablePointsComponent::Point& point = plot.points[static_cast<std::size_t>(saved.point)];
        // As the sower plants it, without the sowing's puff and tally.
        Orvane::Entity* entity = gameFunction->onSpawnEntityFromPool(plot.cropData->Blueprint());
        if (entity == nullptr) {
            continue;  // the pool has said why; the point stays free
        }
        // Announced before the fields below are set, so the restored place and growth are written
        // last.
        gameEvent->onSpawnedEntity(entity);
        entity->transform->SetPositionAndRotation(point.transform->position(), point.transform->rotation());
        entity->transform->SetParent(&parent->transform(), true);
        auto* crop = entity->GetComponent<CropComponent>();
        Halden::Check(crop != nullptr, "FieldSaveSystem: a crop template has no CropComponent");
        // Crop and point are linked both ways: PlaceOf finds a crop's place through its
        // sowedPoint, while the point itself is marked as taken.
        crop->sowedPoint = point.transform;
        point.isPlanted = true;
        point.crop = entity->transform;  // the plot rises again at scene start, the crop with it
        // A record may hold more than the kind's duration, for instance if that was shortened
        // since: 12 s saved for a crop that now takes 10 s becomes 10 s.
        const float growth = std::min(saved.growth, plot.cropData->GrowDuration());
        if (auto* grow = entity->GetComponent<CropGrowComponent>()) {
            grow->currentLifetime = growth;
        }
        // Added here directly, as restoring raises no OnSow. The sowing time is set back by the
        // growth: with now_ at 2 and a growth of 10, sownAt is -8, and 3 s later the age comes out
        // as 13 before the cap.
        standing_.push_back({crop, plot.cropData, saved.plot, saved.point, now_ - growth});
    }

    auto* collector = harvester_->GetComponent<HarvestCollectorComponent>();
    auto* owner = harvester_->GetComponent<TrailerOwnerComponent>();
    for (const Orvane::FieldLoadSaveData& load : record.load) {
        CropData* kind = KindNamed(load.kind);
        // Crops are added one at a time to both the collector, which holds the counts, and the
        // trailer, which holds the crates, so that the two agree.
        for (std::int32_t i = 0; i < load.count; ++i) {
            if (collector != nullptr) {
                collectors_->AddCrop(*collector, kind);
            }
            if (owner != nullptr && owner->trailer != nullptr) {
                trailers_->FillOrCreate(*owner->trailer, kind);
            }
        }
        // An entry with a count of 0 passes Misfit but must not bring out an empty trailer.
        if (load.count > 0 && owner != nullptr) {
            trailerOwners_->ShowTrailer(*owner);
        }
    }

    if (!record.driven.empty()) {
        Orvane::Entity* driven = gameEvent->GetPlayerTractor();
        // Misfit lets through only these two names, so whatever is not the sower is the harvester.
        Orvane::Entity* wanted = record.driven == NameOf(sower_) ? sower_ : harvester_;
        // Switching is tried only if the other tractor is being driven. If DriveParked refuses,
        // driven stays different from wanted and the saved place is not applied to the wrong
        // tractor.
        if (wanted != driven && switches_->DriveParked(wanted, driven)) {
            driven = wanted;
        }
        if (driven == wanted) {
            Halden::Transform& t = *driven->transform;
            // The record has no height, so the tractor keeps its present one. Only the turn about
            // the vertical axis is restored; the other two angles become 0.
            t.SetPosition({record.x, t.position().y, record.z});
            t.SetLocalEulerAngles({0.0f, record.heading, 0.0f});
        }
    }
    // Refreshes record_ at once, so a save before the next frame already has the restored load and
    // place.
    OnUpdate(0.0f);
}

void FieldSaveSystem::OnSow(SowerPointComponent* sower, CropComponent* crop) {
    (void)sower;
    const auto [plot, point] = PlaceOf(crop->sowedPoint);
    // A crop whose point belongs to no plot, or that has no kind, is not recorded: Text could not
    // name its place or kind.
    if (plot >= 0 && crop->cropData != nullptr) {
        standing_.push_back({crop, crop->cropData, plot, point, now_});
    }
}

void FieldSaveSystem::OnHarvestCrop(CropComponent* crop, CropperComponent* cropper) {
    (void)cropper;
    for (std::size_t i = 0; i < standing_.size(); ++i) {
        if (standing_[i].crop == crop) {
            // The last entry fills the gap, which avoids shifting the rest but changes the order;
            // Text sorts before writing. A crop that is not in the list changes nothing.
            standing_[i] = standing_.back();
            standing_.pop_back();
            break;
        }
    }
}

void FieldSaveSystem::OnEmptyHarvestCollector(HarvestCollectorComponent* collector,
                                              HarvestSellUIComponent* seller) {
    (void)collector;
    (void)seller;
    // Emptied at once, so a save made before the next OnUpdate does not bring back crops that have
    // left the harvester.
    record_.load.clear();
}

// Compares transforms by address and returns the plot and point indices, or {-1, -1} if there is
// no match. The record stores these indices, so reordering plots or points changes what an older
// record means.
std::pair<std::int32_t, std::int32_t> FieldSaveSystem::PlaceOf(const Halden::Transform* point) const {
    const std::vector<BuyablePlot>& plots = field_->currentBuyablePlots;
    for (std::size_t p = 0; p < plots.size(); ++p) {
        const SowablePointsComponent* plot = plots[p].sowablePoints;
        if (plot == nullptr) {
            continue;
        }
        for (std::size_t i = 0; i < plot->points.size(); ++i) {
            if (plot->points[i].transform == point) {
                return {static_cast<std::int32_t>(p), static_cast<std::int32_t>(i)};
            }
        }
    }
    return {-1, -1};
}

// Overwrites the existing entries and trims the rest, which lets the list and its strings reuse
// their memory. With three old entries and two kinds now loaded, n ends at 2 and the third is
// dropped. Without a collector the load becomes empty.
void FieldSaveSystem::TakeLoad() {
    const auto* collector = harvester_->GetComponent<HarvestCollectorComponent>();
    std::size_t n = 0;
    if (collector != nullptr) {
        for (const GeneralClasses::CropCount& entry : collector->harvestedCrops) {
            // Empty slots are skipped, so n can fall behind the position in harvestedCrops.
            if (entry.cropData == nullptr || entry.count <= 0) {
                continue;
            }
            if (n == record_.load.size()) {
                record_.load.emplace_back();
            }
            record_.load[n].kind = entry.cropData->name();
            record_.load[n].count = entry.count;
            ++n;
        }
    }
    record_.load.resize(n);
}

// Initialize and Restore also call this with 0 to refresh the record without moving the clock.
void FieldSaveSystem::OnUpdate(float deltaTime) {
    now_ += deltaTime;
    TakeLoad();
    // While nothing answers the query, the last known tractor and place stay in the record.
    if (gameEvent->GetPlayerTractor.IsAnswered()) {
        const Orvane::Entity* driven = gameEvent->GetPlayerTractor();
        const glm::vec3 at = driven->transform->position();
        record_.driven = NameOf(driven);
        record_.x = at.x;
        record_.z = at.z;
        record_.heading = driven->transform->eulerAngles().y;
    }
}

// The returned view points into text_, so it holds only until the next call rewrites that buffer.
// The call also reorders standing_, so indices into it must not be kept across a save.
std::string_view FieldSaveSystem::Text() {
    if (gameData_->CurrentLevelIndex() != levelIndex_) {
        // The level has changed: the next one starts on a fresh field (the
        // load was sold at the press).
        Orvane::FieldSaveData next;
        next.levelName = gameData_->CurrentLevel()->LevelName();
        // Only the level's name is filled in, and record_ is left untouched. On the next load the
        // name matches the new level, so the record fits and simply plants nothing.
        next.WriteJson(text_);
        return text_;
    }
    record_.levelName = levelName_;
    // Sorting by plot and then point makes the text independent of the order in which crops were
    // sown and harvested.
    std::sort(standing_.begin(), standing_.end(), [](const Standing& a, const Standing& b) {
        return a.plot != b.plot ? a.plot < b.plot : a.point < b.point;
    });
    record_.crops.resize(standing_.size());
    for (std::size_t i = 0; i < standing_.size(); ++i) {
        const Standing& s = standing_[i];
        Orvane::FieldCropSaveData& crop = record_.crops[i];
        crop.plot = s.plot;
        crop.point = s.point;
        crop.kind = s.kind->name();
        // Growth comes from the clock and not from the crop's own component. Sown at 10 with now_
        // at 25, a crop is 15 s old; if its kind takes 12 s, 12 is written.
        crop.growth = std::min(static_cast<float>(now_ - s.sownAt), s.kind->GrowDuration());
    }
    record_.WriteJson(text_);
    return text_;
}

}  // namespace Ploma
