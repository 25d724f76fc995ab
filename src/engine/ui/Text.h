#pragma once

#include <string>

#include "engine/text/TextAlign.h"
#include "engine/text/TextMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace baize::engine {

// Alignment of content in a rectangle, upper-left first, row by row.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The font metrics texts measure with; a default one is made on first use.
class TextServices {
public:
    static TextMetrics& Metrics();
    // Not owned; null goes back to the default.
    static void SetMetrics(TextMetrics* metrics);
};

// A label: font, size, colour, alignment, wrapping and best fit, measured with the real font.
class Text : public Cloneable<Text, Graphic>, public ILayoutElement {
public:
    Text() { SetColor(Color::Black()); }
    Text(const Text&) = default;

    const std::string& GetText() const { return text_; }
    virtual void SetText(std::string text) { text_ = std::move(text); }
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
    // Wrap to the rectangle's width (otherwise lines overflow).
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    bool ResizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value) { bestFit_ = value; }
    int ResizeTextMinSize() const { return minSize_; }
    int ResizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextRange(int minSize, int maxSize) {
        minSize_ = minSize < 1 ? 1 : minSize;
        maxSize_ = maxSize < minSize_ ? minSize_ : maxSize;
    }

    // The size drawn: the best fit in the range when switched on, else the font size.
    int DisplayedFontSize() const;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void Draw(const UiDrawContext& context) const override;

private:
    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
};

HorizontalAlign HorizontalOf(TextAnchor anchor);
VerticalAlign VerticalOf(TextAnchor anchor);

}  // namespace baize::engine
