#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::core {
class AppStateModel;
class AppTutorialModel;
class CupModel;
}  // namespace baize::core

namespace baize::shell {

class AnalyticsEvents;
class AnalyticsService;
class ModalWindowConstructor;

// One step back in the lobby flow, by the application state: the skip-tutorial question in the
// tutorial, the leave-cup question in a running cup, nothing where there is no way back, the
// GO_BACK transition elsewhere. A state without GO_BACK is logged and nothing changes.
class LobbyBackButtonActionCommand : public inject::Command {
public:
    static constexpr const char* kSkipTutorialTitle = "IDS_QUESTION_SKIP_TUTORIAL";
    static constexpr const char* kLeaveCupTitle = "IDS_CONFIRM_LEAVE_CUP";
    static constexpr const char* kCancel = "IDS_CANCEL";
    static constexpr const char* kOk = "IDS_OK";
    static constexpr const char* kNo = "IDS_NO";
    static constexpr const char* kYes = "IDS_YES";

    void Inject(inject::Injector& injector);

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::CupModel> CupModel;
    // Made by the loader; none before it.
    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;
    std::shared_ptr<core::AppTutorialModel> AppTutorialModel;
    std::shared_ptr<shell::AnalyticsEvents> AnalyticsEvents;
    std::shared_ptr<shell::AnalyticsService> AnalyticsService;

    void Execute() override;

    // GO_BACK when the current state has it; otherwise a warning naming the state.
    static void GoBack(core::AppStateModel& appState);

private:
    void CreateLeaveTutorialWindow();
    void CreateLeaveCupWindow();
};

}  // namespace baize::shell
