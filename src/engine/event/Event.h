#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/event/Connection.h"

namespace baize::engine {

// A multicast event. Listeners run in the order they were added.
// Safe during a dispatch: adding listeners (they run from the next dispatch on), removing any
// listener (a removed one that has not run yet does not run), and dispatching again (re-entrant).
// A listener that throws propagates to the caller of Invoke; the remaining listeners do not run.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : list_(std::make_shared<List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Connection Subscribe(Listener listener) {
        return Add(std::move(listener), false);
    }
    // Runs once, on the next dispatch, then removes itself.
    [[nodiscard]] Connection SubscribeOnce(Listener listener) {
        return Add(std::move(listener), true);
    }

    void Invoke(Args... args) {
        auto list =
            list_;  // keeps the listener list alive even if the event is destroyed meanwhile
        const size_t count = list->slots.size();
        ++list->depth;
        struct DepthGuard {
            List& list;
            ~DepthGuard() {
                if (--list.depth == 0) {
                    list.Compact();
                }
            }
        } guard{*list};
        for (size_t i = 0; i < count && i < list->slots.size(); ++i) {
            if (!list->slots[i].alive) {
                continue;
            }
            auto fn = list->slots[i].fn;  // a copy: the slot may be removed while it runs
            if (list->slots[i].once) {
                list->slots[i].alive = false;
            }
            fn(args...);
        }
    }

    void RemoveAllListeners() {
        for (auto& slot : list_->slots) {
            slot.alive = false;
        }
        list_->Compact();
    }

    size_t ListenerCount() const {
        return static_cast<size_t>(std::count_if(list_->slots.begin(), list_->slots.end(),
                                                 [](const Slot& s) { return s.alive; }));
    }

private:
    struct Slot {
        std::uint64_t id;
        Listener fn;
        bool once;
        bool alive;
    };

    struct List final : ConnectionTarget {
        std::vector<Slot> slots;
        std::uint64_t nextId = 1;
        int depth = 0;

        void Disconnect(std::uint64_t id) override {
            for (auto& slot : slots) {
                if (slot.id == id) {
                    slot.alive = false;
                }
            }
            Compact();
        }
        bool IsConnected(std::uint64_t id) const override {
            return std::any_of(slots.begin(), slots.end(),
                               [id](const Slot& s) { return s.id == id && s.alive; });
        }
        // Dead slots are dropped only outside a dispatch, so indices stay valid while iterating.
        void Compact() {
            if (depth == 0) {
                std::erase_if(slots, [](const Slot& s) { return !s.alive; });
            }
        }
    };

    Connection Add(Listener listener, bool once) {
        const auto id = list_->nextId++;
        list_->slots.push_back(Slot{id, std::move(listener), once, true});
        return Connection(std::weak_ptr<ConnectionTarget>(list_), id);
    }

    std::shared_ptr<List> list_;
};

}  // namespace baize::engine
