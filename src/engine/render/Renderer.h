#pragma once

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/InputEvent.h"

namespace baize::engine {

// Draws a frame's draw list and collects the window's events.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Clears to the clear colour, draws the list in order and shows the frame.
    virtual void Render(const DrawList& list) = 0;

    // Reads pending window events into Events(); nothing to read without a window.
    virtual void PumpEvents() {}

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Dots per inch of the screen; 0 when unknown.
    virtual float Dpi() const { return 0.0f; }

    InputEventQueue& Events() { return events_; }
    void SetClearColor(const Color& color) { clearColor_ = color; }
    const Color& ClearColor() const { return clearColor_; }

protected:
    InputEventQueue events_;
    Color clearColor_ = Color::Black();
};

}  // namespace baize::engine
