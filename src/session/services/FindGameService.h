#pragma once

#include <memory>
#include <string>

#include "core/services/IFindGameService.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/ServerReplySignals.h"

namespace baize::inject {
class Injector;
}
namespace baize::net {
class IMessageHandler;
}
namespace baize::core {
class AppStateModel;
class PlayerGamestateModel;
}  // namespace baize::core

namespace baize::session {

// The matchmaking requests of one lobby context. At its first injection it registers the
// matchmaking replies; when the lobby closes, "find_game" is unregistered so that a late answer
// is dropped, while "game_ended" and "game_cancelled" stay (their commands are the root's).
class FindGameService : public core::IFindGameService {
public:
    void Inject(inject::Injector& injector);
    void PostConstruct();

    void FindGame(const std::string& gameId) override;
    void FindGameExit() override;

    void InitHandlers();
    void OnClose();

    std::shared_ptr<core::OnFindGameMessageSignal> OnFindGame;
    std::shared_ptr<core::OnGameCanceledMessageSignal> OnGameCancelledSignal;
    std::shared_ptr<core::LobbyCloseSignal> OnLobbyCloseSignal;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<net::IMessageHandler> MessageHandler;
    std::shared_ptr<core::OnGameEndedSignal> OnGameEnded;
    std::shared_ptr<core::AppStateModel> AppStateModel;

private:
    bool initialized_ = false;
};

}  // namespace baize::session
