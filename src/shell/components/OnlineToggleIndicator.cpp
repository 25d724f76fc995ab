/*
 * Switches the marker image and picks the text key that matches, with currentConnectionStatus
 * carrying the state from one to the other.
 */
#include "shell/components/OnlineToggleIndicator.h"

#include "engine/template/ReferenceMap.h"
#include "engine/ui/Image.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::shell {

void OnlineToggleIndicator::SetToggle(bool isOnline) {
    if (auto* image = onlineIndicatorImage.Get()) {
        image->Object().SetActive(isOnline);
        currentConnectionStatus = isOnline;
    }
    ShowState();
}

// Start calls this too, so the text first follows the field's initial value, while the marker
// image is left alone until SetToggle.
void OnlineToggleIndicator::ShowState() {
    if (auto* setter = onlineState.Get()) {
        setter->SetIDS(currentConnectionStatus ? kOnline : kOffline);
    }
}

void OnlineToggleIndicator::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(onlineIndicatorImage);
    map.Remap(onlineState);
}

}  // namespace baize::shell
