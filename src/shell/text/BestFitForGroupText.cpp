/*
 * Gives the labels of a group one shared maximum font size. Start and AfterUpdateText only
 * schedule the work; UpdateSize does it in two passes over the list.
 */
#include "shell/text/BestFitForGroupText.h"

#include <limits>

#include "engine/loop/Engine.h"
#include "engine/template/ReferenceMap.h"
#include "shell/text/ZtBitmapFont.h"

namespace baize::shell {

void BestFitForGroupText::UpdateSize() {
    // If no label is alive this value stays, but then the second loop has nothing to write it to.
    int size = std::numeric_limits<int>::max();
    for (const auto& ref : Texts) {
        if (auto* text = ref.Get(); text && text->BestFit() < size) {
            size = text->FontSize();
        }
    }
    // A separate pass, because the size is final only after the whole list has been seen.
    for (const auto& ref : Texts) {
        if (auto* text = ref.Get()) {
            text->maximumFontSize = size;
        }
    }
}

void BestFitForGroupText::AfterUpdateText() {
    engine::Ref<BestFitForGroupText> self(this);
    GetEngine()
        .Tweens()
        .DelayedCall(
            0.0f,
            [self] {
                if (auto* group = self.Get()) {
                    group->UpdateSize();
                }
            },
            true)
        .SetOwner(Watch());
}

void BestFitForGroupText::RemapReferences(const engine::ReferenceMap& map) {
    for (auto& ref : Texts) {
        map.Remap(ref);
    }
}

}  // namespace baize::shell
