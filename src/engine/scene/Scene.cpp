/*
 * Owns the object tree and drives component hooks through creation, activation, frame updates and
 * destruction. Flags on the component record which hooks have run, and the Run functions check
 * them, so overlapping paths such as adding and activating don't repeat a hook. Structural edits
 * only mark the update list dirty; UpdateComponents rebuilds it at its next call. Delayed
 * destruction waits in pending_ until ProcessDestroyQueue hands due entries to DestroyImmediate.
 * Because hooks can change the tree while it is being walked, loops here use indices, weak
 * references or snapshots.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/IRectSizeListener.h"

namespace baize::engine {
namespace {

// Slack in seconds when due times are compared, so an entry that rounding leaves a hair ahead of
// the clock still goes this frame.
constexpr double kTimeEpsilon = 1e-6;
// Destruction that schedules more destruction is followed this many rounds in one frame.
constexpr int kMaxDestroyRounds = 64;

// Keeps an exception in one component from ending the loop that serves the others. Callers set
// their state flags before calling, so a hook that throws still counts as run.
template <class Fn>
void Guarded(const char* hook, const Component& c, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("Exception in ", hook, " of a component on ", c.Object().Name(), ": ", e.what());
    } catch (...) {
        Log::Error("Unknown exception in ", hook, " of a component on ", c.Object().Name());
    }
}

}  // namespace

Scene::Scene(Engine* engine, Kind kind) : engine_(engine), kind_(kind) {}

Scene::~Scene() {
    // Blocks OnCreate and OnEnable while the tree is torn down. Clearing roots_ does not go
    // through DestroyImmediate, so DestroyAll has to come first if the destroy hooks are to run.
    ++suppressHooks_;
    pending_.clear();
    roots_.clear();
}

// Without an engine the clock stands at 0.
double Scene::ScaledNow() const {
    return engine_ ? engine_->GetTime().TimeSeconds() : 0.0;
}

// The list that owns an object with this parent: the parent's children, or the roots for null.
// Moving and removing objects goes through here, so both cases share one path.
std::vector<std::unique_ptr<SceneObject>>& Scene::ListOf(SceneObject* parent) {
    return parent ? parent->children_ : roots_;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    // A foreign parent is logged and dropped; the object is still created, at the top level.
    if (parent && parent->scene_ != this) {
        Log::Error("CreateObject: parent of ", name, " belongs to another scene");
        parent = nullptr;
    }
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& object = *owned;
    object.parent_ = parent;
    // Set directly because a new object has no components to notify. It is inactive from the start
    // under an inactive parent.
    object.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    ListOf(parent).push_back(std::move(owned));
    MarkStructureChanged();
    return object;
}

SceneObject* Scene::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    std::function<bool(SceneObject&)> visit = [&](SceneObject& o) {
        // An inactive object hides its whole subtree, so nothing below it needs a visit.
        if (!o.activeInHierarchy_) {
            return false;
        }
        if (o.name_ == name) {
            found = &o;
            return true;
        }
        for (auto& child : o.children_) {
            if (visit(*child)) {
                return true;
            }
        }
        return false;
    };
    for (auto& root : roots_) {
        if (visit(*root)) {
            break;
        }
    }
    return found;
}

void Scene::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        fn(o);
        // Indexing with a fresh size check lets fn append children, which are then visited too. fn
        // must not destroy the object it is given, because its children are read after fn returns.
        for (size_t i = 0; i < o.children_.size(); ++i) {
            visit(*o.children_[i]);
        }
    };
    for (size_t i = 0; i < roots_.size(); ++i) {
        visit(*roots_[i]);
    }
}

// --- hooks

void Scene::RunCreate(Component& c) {
    if (!IsLive() || suppressHooks_ > 0 || c.created_) {
        return;
    }
    // Set before the call, so a hook that toggles its object's active state does not enter
    // OnCreate again.
    c.created_ = true;
    Guarded("OnCreate", c, [&] { c.OnCreate(); });
}

void Scene::RunEnable(Component& c) {
    if (!IsLive() || suppressHooks_ > 0 || c.enabledCalled_) {
        return;
    }
    // Pairs with RunDisable: OnEnable can't run again until OnDisable has cleared this flag.
    c.enabledCalled_ = true;
    Guarded("OnEnable", c, [&] { c.OnEnable(); });
}

void Scene::RunDisable(Component& c) {
    // A component whose OnEnable did not run gets no OnDisable. Liveness and suppression need no
    // check, since the flag is set only where hooks were allowed.
    if (!c.enabledCalled_) {
        return;
    }
    c.enabledCalled_ = false;
    Guarded("OnDisable", c, [&] { c.OnDisable(); });
}

void Scene::StopRoutinesOf(Component& c) {
    // The counter spares components without routines the call into the scheduler.
    if (engine_ && c.ownedRoutines_ > 0) {
        engine_->Routines().StopOwnedBy(c);
    }
}

// Teardown order matters: OnDisable, then routines stop, then OnDestroy if OnCreate ran, and
// connections go last so that OnDestroy can still use them. Setting destroying_ first turns a
// nested destroy of the same component into a no-op.
void Scene::RunDestroyHooks(Component& c) {
    if (c.destroying_) {
        return;
    }
    c.destroying_ = true;
    RunDisable(c);
    StopRoutinesOf(c);
    if (c.created_) {
        Guarded("OnDestroy", c, [&] { c.OnDestroy(); });
    }
    c.connections_.Clear();
}

void Scene::OnComponentAdded(Component& c) {
    MarkStructureChanged();
    SceneObject& object = *c.object_;
    // On an inactive object the hooks wait; ActivateComponents runs them once the object becomes
    // active.
    if (!IsLive() || suppressHooks_ > 0 || !object.activeInHierarchy_ || object.destroying_) {
        return;
    }
    RunCreate(c);
    // Checked again because OnCreate may have disabled the component or deactivated the object.
    if (c.enabled_ && !c.destroying_ && object.activeInHierarchy_) {
        RunEnable(c);
    }
}

void Scene::ActivateComponents(SceneObject& object) {
    if (!IsLive() || suppressHooks_ > 0) {
        return;
    }
    // Hooks may add components while this runs. Those got their hooks from OnComponentAdded
    // already, and the flags make the second visit here do nothing. If a hook deactivates the
    // object, the remaining components are skipped.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroying_ || !object.activeInHierarchy_) {
            continue;
        }
        RunCreate(c);
        if (c.enabled_ && !c.destroying_ && object.activeInHierarchy_) {
            RunEnable(c);
        }
    }
}

void Scene::DeactivateComponents(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        RunDisable(c);
        // Needed for disabled components too: RunDisable does nothing for them, yet they may own
        // routines.
        StopRoutinesOf(c);
    }
}

// --- frame phases

void Scene::RebuildUpdateList() {
    // Builds new vectors instead of editing the current ones, which UpdateComponents may still be
    // iterating. Disabled components are listed as well and filtered at call time. Order is
    // depth-first, an object's components before those of its children.
    auto list = std::make_shared<std::vector<Ref<Component>>>();
    auto listeners = std::make_shared<std::vector<Ref<Component>>>();
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (!o.activeInHierarchy_) {
            return;
        }
        for (auto& c : o.components_) {
            list->emplace_back(*c);
            if (dynamic_cast<IRectSizeListener*>(c.get())) {
                listeners->emplace_back(*c);
            }
        }
        for (auto& child : o.children_) {
            visit(*child);
        }
    };
    for (auto& root : roots_) {
        visit(*root);
    }
    updateList_ = std::move(list);
    sizeListeners_ = std::move(listeners);
    structureDirty_ = false;
}

void Scene::NotifyRectSizeChanges(const std::vector<Ref<Component>>& listeners) {
    for (const auto& ref : listeners) {
        Component* c = ref.Get();
        if (!c || !c->started_ || !c->IsActiveAndEnabled() || !c->object_->HasRectLayout()) {
            continue;
        }
        auto* listener = dynamic_cast<IRectSizeListener*>(c);
        const LayoutRect rect = c->object_->ResolvedRect();
        const Vector2 size{rect.width, rect.height};
        // The first visit finds no stored size and only records one. After 100 x 50, the same size
        // stays silent and 120 x 50 triggers the call.
        const bool changed = listener->seenSize_ && !(*listener->seenSize_ == size);
        // Stored before the call, so a resize made inside the hook is compared with this size next
        // frame and reported then.
        listener->seenSize_ = size;
        if (changed) {
            Guarded("OnRectSizeChanged", *c, [&] { listener->OnRectSizeChanged(); });
        }
    }
}

void Scene::UpdateComponents() {
    if (!IsLive()) {
        return;
    }
    if (structureDirty_ || !updateList_) {
        RebuildUpdateList();
    }
    // Holding the shared pointers keeps both vectors alive and unchanged for this pass. Components
    // added by hooks are not in them and get Start in a later frame.
    const auto list = updateList_;
    const auto listeners = sizeListeners_;
    // Every component new this frame starts before any update runs.
    for (const auto& ref : *list) {
        Component* c = ref.Get();
        if (c && !c->started_ && c->created_ && c->IsActiveAndEnabled()) {
            // Set before the call, so a Start that throws is not repeated.
            c->started_ = true;
            Guarded("Start", *c, [&] { c->Start(); });
        }
    }
    NotifyRectSizeChanges(*listeners);
    for (const auto& ref : *list) {
        Component* c = ref.Get();
        // A component enabled only after the start loop has not started yet, so its first Update
        // waits until Start has run.
        if (c && c->started_ && c->IsActiveAndEnabled()) {
            Guarded("Update", *c, [&] { c->Update(); });
        }
    }
}

void Scene::ProcessDestroyQueue() {
    // Each round takes what is due now, and hooks may queue more for the next round. Whatever is
    // left after the last round stays queued for the next call.
    for (int round = 0; round < kMaxDestroyRounds && !pending_.empty(); ++round) {
        const double now = ScaledNow() + kTimeEpsilon;
        std::vector<PendingDestroy> due;
        // Entries not yet due move to the front and due ones to the tail, both in queue order. The
        // tail moves to a local vector because hooks may push to pending_ during the loop.
        auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                           [now](const PendingDestroy& p) { return p.due > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
        pending_.erase(split, pending_.end());
        if (due.empty()) {
            break;
        }
        for (auto& p : due) {
            // An entry whose target was destroyed in the meantime has an empty reference and is
            // skipped, so queuing the same target twice is harmless.
            if (auto* o = p.object.Get()) {
                DestroyImmediate(*o);
            } else if (auto* c = p.component.Get()) {
                DestroyImmediate(*c);
            }
        }
    }
}

template <class Fn>
static void ForActiveComponents(const std::vector<std::unique_ptr<SceneObject>>& roots, Fn fn) {
    // Collects weak references first, then calls. A hook may change the tree, and components it
    // destroys, disables or deactivates are skipped when their turn comes.
    std::vector<Ref<Component>> list;
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) {
            return;
        }
        for (size_t i = 0; i < o.ComponentCount(); ++i) {
            list.emplace_back(o.ComponentAt(i));
        }
        for (size_t i = 0; i < o.ChildCount(); ++i) {
            visit(o.Child(i));
        }
    };
    for (auto& root : roots) {
        visit(*root);
    }
    for (auto& ref : list) {
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) {
            fn(*c);
        }
    }
}

void Scene::BroadcastPause(bool paused) {
    ForActiveComponents(roots_, [&](Component& c) {
        Guarded("OnApplicationPause", c, [&] { c.OnApplicationPause(paused); });
    });
}

void Scene::BroadcastFocus(bool focused) {
    ForActiveComponents(roots_, [&](Component& c) {
        Guarded("OnApplicationFocus", c, [&] { c.OnApplicationFocus(focused); });
    });
}

void Scene::BroadcastQuit() {
    ForActiveComponents(roots_, [&](Component& c) {
        Guarded("OnApplicationQuit", c, [&] { c.OnApplicationQuit(); });
    });
}

// --- destruction

void Scene::Destroy(SceneObject& object, float delaySeconds) {
    // Only queues; no hook runs here. A negative delay counts as zero.
    pending_.push_back({Ref<SceneObject>(object), {}, ScaledNow() + std::max(0.0f, delaySeconds)});
}

void Scene::Destroy(Component& component, float delaySeconds) {
    pending_.push_back({{}, Ref<Component>(component), ScaledNow() + std::max(0.0f, delaySeconds)});
}

// Takes the object out of its owning list and hands ownership to the caller: dropping the result
// destroys the object. Hooks don't run and the siblings keep their order. Returns null if the list
// does not hold the object.
std::unique_ptr<SceneObject> Scene::Detach(SceneObject& object) {
    auto& list = ListOf(object.parent_);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &object) {
            auto owned = std::move(*it);
            list.erase(it);
            object.parent_ = nullptr;
            MarkStructureChanged();
            return owned;
        }
    }
    return nullptr;
}

void Scene::DestroyImmediate(SceneObject& object) {
    if (object.destroying_) {
        return;
    }
    object.destroying_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        RunDestroyHooks(*object.components_[i]);
    }
    // Children still here after the parent's hooks go too; re-parented ones survive.
    for (size_t i = 0; i < object.children_.size();) {
        SceneObject& child = *object.children_[i];
        // The nested call would return at once for such a child and leave it in the list, so
        // without the step forward this loop would not end.
        if (child.destroying_) {
            ++i;
            continue;
        }
        // Removes the child from the list, so the index stays and now points at the next one.
        DestroyImmediate(child);
    }
    auto owned = Detach(object);
    MarkStructureChanged();
    owned.reset();
}

void Scene::DestroyImmediate(Component& component) {
    if (component.destroying_) {
        return;
    }
    SceneObject& object = *component.object_;
    RunDestroyHooks(component);
    auto& list = object.components_;
    // Searched after the hooks, because they may have added or removed components and shifted
    // positions.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            auto owned = std::move(*it);
            list.erase(it);
            MarkStructureChanged();
            owned.reset();
            return;
        }
    }
}

void Scene::DestroyAll() {
    pending_.clear();
    // Takes the front anew each time since hooks can alter the roots. Objects they create or move
    // to the top level meanwhile are destroyed as well.
    while (!roots_.empty()) {
        DestroyImmediate(*roots_.front());
    }
}

}  // namespace baize::engine
