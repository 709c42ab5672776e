// Selling a load in the real game scene: the collector and its label, the
// trailer's crates and their hand-over to the truck, the truck's drive, and
// the money flying to the counter and into the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/GameTypes.hpp"
#include "game/economy/HarvestCollectorSystem.hpp"
#include "game/economy/HarvestCollectorUIComponent.hpp"
#include "game/economy/MoneyContainerComponent.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/GameData.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "game/records/HarvestSellUIComponent.hpp"
#include "game/records/TrailerContainerComponent.hpp"
#include "game/records/TrailerCrateComponent.hpp"
#include "game/records/TrailerOwnerComponent.hpp"
#include "game/shell/GameManager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/audio/RecordingAudioDevice.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Application.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputInjector.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "tests/support/GameSceneFixture.hpp"

using Ploma::HarvestCollectorSystem;
using Ploma::TruckAnimationState;

namespace {

// Checks the label text from count, label font size and capacity alone, with no scene. The
// capacity part is tagged at 0.66 of the font size, so 36 gives 23.76 and 60 gives 39.6; a whole
// result such as 0.66 * 50 = 33 must appear without decimals or trailing zeros.
TEST(CollectorLabel, CountOverCapacityWithTheSizeTag) {
    struct Case {
        int count;
        float fontSize;
        int capacity;
        const char* text;
    };
    const Case cases[] = {
        {15, 36.0f, 15, "15 / <size=23.76>15"}, {0, 36.0f, 15, "0 / <size=23.76>15"},
        {7, 60.0f, 20, "7 / <size=39.6>20"},    {3, 50.0f, 25, "3 / <size=33>25"},
        {1, 1.0f, 5, "1 / <size=0.66>5"},       {2, 36.5f, 5, "2 / <size=24.09>5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HarvestCollectorSystem::LabelText(c.count, c.fontSize, c.capacity), c.text);
    }
    // A locale that writes decimals with a comma changes nothing.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale object takes over the new facet and deletes it by reference count, so there is no
    // delete here. A locale built from a custom facet has no name, so making it global leaves the
    // C locale alone; that one is switched separately below.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // Copied into a string because a later setlocale call may overwrite the buffer this pointer
    // refers to.
    const std::string cLocale = std::setlocale(LC_NUMERIC, nullptr);
    // Returns null and changes nothing on a machine without this locale. The check below then
    // covers only the C++ locale, and prints hasGerman on failure to show which case ran.
    const bool hasGerman = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(HarvestCollectorSystem::LabelText(15, 36.0f, 15), "15 / <size=23.76>15") << hasGerman;
    // Both locales belong to the whole process, so they are put back for the tests that follow.
    // The check above is an EXPECT, which lets execution reach this point even when it fails.
    std::setlocale(LC_NUMERIC, cLocale.c_str());
    std::locale::global(before);
}

class Trade : public PlomaTest::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        RecordSound();
    }

    // Starts the game scene and runs it past the fade-in.
    void Start() {
        StartGame(Phone(), 2);
        backend->RunFrames(*engine, 40);
    }

    // This accessor and those below look their object up again through Manager() on each call, so
    // they need a started game. A test that quits and starts again gets the new game's objects by
    // calling them again, not by keeping an old reference.
    Orvane::MasterSystem& Master() { return *Manager().runtime->masterSystem; }
    Orvane::Entity* Harvester() { return Manager().tractorCropper->owner(); }
    Ploma::HarvestCollectorComponent& Collector() {
        return *Harvester()->GetComponent<Ploma::HarvestCollectorComponent>();
    }
    Ploma::TrailerOwnerComponent& Owner() {
        return *Harvester()->GetComponent<Ploma::TrailerOwnerComponent>();
    }
    Ploma::MoneyContainerComponent& Money() {
        return *Manager().uiComponent->owner()->GetComponent<Ploma::MoneyContainerComponent>();
    }
    Ploma::HarvestSellUIComponent& Seller() {
        return *Manager().uiComponent->owner()->GetComponent<Ploma::HarvestSellUIComponent>();
    }
    // Reads the stored text, not the running game, so tests call it after Quit(). With no save the
    // lookups in the empty object yield null and get<int>() throws: a missing save fails the test
    // instead of reading as 0.
    int SavedMoney() {
        return nlohmann::json::parse(
                   store.GetString("GameSave").value.value_or("{}"))["gameData"]["currentMoney"]
            .get<int>();
    }

