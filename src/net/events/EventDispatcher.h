#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace baize::net {

// Listeners of one event type, by event name. Not locked: used on the main thread only.
template <class T>
class TypedDispatcher {
public:
    using Handler = std::function<void(const T&)>;

    // Two registrations are equal when owner and tag are equal; the same one added twice runs
    // twice.
    void AddListener(const std::string& name, const void* owner, Handler handler, int tag = 0) {
        listeners_[name].push_back(Entry{owner, tag, std::move(handler)});
    }

    // Removes the last registration equal to (owner, tag).
    void RemoveListener(const std::string& name, const void* owner, int tag = 0) {
        auto it = listeners_.find(name);
        if (it == listeners_.end()) {
            return;
        }
        auto& list = it->second;
        for (auto e = list.rbegin(); e != list.rend(); ++e) {
            if (e->owner == owner && e->tag == tag) {
                list.erase(std::next(e).base());
                return;
            }
        }
    }

    // Runs the listeners registered when the dispatch starts, in registration order.
    void Dispatch(const T& event) const {
        auto it = listeners_.find(event.Name);
        if (it == listeners_.end() || it->second.empty()) {
            return;
        }
        const std::vector<Entry> snapshot = it->second;
        for (const auto& entry : snapshot) {
            entry.handler(event);
        }
    }

    std::size_t ListenerCount(const std::string& name) const {
        auto it = listeners_.find(name);
        return it == listeners_.end() ? 0 : it->second.size();
    }

private:
    struct Entry {
        const void* owner;
        int tag;
        Handler handler;
    };
    std::map<std::string, std::vector<Entry>> listeners_;
};

// Named events routed by the event type named at the call, not by the object's dynamic class.
class EventDispatcher {
public:
    template <class T>
    TypedDispatcher<T>& GetDispatcher() {
        auto& slot = typed_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<TypedDispatcher<T>>();
        }
        return *std::static_pointer_cast<TypedDispatcher<T>>(slot);
    }

    template <class T>
    void AddListener(const std::string& name, const void* owner,
                     typename TypedDispatcher<T>::Handler handler, int tag = 0) {
        GetDispatcher<T>().AddListener(name, owner, std::move(handler), tag);
    }

    template <class T>
    void RemoveListener(const std::string& name, const void* owner, int tag = 0) {
        GetDispatcher<T>().RemoveListener(name, owner, tag);
    }

    template <class T>
    void Dispatch(const T& event) {
        // Holds the typed dispatcher even if a listener calls RemoveAllListeners meanwhile.
        GetDispatcher<T>();
        auto keep =
            std::static_pointer_cast<TypedDispatcher<T>>(typed_[std::type_index(typeid(T))]);
        keep->Dispatch(event);
    }

    void RemoveAllListeners() { typed_.clear(); }

private:
    std::map<std::type_index, std::shared_ptr<void>> typed_;
};

}  // namespace baize::net
