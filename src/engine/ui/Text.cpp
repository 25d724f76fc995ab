/*
 * Measures a label and queues it for drawing. All measuring goes through TextServices::Metrics,
 * which returns the metrics set by SetMetrics or a default built on first use. Draw projects the
 * label's rectangle to the screen, scales the font size to pixels and adds a TextDraw to the
 * context's list.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGeometry.h"

namespace baize::engine {
namespace {

TextMetrics* g_metrics = nullptr;

TextMetrics& DefaultMetrics() {
    // metrics is built on fonts, so fonts must be declared first; statics are destroyed in reverse
    // order, which keeps it alive for as long as metrics.
    static FontLibrary fonts;
    static TextMetrics metrics(fonts);
    return metrics;
}

}  // namespace

TextMetrics& TextServices::Metrics() {
    return g_metrics ? *g_metrics : DefaultMetrics();
}

void TextServices::SetMetrics(TextMetrics* metrics) {
    g_metrics = metrics;
}

HorizontalAlign HorizontalOf(TextAnchor anchor) {
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so 5 % 3 = 2 gives
    // Right here and 5 / 3 = 1 gives Middle in VerticalOf. Reordering the enum breaks both.
    switch (static_cast<int>(anchor) % 3) {
    case 0:
        return HorizontalAlign::Left;
    case 1:
        return HorizontalAlign::Center;
    default:
        return HorizontalAlign::Right;
    }
}

VerticalAlign VerticalOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) / 3) {
    case 0:
        return VerticalAlign::Top;
    case 1:
        return VerticalAlign::Middle;
    default:
        return VerticalAlign::Bottom;
    }
}

int Text::DisplayedFontSize() const {
    if (!bestFit_) {
        return fontSize_;
    }
    const LocalRect r = UiGeometry::RectOf(Object());
    return TextServices::Metrics().BestFitSize(text_, font_, r.width, r.height, minSize_, maxSize_,
                                               wrap_);
}

float Text::PreferredWidth() const {
    return TextServices::Metrics().PreferredSize(text_, font_, fontSize_).width;
}

float Text::PreferredHeight() const {
    // A wrap width of 0 stands for no wrapping, as in Draw. The height is measured at fontSize_,
    // not at the best-fit size.
    const float wrapWidth = wrap_ ? UiGeometry::RectOf(Object()).width : 0.0f;
    return TextServices::Metrics().PreferredSize(text_, font_, fontSize_, wrapWidth).height;
}

void Text::Draw(const UiDrawContext& context) const {
    const Color color = DrawColor(context.alpha);
    if (text_.empty() || color.a <= 0.0f) {
        return;
    }
    const LocalRect r = UiGeometry::RectOf(Object());
    Vector3 screen[4];
    LocalQuadToScreen(Object(), r.xMin, r.yMin, r.xMax(), r.yMax(), screen);
    const float width = screen[2].x - screen[0].x;
    const float height = screen[2].y - screen[0].y;
    // Also keeps the scale below from dividing by zero.
    if (width <= 0.0f || height <= 0.0f || r.width <= 0.0f) {
        return;
    }
    // Canvas units to pixels, so a scaled canvas draws its texts at the scaled size.
    const float scale = width / r.width;
    TextDraw draw;
    // The y axis is flipped: with a target height of 1080 and a top edge at 900, the rectangle
    // starts at 180.
    draw.rect = {screen[0].x, context.targetHeight - screen[2].y, width, height};
    draw.text = text_;
    draw.font = font_;
    // A rectangle 200 units wide that covers 300 pixels has scale 1.5, so size 14 is drawn at 21.
    // Tiny scales still give at least 1.
    draw.size = std::max(1, static_cast<int>(std::lround(DisplayedFontSize() * scale)));
    draw.color = color;
    draw.horizontal = HorizontalOf(alignment_);
    draw.vertical = VerticalOf(alignment_);
    draw.wrapWidth = wrap_ ? width : 0.0f;
    context.list.Text(std::move(draw));
}

}  // namespace baize::engine
