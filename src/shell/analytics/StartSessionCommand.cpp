#include "shell/analytics/StartSessionCommand.h"

#include <utility>

#include "core/models/PlayerGamestateModel.h"
#include "core/models/ShowedSpecialOffersModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEvents.h"

namespace baize::shell {

void StartSessionCommand::Inject(inject::Injector& injector) {
    AnalyticsCommand::Inject(injector);
    ShowedSpecialOffersModel = injector.Get<core::ShowedSpecialOffersModel>();
    PlayerInfoUpdatedSignal = injector.Get<core::PlayerInfoUpdatedSignal>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
}

void StartSessionCommand::Execute() {
    ShowedSpecialOffersModel->Promotions.clear();
    auto self = std::static_pointer_cast<StartSessionCommand>(shared_from_this());
    // The listener keeps the command until the signal fires or goes; the command lets go of the
    // signal so the two do not keep each other forever.
    const auto signal = std::move(PlayerInfoUpdatedSignal);
    signal->AddOnce([self] { self->SendSessionEvents(); }).Release();
}

void StartSessionCommand::SendSessionEvents() {
    Send(AnalyticsEvents->PreparePlayerEnteredEvent(*PlayerGamestateModel));
    Send(AnalyticsEvents->PrepareDebugInfoEvent());
}

}  // namespace baize::shell
