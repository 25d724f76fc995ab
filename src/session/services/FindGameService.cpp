/*
 * Starts and ends the search for a game by sending requests over the game-state connection, and
 * binds the message names of the answers to injected signals. Neither request returns a result:
 * the outcome arrives later by way of those signals. Inject has to run before PostConstruct,
 * because the registration reads the signals and the handler that injection fills in.
 */
#include "session/services/FindGameService.h"

#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/state/AppStateModel.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "net/vosk/IMessageHandler.h"
#include "net/vosk/LogicMessage.h"
#include "session/services/GamestateRequest.h"

namespace baize::session {

using net::LogicMessage;

namespace {

void RemoveFindGame(net::IMessageHandler& handler) {
    handler.RemoveMessageHandler(LogicMessage::FIND_GAME);
}

}  // namespace

void FindGameService::Inject(inject::Injector& injector) {
    OnFindGame = injector.Get<core::OnFindGameMessageSignal>();
    OnGameCancelledSignal = injector.Get<core::OnGameCanceledMessageSignal>();
    OnLobbyCloseSignal = injector.Get<core::LobbyCloseSignal>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    MessageHandler = injector.Get<net::IMessageHandler>();
    OnGameEnded = injector.Get<core::OnGameEndedSignal>();
    AppStateModel = injector.Get<core::AppStateModel>();
}

// The flag lets a repeated call pass without effect, so the handlers and the one-shot close
// listener are set up once for this instance.
void FindGameService::PostConstruct() {
    if (!initialized_) {
        initialized_ = true;
        InitHandlers();
    }
}

void FindGameService::InitHandlers() {
    MessageHandler->AddMessageHandler(LogicMessage::FIND_GAME, OnFindGame);
    MessageHandler->AddMessageHandler(LogicMessage::GAME_ENDED, OnGameEnded);
    MessageHandler->AddMessageHandler(LogicMessage::GAME_CANCELED, OnGameCancelledSignal);
    // Holds the connection rather than this service, which ends with the lobby context and may
    // be gone by the time the close is announced.
    OnLobbyCloseSignal->AddOnce([handler = MessageHandler] { RemoveFindGame(*handler); }).Release();
}

void FindGameService::OnClose() {
    RemoveFindGame(*MessageHandler);
}

// The table id is the current stake, read from the application state at the moment of sending
// rather than passed in. Social fields the player lacks go out as empty strings, so the body has
// the same six keys for every player.
void FindGameService::FindGame(const std::string& gameId) {
    const auto& own = PlayerGamestateModel->PlayerSocialModel();
    net::JSON body;
    body.AddField("game_id", gameId);
    body.AddField("table_id", AppStateModel->CurrentStake());
    body.AddField("img_url", own.AvatarURL.value_or(""));
    body.AddField("user_name", own.Nickname.value_or(""));
    body.AddField("country", own.Country.value_or(""));
    body.AddField("keep_alive", true);
    SendGamestateRequest(MessageHandler.get(), LogicMessage::FIND_GAME, body);
}

void FindGameService::FindGameExit() {
    SendGamestateRequest(MessageHandler.get(), LogicMessage::FIND_GAME_EXIT, std::string());
}

}  // namespace baize::session
