#include "platform/base/StateProviders.hpp"

#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

using namespace Halden;
using nlohmann::json;

namespace {

TEST(StateProviders, ARegistrationRemovesItsProviderWhenItGoesOrIsReplaced) {
    const std::size_t before = StateProviders::count();
    json snapshot = json::object();
    {
        StateProviders::Registration level = StateProviders::Add([](json& s) { s["level"] = 1; });
        StateProviders::Registration moved = std::move(level);
        EXPECT_FALSE(level.active());
        moved = StateProviders::Add([](json& s) { s["money"] = 5; });  // the first one leaves
        StateProviders::Fill(snapshot);
        EXPECT_EQ(snapshot, json::parse(R"({"money": 5})"));
        EXPECT_EQ(StateProviders::count(), before + 1);
    }
    EXPECT_EQ(StateProviders::count(), before);
}

TEST(StateProviders, OneRemovedDuringTheFillIsNotCalled) {
    // The second provider's owner goes while the first one runs, as a system
    // torn down by what the first one does would.
    std::optional<StateProviders::Registration> second;
    StateProviders::Registration first = StateProviders::Add([&](json& s) {
        s["first"] = true;
        second.reset();
    });
    second = StateProviders::Add([](json& s) { s["second"] = true; });
    json snapshot = json::object();
    StateProviders::Fill(snapshot);
    EXPECT_EQ(snapshot, json::parse(R"({"first": true})"));
}

}  // namespace
