/*
 * Holds the argument records for the client's callbacks and a handler list guarded by a mutex. Add
 * and Remove build a new list under the lock and swap it in, while Invoke takes a share of the
 * current list and calls the handlers with the lock released.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/logic/ConnectionStatuses.h"

namespace baize::net {

struct LogicMsgArgs {
    std::optional<std::string> MessageId;
    std::optional<std::string> Data;
};

// A delivery fills either Status or SimpleStatus and leaves the other at its NONE default.
struct ConnectionStatusArgs {
    ConnectionStatuses Status = ConnectionStatuses::CONNECTION_STATUS_NONE;
    SimpleConnectionStatuses SimpleStatus = SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
    std::optional<std::string> Reason;
};

// A list of handlers whose list is swapped whole on every change, so adding or removing is atomic
// with respect to a call in progress.
template <class Sender, class Args>
class CallbackList {
public:
    using Handler = std::function<void(Sender&, const Args&)>;
    using Token = std::uint64_t;

    Token Add(Handler h) {
        std::lock_guard g(mutex_);
        auto next = std::make_shared<List>(*list_);
        // Counting starts at 1, so a token of 0 names no handler.
        const Token t = ++lastToken_;
        next->emplace_back(t, std::move(h));
        list_ = std::move(next);
        return t;
    }

    // An unknown token changes nothing. An Invoke that already took the old list still calls the
    // removed handler.
    void Remove(Token token) {
        std::lock_guard g(mutex_);
        auto next = std::make_shared<List>();
        for (auto& e : *list_) {
            if (e.first != token) {
                next->push_back(e);
            }
        }
        list_ = std::move(next);
    }

    bool HasHandlers() const {
        std::lock_guard g(mutex_);
        return !list_->empty();
    }

    void Invoke(Sender& sender, const Args& args) const {
        std::shared_ptr<const List> current;
        {
            std::lock_guard g(mutex_);
            current = list_;
        }
        // Handlers may add or remove handlers here, as the mutex is free; a handler added now is
        // first called by the next Invoke.
        for (auto& e : *current) {
            e.second(sender, args);
        }
    }

private:
    using List = std::vector<std::pair<Token, Handler>>;
    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_ = std::make_shared<List>();
    Token lastToken_ = 0;
};

}  // namespace baize::net
