#pragma once

#include "core/models/DailyBonusTypes.h"
#include "engine/scene/Ref.h"

namespace baize::rewards {

class DailyBonusScrollController;

// The phase of the daily-bonus screens and the ticket strip's scroller, shared by the ticket and
// suitcase screens. One for the application's life; the screens set both.
class DailyBonusAnimationModel {
public:
    DailyBonusAnimationState AnimationState = DailyBonusAnimationState::UNDEFINED;
    // The strip's scroller while it exists; empty once it is destroyed.
    engine::Ref<DailyBonusScrollController> ScrollController;
};

}  // namespace baize::rewards
