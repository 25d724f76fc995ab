/*
 * Fits a label's font size to its rectangle by proportion: the text is measured at size 1, scaled
 * by the tighter of two ratios and clamped. SetText and Start fit at once and again through
 * RefitNextTick.
 */
#include "shell/text/ZtBitmapFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/loop/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiGeometry.h"

namespace baize::shell {

int ZtBitmapFont::BestFit() {
    SetResizeTextForBestFit(false);
    const engine::LocalRect rect = engine::UiGeometry::RectOf(Object());
    // A 200 x 50 rectangle and a text measuring 10 x 2 at size 1 give ratios 20 and 25, so the
    // size becomes 20.
    const double ratio = std::min(static_cast<double>(rect.width) / PreferredWidth(),
                                  static_cast<double>(rect.height) / PreferredHeight());
    const double size = ratio * FontSize();
    int fit;
    if (!std::isfinite(size)) {
        // An empty text fits at any size: take the smallest, as an unbounded ratio would.
        fit = minimalFontSize;
    } else if (size >= static_cast<double>(std::numeric_limits<int>::max())) {
        // Too large for an int, where the cast below would be undefined, so the upper limit is
        // taken directly.
        fit = maximumFontSize;
    } else {
        fit = static_cast<int>(std::trunc(size));
    }
    fit = std::max(fit, minimalFontSize);
    // Applied last, so the maximum wins if the two limits cross.
    return std::min(fit, maximumFontSize);
}

void ZtBitmapFont::AfterUpdateText() {
    // BestFit multiplies by the current font size, so a fixed starting size keeps the result from
    // depending on the previous fit.
    SetFontSize(1);
    SetFontSize(BestFit());
}

void ZtBitmapFont::SetText(std::string text) {
    engine::Text::SetText(std::move(text));
    AfterUpdateText();
    RefitNextTick();
}

void ZtBitmapFont::Start() {
    AfterUpdateText();
    RefitNextTick();
}

void ZtBitmapFont::RefitNextTick() {
    if (!GetScene().IsLive()) {
        return;
    }
    engine::Ref<ZtBitmapFont> self(this);
    GetEngine()
        .Tweens()
        .DelayedCall(
            0.0f,
            [self] {
                if (auto* font = self.Get()) {
                    font->AfterUpdateText();
                }
            },
            true)
        .SetOwner(Watch());
}

}  // namespace baize::shell
