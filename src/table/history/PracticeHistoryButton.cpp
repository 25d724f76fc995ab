/*
 * Switches a button's interactivity and its decal's tint together, so the look matches the state.
 * RemapReferences passes both references through the map.
 */
#include "table/history/PracticeHistoryButton.h"

#include "engine/template/ReferenceMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace baize::table {

void PracticeHistoryButton::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(button);
    map.Remap(decal);
}

void PracticeHistoryButton::SetInteractable(bool value) {
    // Either part may be missing; the other is still updated.
    if (auto* b = button.Get()) {
        b->SetInteractable(value);
    }
    if (auto* image = decal.Get()) {
        image->SetColor(value ? enabledColor : disabledColor);
    }
}

bool PracticeHistoryButton::Interactable() const {
    const auto* b = button.Get();
    // Without a button the answer is false.
    return b && b->Interactable();
}

}  // namespace baize::table
