#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace baize::engine {

class Engine;
class ObjectTemplate;

// The tree of scene objects of one engine. A live scene runs component hooks; a storage
// scene (templates' prototypes) only holds objects.
class Scene {
public:
    enum class Kind { Live, Storage };

    Scene(Engine* engine, Kind kind);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    bool IsLive() const { return kind_ == Kind::Live; }
    // Precondition: the scene belongs to an engine.
    Engine& GetEngine() const { return *engine_; }

    // A new, active object at the top level or as the last child of parent.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

    size_t RootCount() const { return roots_.size(); }
    SceneObject& RootAt(size_t index) const { return *roots_.at(index); }
    // The first object active in the hierarchy with this name (depth-first over the roots).
    SceneObject* Find(std::string_view name) const;

    // A fresh copy of the template's tree named after it plus "(Clone)". Without a parent the
    // copy sits at the top level; with one it keeps the template's local values.
    SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr);
    // A copy of a live tree named after it plus "(Clone)". Without a parent it keeps the
    // original's world placement; with one, its local values.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    // Destruction at the end of the current frame (or after delaySeconds of scaled time).
    void Destroy(SceneObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component, float delaySeconds = 0.0f);
    // Destruction now: hooks run within the call. A parent's OnDisable/OnDestroy run before
    // its children go; a child re-parented elsewhere by those hooks survives.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    // Every object, hooks included (engine shutdown).
    void DestroyAll();

    // Frame phases, called by the engine's frame loop.
    void UpdateComponents();
    void ProcessDestroyQueue();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // Calls fn for each object, depth-first, the object before its children.
    void ForEachObject(const std::function<void(SceneObject&)>& fn) const;

private:
    friend class SceneObject;
    friend class Component;
    friend class ObjectCloner;

    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due = 0.0;
    };

    void MarkStructureChanged() { structureDirty_ = true; }
    void RebuildUpdateList();
    void NotifyRectSizeChanges(const std::vector<Ref<Component>>& listeners);
    double ScaledNow() const;

    // Hook runners; each catches and logs what a hook throws.
    void RunCreate(Component& c);
    void RunEnable(Component& c);
    void RunDisable(Component& c);
    void RunDestroyHooks(Component& c);
    void ActivateComponents(SceneObject& object);
    void DeactivateComponents(SceneObject& object);
    void OnComponentAdded(Component& c);
    void StopRoutinesOf(Component& c);

    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    std::vector<std::unique_ptr<SceneObject>>& ListOf(SceneObject* parent);

    Engine* engine_;
    Kind kind_;
    int suppressHooks_ = 0;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<PendingDestroy> pending_;
    bool structureDirty_ = true;
    std::shared_ptr<const std::vector<Ref<Component>>> updateList_;
    std::shared_ptr<const std::vector<Ref<Component>>> sizeListeners_;
};

}  // namespace baize::engine