    // The harvester's physics step inside the selling area.
    void DriveIntoSellingArea() {
        // The centre of the area is handed to the movement event directly; the harvester's own
        // transform is not changed here. Selling therefore starts inside this call, before another
        // frame has run.
        const auto [lo, hi] = Seller().activationArea.SortedMinMax();
        Bus().OnCarMoved(Harvester()->GetComponent<Ploma::CarMovementComponent>(), (lo + hi) * 0.5f);
    }
    // Steps the master system alone by a chosen time, without the backend's frame loop. The
    // simulated time is the product of both arguments: Frames(0.1f, 30) is 3 s.
    void Frames(float deltaTime, int count) {
        for (int i = 0; i < count; ++i) {
            Master().OnUpdate(deltaTime);
        }
    }

    // A finger held on the screen that steers the driven tractor towards a
    // ground point, as a player's thumb would: the stick points where the
    // tractor should go (right is +x, up the screen is +z). Stops when
    // `done` says so or after `maxFrames`; answers whether it was done.
    template <class Done>
    bool SteerTowards(glm::vec2 target, Done done, int maxFrames = 900) {
        return Steer({.rest = {270.0f, 300.0f}, .near = 1e-3f, .settle = 1}, target, done, maxFrames);
    }
    // Grown crops of a kind in a row, planted as the sower plants them.
    void PlantRow(const char* kind, glm::vec2 from, glm::vec2 step, int count) {
        // ASSERT_NE leaves only this helper, not the test that called it, so an unknown kind
        // plants nothing and the caller carries on.
        auto* data = assets.Find<Ploma::CropData>(kind);
        ASSERT_NE(data, nullptr);
        for (int i = 0; i < count; ++i) {
            Orvane::Entity* crop = Master().gameFunction()->onSpawnEntityFromPool(data->Blueprint());
            Bus().onSpawnedEntity(crop);
            // Crop i stands i steps from the start, and the second component of the ground point
            // becomes z: with a step of {0, 0.5} the third crop is 1.0 further along z than the
            // first.
            const glm::vec2 p = from + step * static_cast<float>(i);
            crop->transform->SetPosition({p.x, 0.0f, p.y});
        }
    }

    // Counts plays recorded since the device began recording. Whether a loop is sounding at this
    // moment is a different question, answered by Looping().
    std::size_t PlaysOf(const std::string& clip) const {
        return static_cast<std::size_t>(std::count_if(device->plays().begin(), device->plays().end(),
                                                      [&](const auto& play) { return play.clip == clip; }));
    }
};

