/*
 * Keeps bindings in a map by key and in a list in the order they were added. A binding with
 * several keys is in the map under each of them but in the list once, and leaves the list when
 * Remove takes its last key.
 */
#include "inject/Binding.h"

#include <algorithm>

namespace baize::inject {

const Binding::KeyEntry* Binding::FindKey(const BindingKey& key) const {
    for (const auto& entry : keys) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

void Binder::Add(const std::shared_ptr<Binding>& binding) {
    for (const auto& entry : binding->keys) {
        // Takes the key from its old binding first, so that one's own key list stays in step with
        // the map.
        Remove(entry.key);
        byKey_[entry.key] = binding;
    }
    ordered_.push_back(binding);
}

bool Binder::Remove(const BindingKey& key) {
    auto it = byKey_.find(key);
    if (it == byKey_.end()) {
        return false;
    }
    // Holds the binding past the erase, since its key list is still needed.
    auto binding = it->second;
    byKey_.erase(it);
    std::erase_if(binding->keys, [&](const Binding::KeyEntry& e) { return e.key == key; });
    if (binding->keys.empty()) {
        std::erase(ordered_, binding);
    }
    return true;
}

std::shared_ptr<Binding> Binder::Find(const BindingKey& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
}

void Binder::Clear() {
    // Moved out first: destroying instances may call back into the injector.
    auto byKey = std::move(byKey_);
    auto ordered = std::move(ordered_);
    // A moved-from container may still hold elements, so both are emptied explicitly.
    byKey_.clear();
    ordered_.clear();
}

}  // namespace baize::inject
