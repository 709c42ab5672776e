/*
 * Pins down how the event bus calls handlers and answers queries. A raise calls its handlers one
 * after another in the order they subscribed, and it returns when they are done, even when it is
 * made from inside another handler. A query holds one answer at a time: a later answer replaces
 * the earlier one, and asking without any ends the process. Most tests write to a log, so that the
 * order of calls can be compared as a whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/Notification.hpp"
#include "framework/bus/Query.hpp"

using namespace Orvane;

namespace {

// Subscribed and set as an answer through a pointer to the object, so it has to outlive the raises
// and questions that reach it.
struct Listener {
    std::vector<std::string>* log;
    void OnValue(int value) { log->push_back("member " + std::to_string(value)); }
    int Twice(int value) { return 2 * value; }
};

}  // namespace

TEST(Notification, RaisesHandlersInSubscriptionOrderAndNothingWithoutHandlers) {
    GameEvent bus;
    // Nobody has subscribed yet, so these raises must simply return, whatever arguments they
    // carry.
    bus.OnGameStarted();
    bus.onOneTouchStayed(glm::vec3(1.0f));
    bus.OnCarMoved(nullptr, glm::vec2(1.0f, 2.0f));

    std::vector<std::string> log;
    Listener listener{&log};
    bus.OnMoneyIncreased.Subscribe([&](std::int32_t v) { log.push_back("first " + std::to_string(v)); });
    // Sits between two lambdas to show that members and lambdas share one order.
    bus.OnMoneyIncreased.Subscribe<&Listener::OnValue>(&listener);
    bus.OnMoneyIncreased.Subscribe([&](std::int32_t v) { log.push_back("last " + std::to_string(v)); });
    bus.OnMoneyIncreased(10);
    bus.OnMoneyIncreased(20);
    EXPECT_EQ(log, (std::vector<std::string>{"first 10", "member 10", "last 10", "first 20", "member 20",
                                             "last 20"}));
}

TEST(Notification, ANestedRaiseCompletesBeforeTheOuterHandlersGoOn) {
    GameEvent bus;
    std::vector<std::string> log;
    bus.OnStartCropping.Subscribe([&](Ploma::CropperComponent*) {
        log.push_back("outer 1");
        // Raised in the middle of the outer handler: both inner entries must be in the log before
        // "outer 1 done", and "outer 2" comes after that.
        bus.OnCropperHarvesting(nullptr);
        log.push_back("outer 1 done");
    });
    bus.OnStartCropping.Subscribe([&](Ploma::CropperComponent*) { log.push_back("outer 2"); });
    bus.OnCropperHarvesting.Subscribe([&](Ploma::CropperComponent*) { log.push_back("inner 1"); });
    bus.OnCropperHarvesting.Subscribe([&](Ploma::CropperComponent*) { log.push_back("inner 2"); });
    bus.OnStartCropping(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 1 done", "outer 2"}));
}

TEST(Notification, AHandlerSubscribedDuringARaiseRunsFromTheNextRaise) {
    Notification<int> notification;
    std::vector<std::string> log;
    int raises = 0;
    // The tag is held by value inside the handler itself. If growing the list moved or destroyed
    // the running handler, reading the tag after the loop would go wrong.
    notification.Subscribe([&, tag = std::string("self")](int v) {
        // Only the first raise subscribes more handlers; otherwise the second would add another 64
        // and spoil the count at the end.
        if (++raises == 1) {
            // Enough subscriptions to move the handler list while this handler runs.
            for (int i = 0; i < 64; ++i) {
                notification.Subscribe([&, i](int w) {
                    // One of the 64 is enough to show when late handlers start, and it keeps the
                    // expected log short.
                    if (i == 0) {
                        log.push_back("late " + std::to_string(w));
                    }
                });
            }
        }
        log.push_back(tag + " " + std::to_string(v));  // its own state survived the growth
    });
    notification(1);
    EXPECT_EQ(log, (std::vector<std::string>{"self 1"}));
    notification(2);
    EXPECT_EQ(log, (std::vector<std::string>{"self 1", "self 2", "late 2"}));
    // The first handler and the 64 added while it ran.
    EXPECT_EQ(notification.handlerCount(), 65u);
}

TEST(Query, AnswersAreSetReplacedAndAsked) {
    GameEvent bus;
    EXPECT_FALSE(bus.GetCurrentMoney.IsAnswered());
    EXPECT_FALSE(bus.GetPlayerTractor.IsAnswered());

    int money = 5;
    bus.GetCurrentMoney.Answer([&] { return money; });
    money = 7;
    // The answer is worked out when asked, not when set: the lambda refers to the variable and so
    // sees 7, not 5.
    EXPECT_EQ(bus.GetCurrentMoney(), 7);
    bus.GetCurrentMoney.Answer([] { return 100; });
    EXPECT_EQ(bus.GetCurrentMoney(), 100);

    std::vector<std::string> log;
    Listener listener{&log};
    Query<int(int)> twice("Twice");
    twice.Answer<&Listener::Twice>(&listener);
    EXPECT_EQ(twice(21), 42);

    // A list answer is handed out by reference, so a reused list costs no copy.
    std::vector<Ploma::CropMotionAffectorComponent*> affectors(3, nullptr);
    bus.GetCropMotionAffectors.Answer(
        [&]() -> const std::vector<Ploma::CropMotionAffectorComponent*>& { return affectors; });
    // Comparing addresses proves that no copy was made. The lambda's written return type matters
    // here, as without it the lambda would return the vector by value.
    EXPECT_EQ(&bus.GetCropMotionAffectors(), &affectors);
}

TEST(QueryDeathTest, AskingAnUnansweredQueryFailsNamingIt) {
    GameEvent bus;
    // The death check runs the question in a child process, so this test survives and can go on to
    // the next query.
    EXPECT_DEATH(bus.GetCurrentMoney(), "query GetCurrentMoney was asked, but nobody answers it");
    EXPECT_DEATH(bus.HasTrailer(nullptr), "query HasTrailer");
}
