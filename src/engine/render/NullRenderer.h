#pragma once

#include <array>
#include <cstddef>

#include "engine/render/Renderer.h"

namespace baize::engine {

// Draws nothing; counts what it was given, for tests of what a frame draws.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(int width = 1280, int height = 720, float dpi = 0.0f)
        : width_(width), height_(height), dpi_(dpi) {}

    void Render(const DrawList& list) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    float Dpi() const override { return dpi_; }
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    std::size_t Frames() const { return frames_; }
    // Commands of the last frame, in drawing order.
    const std::vector<DrawCommand>& LastFrame() const { return last_; }
    std::size_t LastCount(CommandKind kind) const;
    std::size_t TotalCount(CommandKind kind) const;

private:
    int width_;
    int height_;
    float dpi_;
    std::size_t frames_ = 0;
    std::vector<DrawCommand> last_;
    std::array<std::size_t, kCommandKinds> totals_{};
};

}  // namespace baize::engine
