#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <stdexcept>

#include "core/state/EnumName.h"
#include "core/state/FSMStateChangedArgs.h"
#include "engine/event/Event.h"

namespace baize::core {

// A finite state machine driven by named transitions through a fixed table.
template <class TStates, class TTransitions>
class FSM {
public:
    using Args = FSMStateChangedArgs<TStates, TTransitions>;

    struct TransitionDefinition {
        TransitionDefinition(TStates state, TTransitions transition)
            : State(state), Transition(transition) {}
        TStates State;
        TTransitions Transition;
    };

    explicit FSM(TStates initState) : currentState_(initState) {}
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    TStates CurrentState() const { return currentState_; }
    // The state before the last successful change; the zero value until the first change.
    TStates PreviousState() const { return previousState_; }

    static TransitionDefinition CreateTransition(TTransitions transition, TStates toState) {
        return TransitionDefinition(toState, transition);
    }

    void AddTransitions(TStates from, std::span<const TransitionDefinition> definitions) {
        for (const auto& definition : definitions) {
            AddTransition(from, definition.State, definition.Transition);
        }
    }
    void AddTransitions(TStates from, std::initializer_list<TransitionDefinition> definitions) {
        AddTransitions(
            from, std::span<const TransitionDefinition>(definitions.begin(), definitions.size()));
    }

    // A second definition of the same transition from the same state replaces the first.
    void AddTransition(TStates from, TStates to, TTransitions through) {
        transitions_[from][through] = to;
    }

    bool CanChangeState(TTransitions transition) const {
        const auto source = transitions_.find(currentState_);
        return source != transitions_.end() && source->second.contains(transition);
    }

    // Fires `transition`. An undefined one throws std::runtime_error and changes nothing.
    // Handlers run inside the call, in subscription order, with this machine and one shared
    // arguments object.
    void ChangeState(TTransitions transition) {
        const auto source = transitions_.find(currentState_);
        if (source == transitions_.end()) {
            throw std::runtime_error("State: " + MemberName(currentState_) +
                                     " does not have any transitions.");
        }
        const auto target = source->second.find(transition);
        if (target == source->second.end()) {
            throw std::runtime_error("Unexpected transition: " + MemberName(transition) +
                                     " on state: " + MemberName(currentState_) + ".");
        }
        previousState_ = currentState_;
        currentState_ = target->second;
        if (StateChanged.ListenerCount() > 0) {
            const Args args(currentState_, previousState_, transition);
            StateChanged.Invoke(*this, args);
        }
    }

    engine::Event<FSM&, const Args&> StateChanged;

private:
    TStates currentState_;
    TStates previousState_{};
    std::map<TStates, std::map<TTransitions, TStates>> transitions_;
};

}  // namespace baize::core
