#pragma once

#include <memory>
#include <string_view>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::core {
class AndroidBackButtonStateModel;
class AppStateModel;
class AppTutorialModel;
class BackButtonPressedSignal;
class LogicConnectionStatusModel;
class ShowConcedeWindowSignal;
}  // namespace baize::core

namespace baize::shell {

class IApplicationQuit;
class ModalWindowConstructor;
class WindowManagerModel;

// The decision of the device's back key: ignored, the table's concede question, the quit
// question, or an ordinary back press (BackButtonPressedSignal). Writes one info line per press
// naming the outcome ("ignored", "concede", "quit dialog", "back pressed").
class AndroidBackButtonCommand : public inject::Command {
public:
    static constexpr const char* kQuitTitle = "IDS_QUESTION_EXIT_GAME";
    static constexpr const char* kCancel = "IDS_CANCEL";
    static constexpr const char* kOk = "IDS_OK";

    void Inject(inject::Injector& injector);

    std::shared_ptr<shell::WindowManagerModel> WindowManagerModel;
    std::shared_ptr<core::BackButtonPressedSignal> BackButtonPressedSignal;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::ShowConcedeWindowSignal> ShowConcedeWindowSignal;
    // Made by the loader; none before it.
    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;
    std::shared_ptr<core::LogicConnectionStatusModel> LogicConnectionStatusModel;
    std::shared_ptr<core::AppTutorialModel> AppTutorialModel;
    std::shared_ptr<core::AndroidBackButtonStateModel> AndroidBackButtonStateModel;
    std::shared_ptr<IApplicationQuit> ApplicationQuit;

    void Execute() override;

protected:
    // States in which a back press with no window open asks whether to quit.
    virtual bool IsInQuittingState() const;
    // The name the log line begins with.
    virtual std::string_view Name() const { return "AndroidBackButtonCommand"; }

private:
    bool NoWindow() const;
    bool ShouldBeIgnored() const;
    bool ShouldShowConcedeWindow() const;
    bool ShouldShowCloseAppWindow() const;
    void CreateCloseAppWindow();
};

// The bound variant: the game-mode choice asks whether to quit too.
class AndroidSnookerBackButtonCommand : public AndroidBackButtonCommand {
protected:
    bool IsInQuittingState() const override;
    std::string_view Name() const override { return "AndroidSnookerBackButtonCommand"; }
};

}  // namespace baize::shell
