#pragma once

#include <functional>
#include <memory>

#include "engine/event/Connection.h"
#include "engine/event/Event.h"

namespace baize::inject {

// A typed application event with up to three payload values. Application signals derive from
// it (`class LoadingFinishedSignal : public Signal<> {};`) and are bound as single instances.
// Dispatch first calls the direct listeners in the order they were added, then the commands
// that command binders bound to it: the root context's before any other context's.
// Adding or removing listeners during a dispatch and dispatching again from a listener are safe.
template <class... Args>
class Signal {
    static_assert(sizeof...(Args) <= 3, "a signal carries at most three payload values");

public:
    using Listener = std::function<void(Args...)>;

    Signal() : lists_(std::make_shared<Lists>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    virtual ~Signal() = default;

    [[nodiscard]] engine::Connection AddListener(Listener listener) {
        return lists_->listeners.Subscribe(std::move(listener));
    }
    // Called on the next dispatch only.
    [[nodiscard]] engine::Connection AddOnce(Listener listener) {
        return lists_->listeners.SubscribeOnce(std::move(listener));
    }

    void Dispatch(Args... args) {
        auto lists = lists_;  // the signal may be destroyed by one of its listeners
        lists->listeners.Invoke(args...);
        lists->rootCommands.Invoke(args...);
        lists->commands.Invoke(args...);
    }

    void RemoveAllListeners() { lists_->listeners.RemoveAllListeners(); }
    size_t ListenerCount() const { return lists_->listeners.ListenerCount(); }

    // For command binders: runs after the direct listeners, root hooks before the others.
    [[nodiscard]] engine::Connection AddCommandHook(Listener hook, bool root) {
        return (root ? lists_->rootCommands : lists_->commands).Subscribe(std::move(hook));
    }

private:
    struct Lists {
        engine::Event<Args...> listeners;
        engine::Event<Args...> rootCommands;
        engine::Event<Args...> commands;
    };
    std::shared_ptr<Lists> lists_;
};

namespace detail {
template <class... Args>
std::tuple<Args...> SignalArgs(const Signal<Args...>*);
}

// The payload types of a signal class, as a tuple type.
template <class S>
using SignalPayload = decltype(detail::SignalArgs(static_cast<const S*>(nullptr)));

}  // namespace baize::inject
