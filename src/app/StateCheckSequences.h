#pragma once

#include "core/signals/LoginSignals.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/state/ChangeStateSignal.h"
#include "inject/ICommandBinder.h"
#include "lobby/PostLoginCommands.h"
#include "lobby/StateChangeChecks.h"
#include "rewards/WarmupBonusCommands.h"
#include "shell/analytics/TrainingModeCommand.h"
#include "shell/flow/OnConnectingToTableCommand.h"
#include "shell/guest/CheckShouldShowConvertGuestWindowCommand.h"
#include "shell/rate/CheckRateAppCommand.h"

namespace baize::app {

// The checks after the login and after every change of state, each in one sequence in its
// order, with the commands of the shell, the session's guest conversion and the lobby. The
// folders bound their own members first; those bindings are replaced here, so this binder runs
// after theirs.
inline void BindStateCheckSequences(inject::ICommandBinder& commands) {
    commands.Unbind<core::LoginFlowFinishedSignal>();
    commands.Bind<core::LoginFlowFinishedSignal>()
        .To<lobby::OnLoginFlowFinishedCommand>()
        .To<lobby::CheckMigrationBonusCommand>()
        .To<lobby::CheckWarmupBonusCommand>()
        .InSequence();
    commands.Unbind<core::ChangeStateSignal>();
    commands.Bind<core::ChangeStateSignal>()
        .To<lobby::SetMatchTypeCommand>()
        .To<shell::TrainingModeCommand>()
        .To<shell::OnConnectingToTableCommand>()
        .To<lobby::CheckWarmupBonusCommand>()
        .To<shell::CheckShouldShowConvertGuestWindowCommand>()
        .To<lobby::TryShowingCongratulationsWindowCommand>()
        .To<lobby::CheckPendingAchievementsCommand>()
        .To<lobby::CheckFirstTimeLobbySeenCommand>()
        .To<shell::CheckRateAppCommand>()
        .InSequence();
    commands.Unbind<core::WarmupBonusCollectedSignal>();
    commands.Bind<core::WarmupBonusCollectedSignal>()
        .To<rewards::WarmupBonusCollectedCommand>()
        .To<lobby::CheckFirstTimeLobbySeenCommand>()
        .InSequence();
    commands.Unbind<core::ProgressiveBonusCollectedSignal>();
    commands.Bind<core::ProgressiveBonusCollectedSignal>()
        .To<lobby::CheckFirstTimeLobbySeenCommand>()
        .InSequence();
}

}  // namespace baize::app
