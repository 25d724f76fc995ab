/*
 * Sends the player's cue, trick and scratch-card requests and registers a signal for the answer to
 * each of them. Requests go out through the connection pointer that InitHandlers stores; before
 * that they are dropped with a warning. Inject must run first, since InitHandlers registers the
 * signals it fetched.
 */
#include "session/services/ItemService.h"

#include "core/models/ScratchModel.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "net/vosk/GamestateService.h"
#include "net/vosk/LogicMessage.h"
#include "session/services/GamestateRequest.h"

namespace baize::session {

using net::LogicMessage;

void ItemService::Inject(inject::Injector& injector) {
    OnSelectCue = injector.Get<core::OnSelectCueMessageSignal>();
    OnTrickUsed = injector.Get<core::OnTrickUsed>();
    OnGetScratchSignal = injector.Get<core::OnGetScratchSignal>();
    ScratchModel = injector.Get<core::ScratchModel>();
    OnScratchcardCharged = injector.Get<core::OnScratchcardChargedResponseSignal>();
    ScratchAwardedResponse = injector.Get<core::OnScratchcardAwardedResponseSignal>();
    // Held weakly, so that this service does not keep the injector alive.
    injector_ = injector.weak_from_this();
}

void ItemService::SelectCue(const std::string& id) {
    net::JSON body;
    body.AddField("cue_id", id);
    SendGamestateRequest(messageHandler, LogicMessage::SELECT_CUE, body);
}

void ItemService::UseTrick() {
    SendGamestateRequest(messageHandler, LogicMessage::USE_TRICK, std::string());
}

void ItemService::GetScratchCard() {
    // The prize table's version is read into this login's model.
    if (auto injector = injector_.lock()) {
        // Fetched anew for each request, because after another login the model taken at injection
        // is no longer the bound one. If the injector is gone, the model held so far is used.
        ScratchModel = injector->Get<core::ScratchModel>();
    }
    net::JSON body;
    // Without a model the version goes out as 0; a model whose Version is 3 sends 3.
    body.AddField("version", ScratchModel ? ScratchModel->Version : 0);
    SendGamestateRequest(messageHandler, LogicMessage::GET_SCRATCH_CARD, body);
}

void ItemService::RequestScratchcardCharged() {
    SendGamestateRequest(messageHandler, LogicMessage::SCRATCH_CARD_CHARGED, std::string());
}

void ItemService::RequestScratchcardAward() {
    SendGamestateRequest(messageHandler, LogicMessage::AWARD_SCRATCH_CARD_PRIZE, std::string());
}

void ItemService::InitHandlers(net::GamestateService& gamestateService) {
    messageHandler = &gamestateService;
    messageHandler->AddMessageHandler(LogicMessage::SELECT_CUE, OnSelectCue);
    messageHandler->AddMessageHandler(LogicMessage::USE_TRICK, OnTrickUsed);
    messageHandler->AddMessageHandler(LogicMessage::GET_SCRATCH_CARD, OnGetScratchSignal);
    messageHandler->AddMessageHandler(LogicMessage::AWARD_SCRATCH_CARD_PRIZE,
                                      ScratchAwardedResponse);
    messageHandler->AddMessageHandler(LogicMessage::SCRATCH_CARD_CHARGED, OnScratchcardCharged);
}

}  // namespace baize::session