TEST_F(Trade, AFullLoadIsSoldForItsWholeValueInStepsOfTen) {
    Start();
    const int capacity = Collector().maxCropCount;
    ASSERT_EQ(capacity % 5, 0) << "whole crates of five";
    EXPECT_FALSE(Bus().HasTrailer(Harvester())) << "hidden until the first crop";

    Harvest("Wheat", capacity - 3);  // at 10
    // Three crops at 15 make the total end in 5 whatever the capacity, which forces a last dollar
    // smaller than 10. With a capacity of 15 the load is worth 12 * 10 + 3 * 15 = 165.
    Harvest("Corn", 3);              // at 15
    const int value = (capacity - 3) * 10 + 3 * 15;
    Ploma::HarvestCollectorUIComponent& label = *Collector().ui;
    EXPECT_EQ(Collector().HarvestedCropsSum(), capacity);
    EXPECT_EQ(label.text->text(),
              HarvestCollectorSystem::LabelText(capacity, label.text->fontSize(), capacity));
    EXPECT_EQ(label.text->color, label.fullTextColor);
    EXPECT_TRUE(Bus().HasTrailer(Harvester()));
    Ploma::TrailerContainerComponent& trailer = *Owner().trailer;
    ASSERT_EQ(trailer.crates.size(), static_cast<std::size_t>(capacity / 5)) << "five crops to a crate";
    EXPECT_EQ(trailer.CropCount(), capacity);

    std::vector<int> credits;
    // Subscribed before the sale so that no credit can be missed.
    Bus().OnMoneyIncreased.Subscribe([&credits](std::int32_t amount) { credits.push_back(amount); });
    DriveIntoSellingArea();
    EXPECT_EQ(Collector().HarvestedCropsSum(), 0) << "the collector empties at once";
    EXPECT_EQ(label.text->color, label.initialTextColor);
    EXPECT_TRUE(trailer.crates.empty());
    EXPECT_EQ(Money().gameData->CurrentMoney(), value) << "the save counts the money on its way";
    // If this second step did sell again, the credit count and the final money checked below would
    // both be too high.
    DriveIntoSellingArea();  // the next step sells nothing more

    // Starts with the current state and grows only on a change, so the list ends up as the order
    // of states without repeats, however long each one lasts.
    std::vector<TruckAnimationState> truck{Seller().truckAnimationState};
    bool truckHeard = false;
    for (int frame = 0; frame < 600; ++frame) {
        // One frame at a time, because a truck state or an engine loop that starts and ends
        // between two looks would go unseen.
        backend->RunFrames(*engine, 1);
        if (Seller().truckAnimationState != truck.back()) {
            truck.push_back(Seller().truckAnimationState);
        }
        const std::vector<std::string> loops = device->Looping();
        truckHeard = truckHeard || std::find(loops.begin(), loops.end(), "SoundTruck") != loops.end();
    }
    // Heard: every crate landing, every dollar, the till as the truck leaves,
    // its engine while away and its horn when it is back.
    EXPECT_EQ(PlaysOf("SoundCrateLand"), static_cast<std::size_t>(capacity / 5));
    // Rounds up to count the partial dollar: 165 gives 174 / 10 = 17, that is sixteen dollars of
    // 10 and one of 5.
    EXPECT_EQ(PlaysOf("SoundCoin"), static_cast<std::size_t>((value + 9) / 10));
    EXPECT_EQ(PlaysOf("SoundCoinRun"), 1u);
    EXPECT_EQ(PlaysOf("SoundTruckHorn"), 1u);
    EXPECT_TRUE(truckHeard);
    const std::vector<std::string> after = device->Looping();
    EXPECT_EQ(std::find(after.begin(), after.end(), "SoundTruck"), after.end()) << "quiet once parked";
    EXPECT_EQ(Bus().GetCurrentMoney(), value);
    ASSERT_EQ(credits.size(), static_cast<std::size_t>((value + 9) / 10));
    // Written as i + 1 < size so that an empty list would not wrap the unsigned subtraction.
    for (std::size_t i = 0; i + 1 < credits.size(); ++i) {
        EXPECT_EQ(credits[i], 10);
    }
    EXPECT_EQ(credits.back(), 5) << "the last dollar carries the rest";
    EXPECT_EQ(truck,
              (std::vector<TruckAnimationState>{TruckAnimationState::Idle, TruckAnimationState::IdleToOut,
                                                TruckAnimationState::OutToIdle, TruckAnimationState::Idle}));
    EXPECT_FALSE(Bus().HasTrailer(Harvester()));
    EXPECT_EQ(Money().moneyText->text(), std::to_string(value));
    EXPECT_EQ(Money().owedMoney, 0);
    EXPECT_EQ(Money().DollarsInFlight(), 0);
    // Dollars are reused once landed: the copies made with the counter (two
    // payouts' worth), named in order; one sale makes no more.
    const std::size_t copies = Money().moneyAnimations.size();
    EXPECT_GE(copies, 6u);
    EXPECT_LE(copies, 16u);
    for (std::size_t i = 0; i < copies; ++i) {
        EXPECT_EQ(Money().moneyAnimations[i]->model->sceneObject()->name(), "Dollar_" + std::to_string(i));
    }
    Quit();
    EXPECT_EQ(SavedMoney(), value);
}

