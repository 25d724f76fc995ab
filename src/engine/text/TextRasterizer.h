#pragma once

#include <string>

#include "engine/render/SdlHandles.h"
#include "engine/text/TextAlign.h"
#include "engine/text/TextMetrics.h"

namespace baize::engine {

// Draws a laid-out text in white with anti-aliased alpha, lines aligned within the text's own
// width; the renderer tints it with the run's colour. Null for an empty text.
class TextRasterizer {
public:
    explicit TextRasterizer(TextMetrics& metrics) : metrics_(metrics) {}

    SurfacePtr Render(const std::string& text, const std::string& font, int size, float wrapWidth,
                      HorizontalAlign align);

private:
    TextMetrics& metrics_;
};

}  // namespace baize::engine
