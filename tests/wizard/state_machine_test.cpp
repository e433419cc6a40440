#include "wizard/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb::wizard {
namespace {

// Records every event as "before 0", "set 1", "after 1".
struct EventLog {
    std::vector<std::string> events;
    void attach(CStateMachine& machine) {
        machine.BeforeStateChange = [this](CStateMachine&, int s) { events.push_back("before " + std::to_string(s)); };
        machine.SetState = [this](CStateMachine&, int s) { events.push_back("set " + std::to_string(s)); };
        machine.AfterStateChange = [this](CStateMachine&, int s) { events.push_back("after " + std::to_string(s)); };
    }
};

TEST(StateMachineTest, SettingCountOnClearedMachineGoesToStateOneWithEvents) {
    CStateMachine machine;
    EventLog log;
    log.attach(machine);
    machine.setCount(3);
    EXPECT_EQ(machine.Count(), 3);
    EXPECT_EQ(machine.State(), 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"before 0", "set 1", "after 1"}));

    log.events.clear();
    machine.setCount(5);  // already in state 1: no events
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(machine.Count(), 5);
}

TEST(StateMachineTest, SettingTheCurrentStateFiresNothing) {
    CStateMachine machine;
    machine.setCount(3);
    machine.setState(3);
    EventLog log;
    log.attach(machine);
    machine.setState(3);
    EXPECT_TRUE(log.events.empty());
    machine.setState(2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"before 3", "set 2", "after 2"}));
}

TEST(StateMachineTest, MoveClampsToTheRange) {
    struct Case {
        int from, delta, expected;
    };
    for (const Case c : {Case{2, +5, 3}, Case{2, -5, 1}, Case{2, 0, 2}, Case{1, +1, 2}, Case{3, -1, 2}}) {
        CStateMachine machine;
        machine.setCount(3);
        machine.setState(c.from);
        machine.Move(c.delta);
        EXPECT_EQ(machine.State(), c.expected) << "from " << c.from << " by " << c.delta;
    }
}

TEST(StateMachineTest, ClearResetsWithoutEvents) {
    CStateMachine machine;
    machine.setCount(4);
    machine.setState(3);
    EventLog log;
    log.attach(machine);
    machine.Clear();
    EXPECT_EQ(machine.Count(), 0);
    EXPECT_EQ(machine.State(), 0);
    EXPECT_TRUE(log.events.empty());
}

TEST(StateMachineTest, MisuseRaisesErrorFiveWithItsMessage) {
    CStateMachine machine;
    machine.setCount(3);
    const auto expectError = [&](auto action, const std::string& message) {
        try {
            action();
            ADD_FAILURE() << "no error for: " << message;
        } catch (const StateMachineError& e) {
            EXPECT_EQ(e.number(), 5);
            EXPECT_EQ(std::string(e.what()), message);
        }
    };
    expectError([&] { machine.setCount(0); },
                "StateMachine.Count requires one or more states. To clear the states, use StateMachine.Clear.");
    expectError([&] { machine.setState(0); },
                "StateMachine.State cannot be set less than 1. To clear the states, use StateMachine.Clear.");
    expectError([&] { machine.setState(4); }, "StateMachine.State cannot be set greater than StateMachine.Count.");
    EXPECT_EQ(machine.Count(), 3);
    EXPECT_EQ(machine.State(), 1);

    CStateMachine cleared;
    expectError([&] { cleared.setState(1); }, "StateMachine.State cannot be set greater than StateMachine.Count.");
}

}  // namespace
}  // namespace vb::wizard
