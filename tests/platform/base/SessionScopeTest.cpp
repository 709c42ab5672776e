/*
 * Records every install, removal and destruction in one shared log, whose final order shows how
 * SessionScope unwinds.
 */
#include "platform/base/SessionScope.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Halden;

namespace {

TEST(SessionScope, InstallsInOrderAndRemovesInReverseOnceEach) {
    // Declared outside the inner block because the scope's destructor still appends to it.
    std::vector<std::string> steps;
    struct Kept {
        explicit Kept(std::vector<std::string>* s) : steps(s) {}
        ~Kept() { steps->push_back("drop kept"); }
        std::vector<std::string>* steps;
    };
    {
        SessionScope scope;
        scope.Install(
            "a", [&] { steps.push_back("install a"); }, [&] { steps.push_back("remove a"); });
        scope.Own("kept", std::make_unique<Kept>(&steps));
        scope.Install(
            "b", [&] { steps.push_back("install b"); },
            [&] {
                // A removal sees what was installed before it still in place.
                steps.push_back("remove b with " + std::to_string(scope.slots().size()) + " left");
            });
        // An empty install function is accepted: the slot is listed but logs nothing until
        // removal.
        scope.Install("only removed", {}, [&] { steps.push_back("remove c"); });
        EXPECT_EQ(scope.slots(), (std::vector<std::string>{"a", "kept", "b", "only removed"}));
        scope.Clear();
        EXPECT_TRUE(scope.slots().empty());
        // Added after Clear, so only the scope's destructor removes it; the earlier removals must
        // not run again.
        scope.Install("again", {}, [&] { steps.push_back("remove again"); });
    }
    // The 2 left are "a" and "kept": b's own slot is gone before its removal runs.
    EXPECT_EQ(steps, (std::vector<std::string>{"install a", "install b", "remove c", "remove b with 2 left",
                                               "drop kept", "remove a", "remove again"}));
}

}  // namespace