// Covers the same sale as a player makes it: tractor switch, harvest and selling all come from a
// steering finger, where the other tests call the bus or helpers directly.
TEST_F(Trade, AScriptedRunHarvestsAFullLoadAndSellsItThroughTouches) {
    Start();
    Orvane::Entity* harvester = Harvester();
    // Into the switch area's bump with the sowing tractor: the harvester takes over.
    const glm::vec3 bump = engine->scene()->Find("Bump")->transform().position();
    ASSERT_TRUE(SteerTowards({bump.x, bump.z}, [&] { return Bus().GetPlayerTractor() == harvester; }));
    // A row of grown wheat ahead of it, more than it can carry.
    const glm::vec3 start = harvester->transform->position();
    const glm::vec2 rowStart(start.x, start.z + 4.0f);
    const int capacity = Collector().maxCropCount;
    // The five spare crops let the count check below show that harvesting stops at the capacity
    // instead of running past it.
    PlantRow("Wheat", rowStart, {0.0f, 0.5f}, capacity + 5);
    backend->RunFrames(*engine, 480);  // 8 s: grown
    // Aims 3 units beyond the last crop so the harvester keeps driving through the whole row. With
    // a capacity of 15 there are 20 crops, the last 9.5 from the row's start and the target 12.5.
    ASSERT_TRUE(SteerTowards(rowStart + glm::vec2(0.0f, 0.5f * float(capacity + 4) + 3.0f),
                             [&] { return Collector().HarvestedCropsSum() >= Collector().maxCropCount; }));
    EXPECT_EQ(Collector().HarvestedCropsSum(), capacity);
    EXPECT_EQ(Collector().ui->text->color, Collector().ui->fullTextColor);
    EXPECT_TRUE(Bus().HasTrailer(harvester));
    EXPECT_EQ(Owner().trailer->CropCount(), capacity);
    nlohmann::json state = nlohmann::json::object();
    Halden::StateProviders::Fill(state);
    EXPECT_EQ(state["collector"]["count"], capacity);
    EXPECT_EQ(state["collector"]["full"], true);
    EXPECT_EQ(state["collector"]["labelText"], Collector().ui->text->text());
    EXPECT_EQ(
        state["trailer"],
        (nlohmann::json{{"visible", true}, {"crops", capacity}, {"crates", {{"Wheat", capacity / 5}}}}));
    EXPECT_EQ(state["truck"]["state"], "parked");

    std::vector<int> credits;
    Bus().OnMoneyIncreased.Subscribe([&credits](std::int32_t amount) { credits.push_back(amount); });
    // Round the truck behind the pad, then onto the pad from the side.
    const auto [lo, hi] = Seller().activationArea.SortedMinMax();
    // 3 units outside the area's edge in x, level with its middle. Arrival counts within 1.5
    // units, so the harvester is still at least 1.5 units outside when the load is checked as
    // unsold.
    const glm::vec2 beside(hi.x + 3.0f, (lo.y + hi.y) * 0.5f);
    ASSERT_TRUE(SteerTowards(beside, [&] {
        const glm::vec3 at = harvester->transform->position();
        return glm::length(glm::vec2(at.x, at.z) - beside) < 1.5f;
    }));
    EXPECT_EQ(Collector().HarvestedCropsSum(), capacity) << "not sold outside the area";
    ASSERT_TRUE(SteerTowards((lo + hi) * 0.5f, [&] { return Collector().HarvestedCropsSum() == 0; }));
    EXPECT_TRUE(credits.empty()) << "the money is on its way";
    backend->RunFrames(*engine, 60);
    // Filled into a new object so that values from the earlier snapshot cannot pass for current
    // ones.
    state = nlohmann::json::object();
    Halden::StateProviders::Fill(state);
    // Holds at any moment of the payout: what a landed dollar adds to the counter leaves the owed
    // amount, so the sum stays at the price of the load.
    EXPECT_EQ(state["money"].get<int>() + state["moneyInFlight"]["owed"].get<int>(), capacity * 10);
    EXPECT_GT(state["moneyInFlight"]["dollars"].get<int>(), 0);
    // The wait grows with the load, at 9 frames a dollar plus 240: a capacity of 15 gives 375
    // frames, or 6.25 s at 60 frames a second.
    backend->RunFrames(*engine, capacity * 9 + 240);  // the last dollar, and the truck out and back
    EXPECT_EQ(credits, std::vector<int>(static_cast<std::size_t>(capacity), 10))
        << "wheat at 10: a dollar each";
    EXPECT_EQ(Bus().GetCurrentMoney(), capacity * 10);
    EXPECT_FALSE(Bus().HasTrailer(harvester));
    EXPECT_EQ(Seller().truckAnimationState, TruckAnimationState::Idle) << "out and back";
    Quit();
    EXPECT_EQ(SavedMoney(), capacity * 10);
}

