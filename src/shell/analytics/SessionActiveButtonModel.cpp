/*
 * Keeps the name of the practice control used last and reports each change of it as an ongoing
 * training status.
 */
#include "shell/analytics/SessionActiveButtonModel.h"

#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/analytics/AnalyticsService.h"

namespace baize::shell {

void SessionActiveButtonModel::Inject(inject::Injector& injector) {
    AnalyticsEvents = injector.Get<shell::AnalyticsEvents>();
    AnalyticsService = injector.Get<shell::AnalyticsService>();
    Tweens = injector.Get<engine::TweenManager>();
}

void SessionActiveButtonModel::SetClickedButton(std::string value) {
    clickedButton = std::move(value);
    if (!clickedButton.empty()) {
        // The timer holds a weak reference, so a pending reset does not keep the model alive. The
        // model has to be owned by a shared_ptr, or the lock fails and the value stays.
        Tweens->DelayedCall(
            kResetDelay,
            [weak = weak_from_this()] {
                if (auto self = weak.lock()) {
                    // Clears the field directly, because SetClickedButton would send another event
                    // with an empty name.
                    self->clickedButton.clear();
                }
            },
            true);
    }
    try {
        AnalyticsService->SendEvent(
            AnalyticsEvents->PrepareTrainingStatusEvent(TrainingStatuses::Ongoing, clickedButton));
    } catch (const std::exception& e) {
        engine::Log::Error("SessionActiveButtonModel: nothing sent: ", e.what());
    }
}

}  // namespace baize::shell
