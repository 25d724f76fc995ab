#pragma once

#include <functional>
#include <memory>

#include "engine/event/Event.h"
#include "engine/loop/IFrameRenderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace baize::engine {

// The engine core: scene, time, frame routines, tweens and templates, driven one frame at a
// time on the main thread. Each frame, in order: input and platform event pumps, platform
// pollers (HTTP completions), component updates in tree order, frame routines, tweens and
// delayed calls, routines waiting for the end of the frame, deferred destruction, rendering.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys every object (their OnDisable/OnDestroy run), then stops routines and tweens.
    ~Engine();

    // The most recently created engine still alive, for code without a scene object.
    static Engine* Current();

    Scene& GetScene() { return scene_; }
    Time& GetTime() { return time_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenManager& Tweens() { return tweens_; }
    TemplateRegistry& Templates() { return templates_; }

    // Runs one frame that lasted realSeconds. Not re-entrant.
    void RunFrame(double realSeconds);

    // Called first in each frame (input and window events). The connection removes it.
    [[nodiscard]] Connection AddEventPump(std::function<void()> pump);
    // Called after the event pumps (the HTTP client's Poll, for example).
    [[nodiscard]] Connection AddPoller(std::function<void()> poller);
    // Drawn last in each frame; null for none. Not owned.
    void SetRenderer(IFrameRenderer* renderer) { renderer_ = renderer; }

    // Application events, passed to every active and enabled component in tree order.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);
    // Runs the quit hooks once and records the request; the driver stops running frames.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    bool Paused() const { return paused_; }
    bool Focused() const { return focused_; }

    // Settings recorded for the window driver.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    bool RunInBackground() const { return runInBackground_; }
    void SetRunInBackground(bool run) { runInBackground_ = run; }

private:
    static Connection AddGuarded(Event<>& phase, std::function<void()> fn, const char* what);

    Time time_;
    TweenManager tweens_;
    RoutineScheduler routines_;
    TemplateRegistry templates_;
    Scene scene_;
    Event<> eventPumps_;
    Event<> pollers_;
    IFrameRenderer* renderer_ = nullptr;
    Engine* previous_ = nullptr;
    bool inFrame_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    int targetFrameRate_ = -1;
    bool runInBackground_ = false;
};

}  // namespace baize::engine
