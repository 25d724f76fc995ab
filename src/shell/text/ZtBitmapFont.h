#pragma once

#include <string>

#include "engine/scene/IRectSizeListener.h"
#include "engine/ui/Text.h"
#include "shell/localization/IAfterUpdateText.h"

namespace baize::shell {

// A label that sizes its own font so that its text fits its rectangle, between
// minimalFontSize and maximumFontSize. It re-fits when it starts, when its text is set (both at
// once and one tick later, for layout that settles after the frame) and one tick after its
// rectangle changes size.
class ZtBitmapFont : public engine::Cloneable<ZtBitmapFont, engine::Text>,
                     public IAfterUpdateText,
                     public engine::IRectSizeListener {
public:
    int minimalFontSize = 1;
    int maximumFontSize = 999;

    // The size at which the text fits at the current size's proportions: the smaller of the
    // width and height ratios times the font size, cut to a whole number and kept within the
    // limits. Switches the built-in best fit off.
    int BestFit();
    // Measures at size 1 and takes the best fit from there.
    void AfterUpdateText() override;
    void SetText(std::string text) override;

protected:
    void Start() override;
    void OnRectSizeChanged() override { RefitNextTick(); }

private:
    void RefitNextTick();
};

}  // namespace baize::shell
