#pragma once

#include <memory>

#include "core/signals/AnalyticsSignals.h"
#include "shell/analytics/AnalyticsCommand.h"

namespace baize::core {
class AppStateModel;
class ConfigModel;
class TableConnectionModel;
}  // namespace baize::core

namespace baize::shell {

// "tournament_status" with the cup stake's displayed cost, the round reached (eliminated or won)
// and the displayed prize of a won final. Only while a current game is set.
class TournamentProgressCommand : public AnalyticsCommand {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(core::TournamentProgress progress) { Progress = progress; }
    void Execute() override;

    core::TournamentProgress Progress = core::TournamentProgress::Signed_In;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::ConfigModel> ConfigModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
};

}  // namespace baize::shell
