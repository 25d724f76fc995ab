#pragma once

#include <type_traits>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace baize::engine {

// Originals of a cloned tree to their copies. A component with references overrides
// RemapReferences and passes each Ref to Remap: references into the copied tree then point
// at the copies; references outside it stay as they are.
class ReferenceMap {
public:
    void Add(const SceneObject& original, SceneObject& copy) { objects_[&original] = &copy; }
    void Add(const Component& original, Component& copy) {
        components_[dynamic_cast<const void*>(&original)] = &copy;
    }

    SceneObject* CopyOf(const SceneObject& original) const {
        auto it = objects_.find(&original);
        return it == objects_.end() ? nullptr : it->second;
    }

    template <class T>
    void Remap(Ref<T>& ref) const {
        T* target = ref.Get();
        if (!target) {
            return;
        }
        if constexpr (std::is_same_v<std::remove_const_t<T>, SceneObject>) {
            if (SceneObject* copy = CopyOf(*target)) {
                ref = Ref<T>(copy, copy->Watch());
            }
        } else {
            static_assert(std::is_polymorphic_v<T>, "component references need polymorphic types");
            auto it = components_.find(dynamic_cast<const void*>(target));
            if (it != components_.end()) {
                if (T* copy = dynamic_cast<T*>(it->second)) {
                    ref = Ref<T>(copy, it->second->Watch());
                }
            }
        }
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> objects_;
    std::unordered_map<const void*, Component*> components_;
};

}  // namespace baize::engine
