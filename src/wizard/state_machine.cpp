#include "wizard/state_machine.h"

namespace vb::wizard {

void CStateMachine::setCount(int count) {
    if (count <= 0) {
        throw StateMachineError(
            "StateMachine.Count requires one or more states. To clear the states, use StateMachine.Clear.");
    }
    m_count = count;
    setState(1);
}

void CStateMachine::setState(int n) {
    if (n < 1) {
        throw StateMachineError(
            "StateMachine.State cannot be set less than 1. To clear the states, use StateMachine.Clear.");
    }
    if (n > m_count) {
        throw StateMachineError("StateMachine.State cannot be set greater than StateMachine.Count.");
    }
    if (n == m_state) return;
    const int old = m_state;
    if (BeforeStateChange) BeforeStateChange(*this, old);
    m_state = n;
    if (SetState) SetState(*this, n);
    if (AfterStateChange) AfterStateChange(*this, n);
}

void CStateMachine::Move(int delta) {
    int target = m_state + delta;
    if (target <= 0) target = 1;
    if (target > m_count) target = m_count;
    setState(target);
}

void CStateMachine::Clear() {
    m_count = 0;
    m_state = 0;
}

}  // namespace vb::wizard
