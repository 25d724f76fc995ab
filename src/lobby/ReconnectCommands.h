#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/event/Connection.h"
#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::engine {
class TweenManager;
}
namespace baize::core {
struct ReconnectToTableVO;
class AppStateModel;
class IPlayerService;
class LoadedPlayerProfileSignal;
class PlayerGamestateModel;
class PlayerProfileModel;
class TableConnectionModel;
class ConfigModel;
class AvatarCacheModel;
class ShowWaitingWindowSignal;
class ReconnectingToTableSignal;
class CloseTopWindowSignal;
class ShowReconnectWindowSignal;
class CloseAllWindowsSignal;
}  // namespace baize::core
namespace baize::shell {
class ModalWindowConstructor;
class SettingsModel;
class TooltipFactory;
}  // namespace baize::shell

namespace baize::lobby {

// Offers the return to a game still running on the server.
class TryReconnectToTableCommand : public inject::Command {
public:
    static constexpr const char* kDescription = "IDS_TRY_RETURN_TO_TABLE";

    std::shared_ptr<core::ReconnectingToTableSignal> ReconnectingToTableSignal;
    std::shared_ptr<core::CloseTopWindowSignal> CloseTopWindowSignal;
    std::shared_ptr<core::ShowReconnectWindowSignal> ShowReconnectWindowSignal;
    std::shared_ptr<core::ReconnectToTableVO> ReconnectToTableVO;

    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<core::ReconnectToTableVO>& vo) {
        ReconnectToTableVO = vo;
    }
    void Execute() override;
};

// The return's question (the rejoin's and the cup's): at once with auto-reconnect on, else a
// dialog whose OK starts the return and a tooltip about the setting.
class TryReconnectWindowCommand : public inject::Command {
public:
    static constexpr const char* kTitle = "IDS_CONNECTION_LOST";
    static constexpr const char* kTooltip = "IDS_TOOLTIP_SWITCH_AUTO_RECONNECT";
    static constexpr float kTooltipX = -295.0f;
    static constexpr float kTooltipY = -265.0f;

    std::shared_ptr<core::CloseAllWindowsSignal> CloseAllWindowsSignal;
    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;
    std::shared_ptr<shell::SettingsModel> SettingsModel;
    std::shared_ptr<shell::TooltipFactory> TooltipFactory;
    std::string DescriptionIDS;
    std::function<void()> StartReconnecting;

    void Inject(inject::Injector& injector);
    void SetPayload(const std::string& description, const std::function<void()>& start) {
        DescriptionIDS = description;
        StartReconnecting = start;
    }
    void Execute() override;
};

// The return itself: the waiting window, 2 s, the table model written from the rejoin data,
// the move to the table, and the opponent's profile when it comes (held open until then).
class ReconnectingToTableCommand : public inject::Command {
public:
    static constexpr const char* kWaiting = "IDS_CONNECTING_TO_TABLE";
    static constexpr float kDelay = 2.0f;

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::IPlayerService> PlayerService;
    std::shared_ptr<core::LoadedPlayerProfileSignal> LoadedPlayerProfileSignal;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::ConfigModel> ConfigModel;
    std::shared_ptr<core::AvatarCacheModel> AvatarCacheModel;
    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;
    std::shared_ptr<core::ShowWaitingWindowSignal> ShowWaitingWindowSignal;
    std::shared_ptr<engine::TweenManager> Tweens;
    std::shared_ptr<core::ReconnectToTableVO> ReconnectToTableVO;

    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<core::ReconnectToTableVO>& vo) {
        ReconnectToTableVO = vo;
    }
    void Execute() override;

private:
    void Reconnect();
    void OnProfile(const std::shared_ptr<core::PlayerProfileModel>& profile);

    engine::Connection profileLoaded_;
};

// The table could not be reached: the game has ended meanwhile.
class FailReconnectingToTableCommand : public inject::Command {
public:
    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

}  // namespace baize::lobby
