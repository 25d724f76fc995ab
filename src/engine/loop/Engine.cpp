/*
 * Runs the phases of a frame in a fixed order over the scene, routines and tweens, which share one
 * clock. Pumps and pollers are event subscriptions wrapped so that an exception is logged and the
 * frame goes on. The live engines are linked through a global pointer and each one's predecessor,
 * which is how Current() finds the newest.
 */
#include "engine/loop/Engine.h"

#include <exception>

#include "engine/log/Log.h"

namespace baize::engine {
namespace {

Engine* g_current = nullptr;

}  // namespace

Engine::Engine()
    : tweens_(time_),
      routines_(time_),
      templates_(this),
      scene_(this, Scene::Kind::Live),
      previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    // Objects go first, while routines, tweens and Current() still work for their destroy hooks;
    // whatever those hooks start is then stopped below.
    scene_.DestroyAll();
    routines_.StopAll();
    tweens_.Clear();
    if (g_current == this) {
        g_current = previous_;
    }
}

Engine* Engine::Current() {
    return g_current;
}

Connection Engine::AddGuarded(Event<>& phase, std::function<void()> fn, const char* what) {
    // Only the pointer is captured, so what must outlive the subscription; the callers here pass
    // literals.
    return phase.Subscribe([fn = std::move(fn), what] {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error("Exception in ", what, ": ", e.what());
        } catch (...) {
            Log::Error("Unknown exception in ", what);
        }
    });
}

Connection Engine::AddEventPump(std::function<void()> pump) {
    return AddGuarded(eventPumps_, std::move(pump), "event pump");
}

Connection Engine::AddPoller(std::function<void()> poller) {
    return AddGuarded(pollers_, std::move(poller), "platform poller");
}

void Engine::RunFrame(double realSeconds) {
    if (inFrame_) {
        Log::Error("RunFrame called from inside a frame");
        return;
    }
    inFrame_ = true;
    // The clock moves before any phase, so callbacks and updates in this frame see the new time.
    time_.BeginFrame(realSeconds);
    eventPumps_.Invoke();
    pollers_.Invoke();
    scene_.UpdateComponents();
    routines_.ResumeAll();
    tweens_.Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
    routines_.ResumeEndOfFrame();
    // Runs before rendering so that objects queued for destruction this frame are not drawn.
    scene_.ProcessDestroyQueue();
    if (renderer_) {
        try {
            renderer_->RenderFrame(scene_);
        } catch (const std::exception& e) {
            Log::Error("Exception in renderer: ", e.what());
        }
    }
    inFrame_ = false;
}

void Engine::SetApplicationPaused(bool paused) {
    paused_ = paused;
    scene_.BroadcastPause(paused);
}

void Engine::SetApplicationFocused(bool focused) {
    focused_ = focused;
    scene_.BroadcastFocus(focused);
}

void Engine::Quit() {
    if (quitRequested_) {
        return;
    }
    // Set before the broadcast, so a quit hook that calls Quit() again returns at once.
    quitRequested_ = true;
    scene_.BroadcastQuit();
}

}  // namespace baize::engine
