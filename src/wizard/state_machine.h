// CStateMachine: a numbered-state machine (states 1..Count, 0 when cleared)
// that tells one listener before and after every change. The main window
// keeps its views in one; record navigators use one for their modes.
// Misuse (a count below 1, a state out of range) is a programming error and
// throws StateMachineError with run-time error number 5.
#pragma once

#include <functional>
#include <stdexcept>

namespace vb::wizard {

class StateMachineError : public std::logic_error {
public:
    explicit StateMachineError(const char* message) : std::logic_error(message) {}
    static constexpr int kNumber = 5;
    int number() const { return kNumber; }
};

class CStateMachine {
public:
    // Listeners, each optional. BeforeStateChange gets the state being left;
    // SetState and AfterStateChange get the new state.
    std::function<void(CStateMachine&, int oldState)> BeforeStateChange;
    std::function<void(CStateMachine&, int newState)> SetState;
    std::function<void(CStateMachine&, int newState)> AfterStateChange;

    int Count() const { return m_count; }
    // Sets the number of states and goes to state 1 (events fire unless the
    // machine is already in state 1).
    void setCount(int count);

    int State() const { return m_state; }
    // Goes to state n, firing the three events; nothing when n is current.
    void setState(int n);

    // Moves by a signed number of states, clamped to 1..Count.
    void Move(int delta);

    // Back to no states at all, without events.
    void Clear();

private:
    int m_count = 0;
    int m_state = 0;
};

}  // namespace vb::wizard
