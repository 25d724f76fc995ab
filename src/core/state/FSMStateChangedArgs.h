#pragma once

namespace baize::core {

// One state change: built once per change and shared by every handler and the signal.
template <class TState, class TTransition>
struct FSMStateChangedArgs {
    FSMStateChangedArgs(TState currentState, TState previousState, TTransition transition)
        : CurrentState(currentState), PreviousState(previousState), Transition(transition) {}

    TState CurrentState;
    TState PreviousState;
    TTransition Transition;
};

}  // namespace baize::core
