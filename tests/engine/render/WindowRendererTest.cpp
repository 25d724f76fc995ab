/*
 * Checks how SDL window and input events become the engine's own InputEvent values. The first test
 * pushes raw events into SDL's queue, has PumpEvents pass them on to the window's own queue, and
 * empties that with Drain to compare the result; it ends by drawing one list. The second test
 * calls the static Translate directly with a made-up window id, so it needs no window.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/WindowRenderer.h"

namespace baize::engine {
namespace {

class WindowRendererTest : public RenderFixture {};

TEST_F(WindowRendererTest, ForwardsWindowEventsAsPlainEvents) {
    WindowRenderer window("Baize", 320, 200, &text, "", true);
    EXPECT_EQ(window.Width(), 320);
    EXPECT_EQ(window.Height(), 200);
    const Uint32 id = window.WindowId();
    window.PumpEvents();
    window.Events().Drain();  // what the window made of its own creation

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 12;
    e.button.y = 34;
    SDL_PushEvent(&e);
    // SDL_Event is a union, so it is cleared before each reuse to keep the last event's bytes from
    // showing through. Reuse is fine because SDL_PushEvent copies the event.
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = 20;
    e.motion.y = 40;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 21;
    e.button.y = 41;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.windowID = id;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.windowID = id;
    e.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = id + 100;  // another window's
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);

    window.PumpEvents();
    const auto events = window.Events().Drain();
    std::vector<InputEventType> types;
    for (const InputEvent& event : events) {
        types.push_back(event.type);
    }
    // Seven events went in and six come out: the one for id + 100 is dropped. Escape arrives as
    // Back, while another key stays KeyDown. This must be an ASSERT, since the lines below index
    // up to events[4].
    ASSERT_EQ(types,
              (std::vector<InputEventType>{InputEventType::PointerDown, InputEventType::PointerMove,
                                           InputEventType::PointerUp, InputEventType::Back,
                                           InputEventType::KeyDown, InputEventType::Quit}));
    EXPECT_EQ(events[0].position, (Vec2{12, 34}));
    EXPECT_EQ(events[0].button, 1);
    EXPECT_EQ(events[2].position, (Vec2{21, 41}));
    EXPECT_EQ(events[4].keyCode, SDLK_a);

    DrawList list;
    list.FillRect({0, 0, 10, 10}, Color::White());
    window.Render(list);  // draws and presents on the headless driver
}

TEST(WindowEventTranslationTest, WindowStateEvents) {
    struct Case {
        Uint8 windowEvent;
        InputEventType type;
    };
    const Case cases[] = {{SDL_WINDOWEVENT_FOCUS_GAINED, InputEventType::FocusGained},
                          {SDL_WINDOWEVENT_FOCUS_LOST, InputEventType::FocusLost},
                          {SDL_WINDOWEVENT_SIZE_CHANGED, InputEventType::Resized},
                          {SDL_WINDOWEVENT_CLOSE, InputEventType::Quit}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = 7;
        e.window.event = c.windowEvent;
        e.window.data1 = 640;
        e.window.data2 = 480;
        InputEvent out;
        ASSERT_TRUE(WindowRenderer::Translate(e, 7, out));
        EXPECT_EQ(out.type, c.type);
        if (c.type == InputEventType::Resized) {
            EXPECT_EQ(out.width, 640);
            EXPECT_EQ(out.height, 480);
        }
    }
    // The window id matches here, so the false result comes from the kind of event: a move has no
    // InputEvent counterpart.
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.windowID = 7;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    InputEvent out;
    EXPECT_FALSE(WindowRenderer::Translate(moved, 7, out));
}

}  // namespace
}  // namespace baize::engine
