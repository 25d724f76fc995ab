/*
 * Creates the mediators registered for a view's type and keeps them under the view's address until
 * it is removed. Register makes them all before any OnRegister runs, and Remove undoes this in
 * reverse order.
 */
#include "inject/MediationBinder.h"

namespace baize::inject {

bool MediationBinder::Register(std::type_index type, void* view, Injector& injector) {
    const auto makers = makers_.find(type);
    if (makers == makers_.end()) {
        return false;
    }
    // A repeated call for the same view makes nothing new and still reports success.
    if (mediators_.contains(view)) {
        return true;
    }
    std::vector<std::shared_ptr<Mediator>> made;
    made.reserve(makers->second.size());
    for (const Maker& make : makers->second) {
        made.push_back(make(view, injector));
    }
    // Stored before OnRegister, so that a view removed from inside it finds its mediators.
    auto& stored = mediators_[view] = std::move(made);
    // A copy, because Remove called from OnRegister erases the stored vector during the loop.
    const auto registering = stored;
    for (const auto& mediator : registering) {
        mediator->OnRegister();
    }
    return true;
}

void MediationBinder::Remove(void* view) {
    const auto it = mediators_.find(view);
    if (it == mediators_.end()) {
        return;
    }
    auto mediators = std::move(it->second);
    // Erased before OnRemove runs, so a nested Remove of the same view finds nothing and returns.
    mediators_.erase(it);
    for (auto m = mediators.rbegin(); m != mediators.rend(); ++m) {
        (*m)->OnRemove();
    }
}

const std::vector<std::shared_ptr<Mediator>>* MediationBinder::MediatorsOf(const void* view) const {
    const auto it = mediators_.find(view);
    return it == mediators_.end() ? nullptr : &it->second;
}

}  // namespace baize::inject
