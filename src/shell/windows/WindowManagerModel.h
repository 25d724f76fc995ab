#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Lifetime.h"
#include "engine/scene/SceneObject.h"
#include "shell/windows/Window.h"
#include "shell/windows/WindowContentVO.h"
#include "shell/windows/WindowInterfaces.h"

namespace baize::engine {
class TweenManager;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

using WindowEntry = std::shared_ptr<WindowContentVO>;

// The stack of open windows, bottom first. It orders the windows' cameras, calls their activate
// and deactivate operations and hides the window below a full-screen one. A scene object is
// held by at most one entry. Main thread only.
class WindowManagerModel {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<engine::TweenManager> Tweens;

    // Pushes the entry (a window shown again moves to the top) and activates it. When the entry
    // is full-screen, the window below is set inactive after `delay` seconds of real time; that
    // call is tagged with the entry, and does nothing if that window is the top entry again.
    void ShowWindow(const WindowEntry& entry, float delay);
    // Pops the top entry and activates the new top; null when the stack is empty.
    WindowEntry HideWindow();
    // Empties the stack. The entries below the topmost full-screen one are deactivated (their
    // pending calls cancelled) and, when destroyable, destroyed; the rest are returned, bottom
    // first, for the caller to close.
    std::vector<WindowEntry> RemoveAllWindows();
    // Gives every IWindow of the tree its 1-based stack position, then calls every
    // IWindowActivate, setting the object active after each. Skipped for a destroyed object.
    void ActivateWindow(const WindowContentVO& entry);
    // Calls every IWindowDeactive of the tree. Skipped for a destroyed object.
    void DeactivateWindow(const WindowContentVO& entry);

    int Count() const { return static_cast<int>(windows_.size()); }
    bool HaveFullScreenWindow() const { return IndexOfLastFullScreenWindow() >= 0; }
    // The topmost full-screen entry's index, -1 when there is none.
    int IndexOfLastFullScreenWindow() const;
    // The top entry's kind; NONE for an empty stack.
    Window CurrentActiveWindow() const;
    // The first active IWindow in the top entry's tree; null for an empty stack.
    IWindow* GetCurrentWindow() const;
    // The component of type T on the top entry's root object; null when there is none.
    template <class T>
    T* TopWindowGetComponent() const {
        engine::SceneObject* top = TopObject();
        return top ? top->GetComponent<T>() : nullptr;
    }

    // The entries, bottom first.
    const std::vector<WindowEntry>& Windows() const { return windows_; }
    // The top entry's object; null for an empty stack or a destroyed object.
    engine::SceneObject* TopObject() const;

private:
    std::vector<WindowEntry> windows_;
    // Silences the delayed hides once the model is gone.
    engine::Lifetime lifetime_;
};

}  // namespace baize::shell
