/*
 * Keeps the open windows in a vector whose back is the top. ShowWindow and HideWindow change the
 * vector first and then activate the new top, because ActivateWindow takes the stack position from
 * the current count. Hiding the window below a full-screen one is left to a delayed call, which
 * checks the top again when it fires. RemoveAllWindows splits the stack at the topmost full-screen
 * entry and finishes off what lies below it.
 */
#include "shell/windows/WindowManagerModel.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"

namespace baize::shell {

void WindowManagerModel::Inject(inject::Injector& injector) {
    Tweens = injector.Get<engine::TweenManager>();
}

void WindowManagerModel::ShowWindow(const WindowEntry& entry, float delay) {
    if (!entry) {
        return;
    }
    // Runs before the new entry is pushed, so the back is still the window about to be covered.
    if (!windows_.empty() && entry->IsFullScreen() && Tweens) {
        engine::Ref<engine::SceneObject> remembered = windows_.back()->SceneObjectRef();
        // The call holds the entry, so its tag stays unique while it waits.
        Tweens
            ->DelayedCall(delay,
                          [this, remembered, entry] {
                              // Back on top (the full-screen window closed, or it was this very
                              // window shown again): it stays visible.
                              if (remembered && remembered.Get() != TopObject()) {
                                  remembered->SetActive(false);
                              }
                          })
            .SetTarget(entry.get())
            .SetOwner(lifetime_.Watch());
    }
    engine::SceneObject* object = entry->SceneObject();
    // Drops any earlier entry for the same object. A null object is not compared, or entries whose
    // objects are destroyed would match each other.
    std::erase_if(windows_, [&](const WindowEntry& e) {
        return e == entry || (object != nullptr && e->SceneObject() == object);
    });
    windows_.push_back(entry);
    ActivateWindow(*entry);
}

WindowEntry WindowManagerModel::HideWindow() {
    if (windows_.empty()) {
        return nullptr;
    }
    WindowEntry removed = windows_.back();
    windows_.pop_back();
    if (!windows_.empty()) {
        ActivateWindow(*windows_.back());
    }
    return removed;
}

std::vector<WindowEntry> WindowManagerModel::RemoveAllWindows() {
    // With A full-screen, B, C full-screen and D, the index is 2: A and B are dropped, C and D
    // returned. With no full-screen entry, -1 becomes 0 and all are returned.
    const int fullScreen = IndexOfLastFullScreenWindow();
    std::vector<WindowEntry> dropped(windows_.begin(), windows_.begin() + std::max(0, fullScreen));
    std::vector<WindowEntry> remaining(windows_.begin() + std::max(0, fullScreen), windows_.end());
    // Emptied before any deactivation, so code run by it already sees an empty stack.
    windows_.clear();
    for (const WindowEntry& entry : dropped) {
        DeactivateWindow(*entry);
    }
    // A dropped window never gets its close: what it left pending is cancelled here, and a
    // dialog or screen that would be destroyed on close goes now rather than lingering unseen.
    for (const WindowEntry& entry : dropped) {
        if (Tweens) {
            Tweens->KillByTarget(entry.get(), false);
        }
        engine::SceneObject* object = entry->SceneObject();
        if (entry->Destroyable() && object != nullptr) {
            object->GetScene().Destroy(*object);
        }
    }
    return remaining;
}

void WindowManagerModel::ActivateWindow(const WindowContentVO& entry) {
    engine::SceneObject* object = entry.SceneObject();
    if (object == nullptr) {
        return;
    }
    // An activator may destroy the window; the loop then stops before touching the remaining
    // pointers, which belonged to its tree.
    const engine::Ref<engine::SceneObject> alive = *object;
    const auto activators = object->GetComponentsInChildren<IWindowActivate>(true);
    for (IWindow* window : object->GetComponentsInChildren<IWindow>(true)) {
        // The count is the right position only for the top entry, the one both callers here pass.
        window->SetWindowOrder(Count());
    }
    for (IWindowActivate* activator : activators) {
        activator->Activate();
        if (!alive) {
            return;
        }
        alive->SetActive(true);
    }
}

void WindowManagerModel::DeactivateWindow(const WindowContentVO& entry) {
    engine::SceneObject* object = entry.SceneObject();
    if (object == nullptr) {
        return;
    }
    for (IWindowDeactive* deactive : object->GetComponentsInChildren<IWindowDeactive>(true)) {
        deactive->Deactivate();
    }
}

int WindowManagerModel::IndexOfLastFullScreenWindow() const {
    for (int i = Count() - 1; i >= 0; --i) {
        if (windows_[static_cast<size_t>(i)]->IsFullScreen()) {
            return i;
        }
    }
    return -1;
}

Window WindowManagerModel::CurrentActiveWindow() const {
    return windows_.empty() ? Window::NONE : windows_.back()->Type();
}

IWindow* WindowManagerModel::GetCurrentWindow() const {
    engine::SceneObject* top = TopObject();
    return top ? top->GetComponentInChildren<IWindow>(false) : nullptr;
}

engine::SceneObject* WindowManagerModel::TopObject() const {
    return windows_.empty() ? nullptr : windows_.back()->SceneObject();
}

}  // namespace baize::shell
