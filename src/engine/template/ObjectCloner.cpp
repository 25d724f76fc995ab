// Instantiation: copying a template's prototype or a live tree into a scene.
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/template/ReferenceMap.h"

namespace baize::engine {

class ObjectCloner {
public:
    // Builds the copy with hooks held back, remaps references, then activates it so that
    // OnCreate / OnEnable see a complete tree.
    static SceneObject& Clone(Scene& scene, const SceneObject& original, SceneObject* parent,
                              bool keepWorldPlacement, std::string name) {
        // Filled while the tree is copied and read only afterwards, so a reference to an object or
        // component copied later in the walk is still found.
        ReferenceMap map;
        std::vector<Component*> copies;
        ++scene.suppressHooks_;
        SceneObject& root = CopyTree(scene, original, parent, map, copies);
        root.SetName(std::move(name));
        // CopyTree copied local values, which mean something else once the old parent is gone. An
        // original at local (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0) gets its
        // copy moved to (11, 0, 0).
        if (keepWorldPlacement) {
            root.SetPosition(original.Position());
            root.SetRotation(original.Rotation());
            root.SetLocalScale(original.LossyScale());
        }
        const bool active = original.ActiveSelf();
        // The flags are written directly, so that SetActive(true) below is a real change from
        // inactive to active for the finished tree.
        root.activeSelf_ = false;
        root.activeInHierarchy_ = false;
        MarkInactive(root);
        --scene.suppressHooks_;
        for (Component* c : copies) {
            try {
                c->RemapReferences(map);
            } catch (const std::exception& e) {
                // A failure is logged for that component alone; the remaining copies are still
                // remapped and the clone is still returned.
                Log::Error("Remapping references of a clone failed: ", e.what());
            }
        }
        // A copy of an inactive original stays inactive.
        if (active) {
            root.SetActive(true);
        }
        return root;
    }

private:
    // Clears only the hierarchy flag; each descendant keeps its own activeSelf_, so children that
    // were switched off in the source stay off when the root is activated.
    static void MarkInactive(SceneObject& o) {
        o.activeInHierarchy_ = false;
        for (size_t i = 0; i < o.ChildCount(); ++i) {
            MarkInactive(o.Child(i));
        }
    }

    // Copies an object before its children, recursing once per level, and adds every copy to map
    // and copies for the remapping step in Clone.
    static SceneObject& CopyTree(Scene& scene, const SceneObject& source, SceneObject* parent,
                                 ReferenceMap& map, std::vector<Component*>& copies) {
        SceneObject& copy = scene.CreateObject(source.Name(), parent);
        map.Add(source, copy);
        copy.SetTag(source.Tag());
        copy.SetLayer(source.Layer());
        copy.activeSelf_ = source.ActiveSelf();
        copy.SetLocalPosition(source.LocalPosition());
        copy.SetLocalRotation(source.LocalRotation());
        copy.SetLocalScale(source.LocalScale());
        if (source.HasRectLayout()) {
            copy.AddRectLayout() = source.Layout();
        }
        for (size_t i = 0; i < source.ComponentCount(); ++i) {
            const Component& original = source.ComponentAt(i);
            auto clone = original.Clone();
            if (!clone) {
                Log::Error("A component on ", source.Name(), " cannot be cloned; left out");
                // The dropped component gets no map entry, so references to it from the copied
                // tree keep pointing at the original.
                continue;
            }
            Component& added = copy.AddComponent(std::move(clone));
            map.Add(original, added);
            copies.push_back(&added);
        }
        for (size_t i = 0; i < source.ChildCount(); ++i) {
            CopyTree(scene, source.Child(i), &copy, map, copies);
        }
        return copy;
    }
};

SceneObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent) {
    return ObjectCloner::Clone(*this, objectTemplate.Root(), parent, false,
                               objectTemplate.Name() + "(Clone)");
}

SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
    // Without a parent the copy keeps the original's world placement; with one, the original's
    // local values apply relative to the new parent.
    return ObjectCloner::Clone(*this, original, parent, parent == nullptr,
                               original.Name() + "(Clone)");
}

}  // namespace baize::engine
