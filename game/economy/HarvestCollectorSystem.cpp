/*
 * Keeps the tally of crops a vehicle carries and mirrors it in a label through text, colour and
 * animator triggers. It works from bus events: spawning links a collector to its label and stat, a
 * harvest raises the tally, an upgrade changes the capacity and a sale clears the load. These
 * paths go through UpdateUI, which asks the collector for its sum afresh, so no second copy of it
 * can drift. Car and camera switches show or hide the label. The system's own state is three
 * animator ids, set in SetupEvents before it subscribes.
 */
#include "game/economy/HarvestCollectorSystem.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/economy/HarvestCollectorGroup.hpp"
#include "game/economy/HarvestCollectorUIComponent.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "game/records/HarvestStat.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {

// The ids are hashed before the first subscription, so no handler reaches an animator with the
// initial id 0.
void HarvestCollectorSystem::SetupEvents() {
    boo_show = Halden::Animator::StringToHash("boo_show");
    tri_beat = Halden::Animator::StringToHash("tri_beat");
    tri_shake = Halden::Animator::StringToHash("tri_shake");
    gameEvent->onSpawnedEntity.Subscribe<&HarvestCollectorSystem::OnSpawnedEntity>(this);
    gameEvent->OnHarvestCrop.Subscribe<&HarvestCollectorSystem::OnHarvestCrop>(this);
    gameEvent->OnCarSwitchInto.Subscribe<&HarvestCollectorSystem::OnCarSwitchInto>(this);
    gameEvent->OnCarSwitchOutOf.Subscribe<&HarvestCollectorSystem::OnCarSwitchOutOf>(this);
    gameEvent->OnCameraTargetIsChanged.Subscribe<&HarvestCollectorSystem::OnCameraTargetIsChanged>(this);
    gameEvent->OnUpgradeReceiverUpdated.Subscribe<&HarvestCollectorSystem::OnUpgradeReceiverUpdated>(this);
    gameEvent->OnEmptyHarvestCollector.Subscribe<&HarvestCollectorSystem::OnEmptyHarvestCollector>(this);
}

void HarvestCollectorSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    HarvestCollectorComponent* collector = nullptr;
    if (!entity->TryGetComponent(collector)) {
        return;
    }
    // The reset comes first because the steps below fill in ui and maxCropCount, which a later
    // reset could wipe.
    collector->ResetRuntimeData();
    if (collector->uiComponent != nullptr) {
        Orvane::Entity* label = collector->uiComponent->ToEntity();
        // Announcing the label re-enters this handler, which returns at once for an entity without
        // a collector.
        gameEvent->onSpawnedEntity(label);
        collector->ui = label->GetComponent<HarvestCollectorUIComponent>();
        Halden::Check(collector->ui != nullptr,
                      "HarvestCollectorSystem: the collector's label has no HarvestCollectorUIComponent");
        // A vehicle without a stat gets its text here, from the maxCropCount it already has. The
        // label then stays hidden until a car or camera switch shows it.
        UpdateUI(*collector);
        HideUI(*collector);
    }
    // Runs after the label is linked, so the label receives the stat's capacity too. Without a
    // receiver or a stat the collector keeps its own capacity.
    if (const UpgradeReceiverComponent* receiver = entity->GetComponent<UpgradeReceiverComponent>();
        receiver != nullptr && receiver->harvestStat != nullptr) {
        UpdateByStat(*collector, *receiver->harvestStat);
    }
}

// A cropper whose entity has no collector still harvests, but its crop is counted nowhere.
void HarvestCollectorSystem::OnHarvestCrop(CropComponent* crop, CropperComponent* cropper) {
    if (HarvestCollectorComponent* collector = cropper->owner()->GetComponent<HarvestCollectorComponent>()) {
        AddCrop(*collector, crop->cropData);
    }
}

// Crops are told apart by the address of their CropData, with one entry for each kind, so the list
// grows with the kinds carried and not with the crops.
void HarvestCollectorSystem::AddCrop(HarvestCollectorComponent& collector, CropData* cropData) {
    GeneralClasses::CropCount* entry = nullptr;
    for (GeneralClasses::CropCount& existing : collector.harvestedCrops) {
        if (existing.cropData == cropData) {
            entry = &existing;
            break;
        }
    }
    if (entry == nullptr) {
        entry = &collector.harvestedCrops.emplace_back(cropData, 0);
    }
    ++entry->count;
    UpdateUI(collector);
    // Judged after the increment: with a capacity of 15, the 14th crop beats and the 15th already
    // shakes, as does each one beyond it.
    if (collector.HarvestedCropsSum() < collector.maxCropCount) {
        PlayBeatUIAnimation(collector);
    } else {
        PlayShakeUIAnimation(collector);
    }
}

