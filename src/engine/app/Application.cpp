/*
 * Builds the services a running client needs around one Engine and connects them to its frame. The
 * constructor makes the text services first, then the renderer that uses them, then sound,
 * physics, HTTP and the engine, whose callbacks land back here. In a frame, Pump turns queued
 * window and scripted events into input, and RenderFrame draws the scene into a draw list for the
 * renderer. Some services are also published through static setters, which the destructor clears
 * after the engine is gone.
 */
#include "engine/app/Application.h"

#include "engine/audio/MixerSoundPool.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlRuntime.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Screen.h"

namespace baize::engine {

Application::Application(ApplicationOptions options) : options_(std::move(options)) {
    using Display = ApplicationOptions::Display;
    // Has to come before the renderer and the sound pool are created further down.
    if (options_.display != Display::Window) {
        SdlRuntime::UseHeadlessDrivers();
        SdlRuntime::UseSoftwareRendering();
    }
    fonts_ = std::make_unique<FontLibrary>();
    metrics_ = std::make_unique<TextMetrics>(*fonts_);
    rasterizer_ = std::make_unique<TextRasterizer>(*metrics_);
    TextServices::SetMetrics(metrics_.get());
    switch (options_.display) {
    case Display::None:
        renderer_ = std::make_unique<NullRenderer>(options_.width, options_.height);
        break;
    case Display::Offscreen: {
        auto offscreen = std::make_unique<OffscreenRenderer>(options_.width, options_.height,
                                                             rasterizer_.get(), options_.artDir);
        // The raw pointer is taken before the move; the object stays where it is, owned by
        // renderer_, so both members refer to one renderer.
        offscreen_ = offscreen.get();
        renderer_ = std::move(offscreen);
        break;
    }
    case Display::Window:
        renderer_ = std::make_unique<WindowRenderer>(
            options_.title, options_.width, options_.height, rasterizer_.get(), options_.artDir);
        break;
    }
    if (options_.realSound) {
        sounds_ = std::make_unique<MixerSoundPool>();
    } else {
        sounds_ = std::make_unique<SilentSoundPool>();
    }
    physics_ = std::make_shared<QueryWorld>();
    Physics2D::SetWorld(physics_);
    if (options_.http) {
        http_ = std::make_unique<HttpClient>();
    }
    Input::Reset();
    // The size comes from the renderer that was built, not from the requested options.
    Screen::Set(renderer_->Width(), renderer_->Height(), renderer_->Dpi());
    engine_ = std::make_unique<Engine>();
    engine_->SetRenderer(this);
    pump_ = engine_->AddEventPump([this] { Pump(); });
    // Connected just when a client exists, so the callback can use http_ without a null check.
    if (http_) {
        poller_ = engine_->AddPoller([this] { http_->Poll(); });
    }
    SceneObject& events = engine_->GetScene().CreateObject("EventSystem");
    eventSystem_ = &events.AddComponent<EventSystem>();
}

Application::~Application() {
    // Both callbacks capture this, so they are cut off before anything they use is torn down.
    pump_.Disconnect();
    poller_.Disconnect();
    // A run that ends by a bound ends the application as a quit does, so the components know
    // their teardown is no lost connection.
    engine_->Quit();
    engine_.reset();  // components go first: they may still use the services below
    // Another application may have set its own world since; the comparison leaves that one in
    // place.
    if (Physics2D::World() == physics_) {
        Physics2D::SetWorld(nullptr);
    }
    TextServices::SetMetrics(nullptr);
}

void Application::Pump() {
    renderer_->PumpEvents();
    const std::vector<InputEvent> events = renderer_->Events().Drain();
    for (const InputEvent& e : events) {
        switch (e.type) {
        case InputEventType::Quit:
            engine_->Quit();
            break;
        case InputEventType::FocusGained:
            engine_->SetApplicationFocused(true);
            break;
        case InputEventType::FocusLost:
            engine_->SetApplicationFocused(false);
            break;
        case InputEventType::Back:
            ++backPresses_;
            break;
        default:
            break;
        }
    }
    // Read again in each pump, so a resize picked up by PumpEvents holds before input and
    // interface code run.
    Screen::Set(renderer_->Width(), renderer_->Height(), renderer_->Dpi());
    Input::BeginFrame(events, renderer_->Height());
    Physics2D::SyncTransforms();
    if (EventSystem* system = EventSystem::Current()) {
        system->Process(events, renderer_->Height());
    } else {
        UiFrame::Refresh(engine_->GetScene());
    }
}

void Application::RenderFrame(Scene& scene) {
    // The list is a member and keeps its content after rendering, which is what LastFrame hands
    // out.
    frame_.Clear();
    drawer_.Draw(scene, frame_, renderer_->Width(), renderer_->Height());
    renderer_->Render(frame_);
}

}  // namespace baize::engine
