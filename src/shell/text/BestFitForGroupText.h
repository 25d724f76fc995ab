#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shell/localization/IAfterUpdateText.h"

namespace baize::shell {

class ZtBitmapFont;

// Makes a group of fitted labels share one size: every label's maximum becomes the font size
// of the first label (in list order) whose best fit is below those before it. The labels take
// the new maximum at their next re-fit.
class BestFitForGroupText : public engine::Cloneable<BestFitForGroupText>, public IAfterUpdateText {
public:
    std::vector<engine::Ref<ZtBitmapFont>> Texts;

    void UpdateSize();
    // After a text of the group changed: UpdateSize one tick later.
    void AfterUpdateText() override;

protected:
    // One tick after it starts, once its labels made their own first fit.
    void Start() override { AfterUpdateText(); }
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace baize::shell