// Drops the entries themselves, so the next AddCrop of a kind starts again from a count of 0.
void HarvestCollectorSystem::Empty(HarvestCollectorComponent& collector) {
    collector.harvestedCrops.clear();
    UpdateUI(collector);
}

namespace {

// A size for the markup: seven significant digits, as a float holds them,
// with "." and no trailing zeros (23.76, 39.6, 36). Written by hand rather
// than through printf, which takes the decimal mark from the locale.
char* WriteSize(char* at, char* end, float size) {
    // Infinity and NaN become 0, and the upper bound of 1e7 keeps the scaled value within eight
    // digits, far inside a long long.
    const double value = std::isfinite(size) ? std::clamp(static_cast<double>(size), 0.0, 1e7) : 0.0;
    const int magnitude = value >= 1.0 ? static_cast<int>(std::floor(std::log10(value))) : 0;
    // The decimals are what the whole part leaves of seven digits: 23.76 has magnitude 1 and gets
    // five, while anything from 1e6 up gets none.
    const int decimals = std::clamp(6 - magnitude, 0, 6);
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    // Rounding happens once, on the scaled integer, so a carry reaches the whole part by itself.
    // 23.76 becomes 2376000, which splits into 23 and 76000.
    const long long scaled = std::llround(value * static_cast<double>(scale));
    std::to_chars_result written = std::to_chars(at, end, scaled / scale);
    Halden::Check(written.ec == std::errc(), "HarvestCollectorSystem: the label's size does not print");
    at = written.ptr;
    long long fraction = scaled % scale;
    if (fraction == 0) {
        return at;
    }
    int digits = decimals;
    // Stripping zeros lowers digits along with the fraction: 76000 with five digits ends as 76
    // with two. The loop stops because a fraction of 0 has already returned.
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    char buffer[8];
    written = std::to_chars(buffer, buffer + sizeof buffer, fraction);
    const int length = static_cast<int>(written.ptr - buffer);
    // Strictly greater, since the point needs a place besides the digits.
    Halden::Check(end - at > digits, "HarvestCollectorSystem: label too long");
    *at++ = '.';
    // Zeros right after the point are lost in the integer and are put back here: 5.05 leaves the
    // fraction 5 with two digits, so one zero is written before it.
    for (int pad = length; pad < digits; ++pad) {
        *at++ = '0';
    }
    return std::copy(buffer, written.ptr, at);
}

}  // namespace

// Writes no terminator, so callers must use the returned length. The longest label takes 40
// characters: 11 for each number, 8 for the size and 10 for the markup, which fits the 64 of the
// buffer.
std::size_t HarvestCollectorSystem::WriteLabelText(std::int32_t count, float fontSize, std::int32_t capacity,
                                                   std::span<char, LABEL_TEXT_CAPACITY> out) {
    char* at = out.data();
    char* const end = out.data() + out.size();
    const auto put = [&](std::string_view part) {
        Halden::Check(part.size() <= static_cast<std::size_t>(end - at),
                      "HarvestCollectorSystem: label too long");
        at = std::copy(part.begin(), part.end(), at);
    };
    const auto check = [](std::to_chars_result written) {
        Halden::Check(written.ec == std::errc(), "HarvestCollectorSystem: the label's numbers do not print");
        return written.ptr;
    };
    at = check(std::to_chars(at, end, count));
    put(" / <size=");
    // A font size of 36 gives 36 * 0.66 = 23.76.
    at = WriteSize(at, end, fontSize * 0.66f);
    put(">");
    at = check(std::to_chars(at, end, capacity));
    return static_cast<std::size_t>(at - out.data());
}

std::string HarvestCollectorSystem::LabelText(std::int32_t count, float fontSize, std::int32_t capacity) {
    std::array<char, LABEL_TEXT_CAPACITY> text{};
    return std::string(text.data(), WriteLabelText(count, fontSize, capacity, text));
}

void HarvestCollectorSystem::UpdateUI(HarvestCollectorComponent& collector) const {
    HarvestCollectorUIComponent* ui = collector.ui;
    if (ui == nullptr) {
        return;
    }
    const std::int32_t sum = collector.HarvestedCropsSum();
    // Written on the stack: a crop harvested allocates nothing.
    std::array<char, LABEL_TEXT_CAPACITY> text{};
    ui->text->SetText(std::string_view(
        text.data(), WriteLabelText(sum, ui->text->fontSize(), collector.maxCropCount, text)));
    // The same comparison picks beat or shake elsewhere, so the colour and the movement agree on
    // when a load is full.
    ui->text->color = sum < collector.maxCropCount ? ui->initialTextColor : ui->fullTextColor;
}

