/*
 * Passes the scroll view's configured sensitivity through ChangeScrollForMac once, at creation;
 * objects without a scroll view are unaffected.
 */
#include "common/ui/MacChangeScrollSensitive.h"

#include "common/format/BuildVersion.h"
#include "engine/ui/ScrollRect.h"

namespace baize::common {

void MacChangeScrollSensitive::OnCreate() {
    if (auto* scroll = GetComponent<engine::ScrollRect>()) {
        scroll->SetScrollSensitivity(ChangeScrollForMac::Scroll(scroll->ScrollSensitivity()));
    }
}

}  // namespace baize::common
