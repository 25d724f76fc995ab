#pragma once

#include <string>
#include <vector>

#include "engine/text/FontLibrary.h"

namespace baize::engine {

struct TextSize {
    float width = 0.0f;
    float height = 0.0f;
};

// The lines a text breaks into and their pixel widths.
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int lineSkip = 0;    // distance between line tops
    int lineHeight = 0;  // height of one line
    TextSize size;
};

// Real font metrics: the size a text needs at a font size, with optional word wrapping.
// An empty text needs no space at all (0 x 0), so a fit on it is unbounded.
class TextMetrics {
public:
    explicit TextMetrics(FontLibrary& fonts) : fonts_(fonts) {}

    // Breaks at "\n" and, with wrapWidth > 0, between words so no line is wider than wrapWidth;
    // a single word wider than that is broken between characters.
    TextLayout Layout(const std::string& text, const std::string& font, int size,
                      float wrapWidth = 0.0f);

    TextSize PreferredSize(const std::string& text, const std::string& font, int size,
                           float wrapWidth = 0.0f);

    // The largest size in [minSize, maxSize] at which the text fits width x height (wrapping to
    // width when wrap is set); minSize when nothing fits.
    int BestFitSize(const std::string& text, const std::string& font, float width, float height,
                    int minSize, int maxSize, bool wrap = false);

    FontLibrary& Fonts() { return fonts_; }

private:
    int Measure(TTF_Font* font, const std::string& text);

    FontLibrary& fonts_;
};

}  // namespace baize::engine