TEST_F(Trade, QuittingInTheMiddleOfAPayoutKeepsTheWholeSale) {
    Start();
    Harvest("Pumpkin", 7);  // 175
    DriveIntoSellingArea();
    // The strict bounds below confirm that this wait ends inside the payout. Were all the money
    // landed, or none, quitting here would not test the middle.
    backend->RunFrames(*engine, 100);  // the first dollars have landed
    EXPECT_GT(Bus().GetCurrentMoney(), 0);
    EXPECT_LT(Bus().GetCurrentMoney(), 175);
    EXPECT_GT(Money().DollarsInFlight(), 0);
    Quit();
    EXPECT_EQ(SavedMoney(), 175);
    // The second game loads from the same store, so the dollars still flying at the quit must
    // already be part of its opening balance.
    Start();
    EXPECT_EQ(Bus().GetCurrentMoney(), 175);
    EXPECT_EQ(Money().moneyText->text(), "175");
}

TEST_F(Trade, SmallSalesPayAndSpendingShrinksTheCounter) {
    Start();
    Harvest("Corn", 1);  // 15: one dollar of 10, one of 5
    DriveIntoSellingArea();
    Frames(0.05f, 60);
    EXPECT_EQ(Bus().GetCurrentMoney(), 15);
    EXPECT_TRUE(Money().moneyAnimationGenerators.empty()) << "a finished payout does not linger";
    // Spending more than is there does not stop at zero: 15 - 20 leaves -5 in the counter, the
    // label and the save data alike.
    Bus().OnDecreaseMoney(20);
    EXPECT_EQ(Bus().GetCurrentMoney(), -5);
    EXPECT_EQ(Money().moneyText->text(), "-5");
    EXPECT_EQ(Money().gameData->CurrentMoney(), -5);
}

TEST_F(Trade, TheCratesJumpAttachAndLandOnTheirBeats) {
    Start();
    Harvest("Wheat", 15);  // three crates
    // Well below the shortest beat of 0.05 s, so neighbouring beats fall on different frames.
    const float dt = 0.01f;
    float now = 0.0f;
    std::vector<float> jumps, lands, piled;
    // The callbacks capture now by reference and it is set before each update, so an event is
    // stamped with the time at the end of its frame.
    Bus().OnJumpCrate.Subscribe([&](Ploma::TrailerCrateComponent*) { jumps.push_back(now); });
    Bus().OnLandCrate.Subscribe([&](Ploma::TrailerCrateComponent*) { lands.push_back(now); });
    Bus().OnCratesPiledOnTruck.Subscribe([&](Ploma::TrailerContainerComponent*) { piled.push_back(now); });
    Ploma::TrailerContainerComponent& trailer = *Owner().trailer;
    // A copy, because the sale empties the trailer's own list while these crates are still being
    // moved.
    std::vector<Ploma::TrailerCrateComponent*> crates = trailer.crates;
    Halden::Transform* pile = Seller().truckPilePivot;
    std::vector<float> attached(crates.size(), -1.0f);
    float removed = -1.0f;
    DriveIntoSellingArea();
    // 320 frames are 3.2 s, enough to pass the last expected beat, the crates' removal at 2.85 s.
    for (int frame = 1; frame <= 320; ++frame) {
        now = frame * dt;
        Master().OnUpdate(dt);
        for (std::size_t i = 0; i < crates.size(); ++i) {
            bool onPile = false;
            // The attach is detected from the hierarchy: a crate counts as attached once the pile
            // pivot is found among its ancestors, at whatever depth. The negative start value
            // keeps only the first such frame.
            for (const Halden::Transform* up = crates[i]->owner()->transform->parent(); up != nullptr;
                 up = up->parent()) {
                onPile = onPile || up == pile;
            }
            if (attached[i] < 0.0f && onPile) {
                attached[i] = now;
            }
        }
        if (removed < 0.0f && !crates[0]->owner()->sceneObject->activeSelf()) {
            removed = now;
        }
    }
    // One frame for the timers' rounding up to a frame, plus a little for float error: 0.0101 s.
    const float slack = dt + 1e-4f;
    ASSERT_EQ(jumps.size(), 3u);
    ASSERT_EQ(lands.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE("crate " + std::to_string(k));
        EXPECT_NEAR(jumps[k], 0.2f * float(k + 1), slack) << "a jump every 0.2 s, the top crate first";
        // Each timer fires on the frame after it passes its delay and then
        // starts again from 0, so a beat is its delay plus at most a frame.
        const float attach = attached[2 - k];
        const float previous = k == 0 ? jumps[0] - dt : attached[3 - k];
        EXPECT_GT(attach - previous, 0.4f - 1e-4f) << "attached one every 0.4 s";
        EXPECT_LT(attach - previous, 0.4f + slack);
        EXPECT_NEAR(lands[k], attach + 0.05f - dt, slack) << "landing 0.05 s after the attach";
    }
    ASSERT_EQ(piled.size(), 1u);
    // For three crates 0.15 + 1.45 = 1.6 s.
    EXPECT_NEAR(piled[0], 0.05f * 3 + 1.45f, slack) << "the truck is sent after 0.05 n + 1.45 s";
    // Sent at about 1.6 s, the truck turns back at about 2.7 s, and the loop ended at 3.2 s.
    EXPECT_EQ(Seller().truckAnimationState, TruckAnimationState::OutToIdle) << "1.1 s out, now coming back";
    // The crates disappear 1.25 s after the truck is sent, at about 2.85 s, which is shortly after
    // it has turned back.
    EXPECT_NEAR(removed, 0.05f * 3 + 1.45f + 1.25f, slack);
    EXPECT_TRUE(trailer.jumpAnimations.empty());
}