// Only the capacity changes, and the load stays: 15 crops under a capacity raised from 15 to 20 go
// back to the initial colour and beat.
void HarvestCollectorSystem::UpdateByStat(HarvestCollectorComponent& collector, const HarvestStat& stat) {
    collector.maxCropCount = stat.CurrentMaxHarvest();
    UpdateUI(collector);
    if (collector.HarvestedCropsSum() < collector.maxCropCount) {
        PlayBeatUIAnimation(collector);
    } else {
        PlayShakeUIAnimation(collector);
    }
}

// A null ui is allowed here and in the other label methods: the tally works without a label.
void HarvestCollectorSystem::PlayBeatUIAnimation(HarvestCollectorComponent& collector) const {
    if (collector.ui != nullptr) {
        collector.ui->animator->SetTrigger(tri_beat);
    }
}

void HarvestCollectorSystem::PlayShakeUIAnimation(HarvestCollectorComponent& collector) const {
    if (collector.ui != nullptr) {
        collector.ui->animator->SetTrigger(tri_shake);
    }
}

// The text is refreshed on showing, so the label appears with the present load and font size.
void HarvestCollectorSystem::ShowUI(HarvestCollectorComponent& collector) const {
    if (collector.ui == nullptr) {
        return;
    }
    collector.ui->animator->SetBool(boo_show, true);
    UpdateUI(collector);
}

void HarvestCollectorSystem::HideUI(HarvestCollectorComponent& collector) const {
    if (collector.ui != nullptr) {
        collector.ui->animator->SetBool(boo_show, false);
    }
}

void HarvestCollectorSystem::OnCarSwitchInto(Orvane::Entity* entity) {
    if (HarvestCollectorComponent* collector = entity->GetComponent<HarvestCollectorComponent>()) {
        ShowUI(*collector);
    }
}

void HarvestCollectorSystem::OnCarSwitchOutOf(Orvane::Entity* entity) {
    if (HarvestCollectorComponent* collector = entity->GetComponent<HarvestCollectorComponent>()) {
        HideUI(*collector);
    }
}

namespace {

// Goes from the transform to its scene object, the entity held there and that entity's collector.
// A gap anywhere on the way means no collector, so the camera may follow something that is not a
// vehicle.
HarvestCollectorComponent* CollectorOn(const Halden::Transform* target) {
    if (target == nullptr) {
        return nullptr;
    }
    const auto* holder = target->sceneObject()->GetComponent<Orvane::EntityComponent>();
    if (holder == nullptr || holder->owner() == nullptr) {
        return nullptr;
    }
    return holder->owner()->GetComponent<HarvestCollectorComponent>();
}

}  // namespace

// The old target is looked at first: if it has a collector, its label is hidden and the handler
// ends. The new target's label is shown here only when the old target had none, as on the way from
// a null target to a vehicle.
void HarvestCollectorSystem::OnCameraTargetIsChanged(Halden::Transform* oldTarget,
                                                     Halden::Transform* newTarget) {
    if (HarvestCollectorComponent* old = CollectorOn(oldTarget)) {
        HideUI(*old);
        return;
    }
    if (HarvestCollectorComponent* now = CollectorOn(newTarget)) {
        ShowUI(*now);
    }
}

// The stat is shared by pointer, so an upgrade on one receiver reaches the collectors of all
// vehicles whose own receiver names the same HarvestStat. Those with another stat are left alone.
void HarvestCollectorSystem::OnUpgradeReceiverUpdated(UpgradeReceiverComponent* receiver) {
    const HarvestStat* stat = receiver->harvestStat;
    if (stat == nullptr) {
        return;
    }
    entityManager->Foreach<HarvestCollectorGroup>([this, stat](HarvestCollectorGroup& group) {
        const UpgradeReceiverComponent* own = group.entity->GetComponent<UpgradeReceiverComponent>();
        if (own != nullptr && own->harvestStat == stat) {
            UpdateByStat(*group.data1, *stat);
        }
    });
}

void HarvestCollectorSystem::OnEmptyHarvestCollector(HarvestCollectorComponent* collector,
                                                     HarvestSellUIComponent* seller) {
    (void)seller;
    // Both calls only touch the label and the tally. The seller has worked out the payment before
    // raising this event, so clearing the load here costs no money.
    PlayBeatUIAnimation(*collector);
    Empty(*collector);
}

}  // namespace Ploma
