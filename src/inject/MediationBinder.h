#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "inject/Injector.h"

namespace baize::inject {

// The counterpart of a view: made, given its view and injected when the view registers with
// its context; OnRemove runs when the view goes. A mediator never outlives its view.
class Mediator {
public:
    Mediator() = default;
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;
    virtual ~Mediator() = default;

    virtual void OnRegister() {}
    virtual void OnRemove() {}
};

// A mediator of views of type V, which it reads as View.
template <class V>
class MediatorOf : public Mediator {
public:
    V* View = nullptr;
    void SetView(V& view) { View = &view; }
};

// Maps view types to mediator types in one context. Views are matched by their exact type, so
// a view of a derived class gets only the mediators mapped to that class. Main thread only.
class MediationBinder {
public:
    // Every view of type V that registers gets a new M.
    template <class V, class M>
    void Map() {
        static_assert(std::is_base_of_v<MediatorOf<V>, M>, "M mediates views of type V");
        static_assert(std::is_default_constructible_v<M>, "a mediator is default-constructed");
        makers_[typeid(V)].push_back([](void* view, Injector& injector) {
            auto mediator = std::make_shared<M>();
            mediator->SetView(*static_cast<V*>(view));
            injector.Inject(*mediator);
            return std::shared_ptr<Mediator>(std::move(mediator));
        });
    }

    // A view registers: `view` is the complete object of dynamic type `type` (see ViewKey).
    // Makes and injects its mediators, then runs their OnRegister, in mapping order. A view
    // registered already keeps the mediators it has. True when the type is mapped.
    bool Register(std::type_index type, void* view, Injector& injector);
    // The view goes: OnRemove on its mediators, last made first; then they are dropped.
    void Remove(void* view);

    bool IsMapped(std::type_index type) const { return makers_.contains(type); }
    // The mediators of a registered view, in mapping order.
    const std::vector<std::shared_ptr<Mediator>>* MediatorsOf(const void* view) const;

    // The key of a polymorphic view: the address of its complete object.
    template <class T>
    static void* ViewKey(T& view) {
        return dynamic_cast<void*>(&view);
    }

private:
    using Maker = std::function<std::shared_ptr<Mediator>(void*, Injector&)>;

    std::unordered_map<std::type_index, std::vector<Maker>> makers_;
    std::unordered_map<const void*, std::vector<std::shared_ptr<Mediator>>> mediators_;
};

}  // namespace baize::inject
