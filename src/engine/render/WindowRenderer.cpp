/*
 * Opens an SDL window with a renderer on it, shows draw lists there and queues the window's input
 * as engine events. The constructor builds the window, then the renderer, then the drawer, each
 * from the one before, and the destructor takes them down in reverse. Output runs from Render
 * through the drawer to a present, which is skipped when the drawer reports nothing new. Input
 * runs from PumpEvents through the stateless Translate into events_. The two paths meet in the
 * drawer's invalidation: PumpEvents asks for it when the window's pixels are lost, so that the
 * next Render draws even an unchanged list.
 */
#include "engine/render/WindowRenderer.h"

#include <stdexcept>

namespace baize::engine {

WindowRenderer::WindowRenderer(const std::string& title, int width, int height,
                               TextRasterizer* text, std::string artDir, bool software) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("video start failed: ") + SDL_GetError());
    }
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_RESIZABLE));
    if (!window_) {
        // The message is copied first because the cleanup below may replace SDL's last error. The
        // subsystems are quit by hand, since a constructor that throws never gets its destructor
        // run.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("window not created: " + error);
    }
    if (!software) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    }
    if (!renderer_) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        const std::string error = SDL_GetError();
        // The window has to go before the video subsystem quits; left to member destruction, it
        // would go after.
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("window renderer not created: " + error);
    }
    // Only the software renderer keeps the last frame in its target; other back buffers are
    // undefined after a present, so a changed frame is drawn whole there.
    SDL_RendererInfo info{};
    const bool keeps = SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                       (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    drawer_ =
        std::make_unique<SdlDrawer>(renderer_.get(), text, std::move(artDir),
                                    keeps ? SdlDrawer::Redraw::Partial : SdlDrawer::Redraw::Whole);
}

// Members would otherwise be destroyed after this body, and so after the subsystems had quit. The
// resets put them first, each user before what it uses.
WindowRenderer::~WindowRenderer() {
    drawer_.reset();
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowRenderer::Render(const DrawList& list) {
    // An unchanged frame is neither drawn nor presented: the window still shows it.
    if (drawer_->Draw(list, clearColor_)) {
        SDL_RenderPresent(renderer_.get());
    }
}

int WindowRenderer::Width() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return w;
}

int WindowRenderer::Height() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return h;
}

float WindowRenderer::Dpi() const {
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    // A result of 0 means the density is unknown. The display is looked up on each call, so the
    // value follows the window to another screen.
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) {
        return 0.0f;
    }
    return diagonal;
}

std::uint32_t WindowRenderer::WindowId() const {
    return SDL_GetWindowID(window_.get());
}

bool WindowRenderer::Translate(const SDL_Event& event, std::uint32_t windowId, InputEvent& out) {
    // Cleared first, so fields an event does not set hold their defaults and nothing from an
    // earlier event remains, also when the result is false.
    out = InputEvent{};
    switch (event.type) {
    case SDL_QUIT:
        out.type = InputEventType::Quit;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.windowID != windowId) {
            return false;
        }
        out.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                     : InputEventType::PointerUp;
        out.position = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        out.button = event.button.button;
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.windowID != windowId) {
            return false;
        }
        out.type = InputEventType::PointerMove;
        out.position = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.windowID != windowId) {
            return false;
        }
        const SDL_Keycode key = event.key.keysym.sym;
        const bool back = key == SDLK_ESCAPE || key == SDLK_AC_BACK;
        // Only the first press of Escape or the back key becomes Back. Holding Escape gives Back,
        // then KeyDown for each repeat, then KeyUp on release, all with the key code set.
        if (back && event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            out.type = InputEventType::Back;
        } else {
            out.type = event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        }
        out.keyCode = key;
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.windowID != windowId) {
            return false;
        }
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.type = InputEventType::FocusGained;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.type = InputEventType::FocusLost;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.type = InputEventType::Resized;
            out.width = event.window.data1;
            out.height = event.window.data2;
            return true;
        // By default SDL also sends SDL_QUIT when the last window closes, so one click can yield
        // two Quit events.
        case SDL_WINDOWEVENT_CLOSE:
            out.type = InputEventType::Quit;
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

void WindowRenderer::PumpEvents() {
    const std::uint32_t id = WindowId();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Invalidation is separate from translation: a size change does both, marking the drawer
        // and reaching the queue as Resized, while an exposure only marks the drawer.
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == id) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESTORED:
                drawer_->Invalidate();  // the window's pixels are gone or stale
                break;
            default:
                break;
            }
        } else if (event.type == SDL_RENDER_TARGETS_RESET ||
                   event.type == SDL_RENDER_DEVICE_RESET) {
            drawer_->Invalidate();
        }
        InputEvent translated;
        if (Translate(event, id, translated)) {
            events_.Push(translated);
        }
    }
}

}  // namespace baize::engine
