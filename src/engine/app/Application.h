#pragma once

#include <memory>
#include <string>

#include "engine/audio/SoundPool.h"
#include "engine/http/IHttpClient.h"
#include "engine/loop/Engine.h"
#include "engine/loop/IFrameRenderer.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/SceneDrawer.h"

namespace baize::engine {

class OffscreenRenderer;
class EventSystem;

struct ApplicationOptions {
    enum class Display {
        None,       // draws nothing (counts what it was given)
        Offscreen,  // draws into memory, for screenshots
        Window,     // a desktop window
    };
    Display display = Display::None;
    int width = 1280;
    int height = 720;
    std::string title = "Baize";
    std::string artDir = "resources";
    // The mixer where a sound device may exist; the silent pool otherwise.
    bool realSound = false;
    // A real HTTP client polled every frame; off for runs that must not touch the network.
    bool http = true;
};

// The running client: the engine with its renderer, input, sound, HTTP polling and 2D query
// world wired into the frame. Each frame: window events become input (pointer state, the
// interface's pointer events, back, focus, resize, quit), HTTP completions are delivered, the
// scene updates, and the scene is drawn through the renderer.
class Application : private IFrameRenderer {
public:
    explicit Application(ApplicationOptions options = {});
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Engine& GetEngine() { return *engine_; }
    Renderer& GetRenderer() { return *renderer_; }
    // Null unless the display is offscreen.
    OffscreenRenderer* Offscreen() { return offscreen_; }
    SoundPool& Sounds() { return *sounds_; }
    QueryWorld& Physics() { return *physics_; }
    TextMetrics& Metrics() { return *metrics_; }
    // Null when HTTP is off.
    IHttpClient* Http() { return http_.get(); }
    EventSystem& Events() { return *eventSystem_; }
    // What the last frame drew.
    const DrawList& LastFrame() const { return frame_; }
    // Back-key presses seen so far (the window's Escape, a script's back).
    int BackPresses() const { return backPresses_; }

    void RunFrame(double seconds) { engine_->RunFrame(seconds); }

private:
    void Pump();
    void RenderFrame(Scene& scene) override;

    ApplicationOptions options_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextMetrics> metrics_;
    std::unique_ptr<TextRasterizer> rasterizer_;
    std::unique_ptr<Renderer> renderer_;
    OffscreenRenderer* offscreen_ = nullptr;
    std::unique_ptr<SoundPool> sounds_;
    std::shared_ptr<QueryWorld> physics_;
    std::unique_ptr<IHttpClient> http_;
    std::unique_ptr<Engine> engine_;
    EventSystem* eventSystem_ = nullptr;
    SceneDrawer drawer_;
    DrawList frame_;
    Connection pump_;
    Connection poller_;
    int backPresses_ = 0;
};

}  // namespace baize::engine
