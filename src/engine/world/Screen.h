#pragma once

namespace baize::engine {

// The size and density of the screen the frame is drawn on, in pixels. The application updates
// it from its renderer every frame; tests set it directly.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    // Dots per inch; 0 when unknown.
    static float Dpi() { return dpi_; }
    static void Set(int width, int height, float dpi = 0.0f) {
        width_ = width;
        height_ = height;
        dpi_ = dpi;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 0.0f;
};

}  // namespace baize::engine