TEST_F(Trade, ACropCutDuringTheHandOverKeepsTheTrailerInSight) {
    Start();
    Harvest("Wheat", 6);
    DriveIntoSellingArea();
    // 0.5 s in, the hand-over is still running, since even one crate needs 0.05 + 1.45 s before
    // the truck is sent.
    Frames(0.1f, 5);
    Harvest("Wheat", 1);  // a new stack while the old one jumps
    // 4 s more outlast the old hand-over, so its end has had its chance to hide the trailer. The
    // count of 1 shows that the sold crops are not mixed with the new stack.
    Frames(0.1f, 40);
    EXPECT_TRUE(Bus().HasTrailer(Harvester()));
    EXPECT_EQ(Owner().trailer->CropCount(), 1);
    EXPECT_EQ(Collector().HarvestedCropsSum(), 1);
}

TEST_F(Trade, TheTruckSentAgainOnItsWayBackDrivesTheWholeWayOut) {
    Start();
    Ploma::HarvestSellUIComponent& seller = Seller();
    // Raises the piled event directly, so the truck leaves without a load being harvested or sold.
    Bus().OnCratesPiledOnTruck(Owner().trailer);
    Frames(0.1f, 30);  // 1.1 s out, then 1.9 s of the way back
    ASSERT_EQ(seller.truckAnimationState, TruckAnimationState::OutToIdle);
    Bus().OnCratesPiledOnTruck(Owner().trailer);
    Frames(0.1f, 10);
    // The second trip must time itself from zero. If the 1.9 s already spent on the way back
    // counted towards it, the truck would have turned round long before this point.
    EXPECT_EQ(seller.truckAnimationState, TruckAnimationState::IdleToOut) << "1.0 s of 1.1 s out";
    EXPECT_EQ(seller.truck->GetInteger("int_mode"), 0);
}

TEST_F(Trade, TheMoneyIconAddsTenThousandOnlyInADebugRun) {
    for (const bool debugRun : {false, true}) {
        SCOPED_TRACE(debugRun ? "debug run" : "normal run");
        // Set before Start(), so the whole game, its counter included, is created under the chosen
        // mode.
        Halden::Application::SetDebugRun(debugRun);
        Start();
        const Halden::Rect icon =
            Money().iconBut->sceneObject()->GetComponent<Halden::RectTransform>()->screenRect();
        const glm::vec2 centre = icon.position + icon.size * 0.5f;
        // Press and release are kept two frames apart so that the button sees the finger down and
        // then up, as in a real tap.
        Halden::InputInjector::PressTouch(1, centre);
        backend->RunFrames(*engine, 2);
        Halden::InputInjector::ReleaseTouch(1, centre);
        backend->RunFrames(*engine, 2);
        EXPECT_EQ(Bus().GetCurrentMoney(), debugRun ? 10000 : 0);
        Quit();
        (void)store.DeleteKey("GameSave");  // the next run starts from nothing
    }
    // The flag is static and outlives the fixture, so it is cleared for whichever test runs next.
    Halden::Application::SetDebugRun(false);
}

}  // namespace
