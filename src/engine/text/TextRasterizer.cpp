/*
 * Draws a text as one RGBA surface: the metrics break it into lines, then each line is rendered by
 * SDL_ttf and copied into its own row. The layout comes first because it fixes the surface size
 * and the line widths used for alignment.
 */
#include "engine/text/TextRasterizer.h"

#include <cmath>

namespace baize::engine {

SurfacePtr TextRasterizer::Render(const std::string& text, const std::string& fontName, int size,
                                  float wrapWidth, HorizontalAlign align) {
    const TextLayout layout = metrics_.Layout(text, fontName, size, wrapWidth);
    // Fractional sizes round up so the last pixel column and row are kept.
    const int width = static_cast<int>(std::ceil(layout.size.width));
    const int height = static_cast<int>(std::ceil(layout.size.height));
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SurfacePtr target = MakeRgbaSurface(width, height);
    if (!target) {
        return nullptr;
    }
    SDL_FillRect(target.get(), nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
    TTF_Font* font = metrics_.Fonts().Get(fontName, size);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        // An empty line draws nothing but still uses up its index, so a blank line leaves a gap of
        // one lineSkip.
        if (layout.lines[i].empty()) {
            continue;
        }
        SurfacePtr line(TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), white));
        if (!line) {
            continue;
        }
        int x = 0;
        if (align == HorizontalAlign::Center) {
            // In a 100 pixel surface a 60 pixel line starts at 20 when centred and at 40 when
            // right-aligned.
            x = (width - layout.widths[i]) / 2;
        } else if (align == HorizontalAlign::Right) {
            x = width - layout.widths[i];
        }
        SDL_Rect where{x, static_cast<int>(i) * layout.lineSkip, line->w, line->h};
        // Lines do not overlap: copy the glyph alpha as it is.
        SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(line.get(), nullptr, target.get(), &where);
    }
    return target;
}

}  // namespace baize::engine
