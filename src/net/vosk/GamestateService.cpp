/*
 * Routes incoming game-state messages to signals registered by message id. Inject has to run
 * before the connection opens, because HandleOnConnect reaches the handlers through the stored
 * injector and lets them register themselves.
 */
#include "net/vosk/GamestateService.h"

#include "engine/log/Log.h"

namespace baize::net {

void GamestateService::Inject(inject::Injector& injector) {
    VoskService::Inject(injector);
    // Gives an empty pointer unless a shared_ptr owns the injector; HandleOnConnect then skips
    // registration.
    Injector = injector.weak_from_this();
}

void GamestateService::AddMessageHandler(const std::string& messageId,
                                         std::shared_ptr<MessageSignal> handlingSignal) {
    messageHandlers[messageId] = std::move(handlingSignal);
}

void GamestateService::RemoveMessageHandler(const std::string& messageId) {
    messageHandlers.erase(messageId);
}

void GamestateService::HandleOnConnect(ISocialClient& sender, const ConnectionStatusArgs& args) {
    if (auto injector = Injector.lock()) {
        // Done before the base handling, so registrations exist when that code reacts to the
        // connection.
        for (auto& handler : injector->GetAllImplementing<IGamestateServiceHandler>()) {
            handler->InitHandlers(*this);
        }
    }
    VoskService::HandleOnConnect(sender, args);
}

void GamestateService::HandleOnLogicMessageRecived(ISocialClient& sender,
                                                   const LogicMsgArgs& args) {
    // The base gets every message, including those without an id or a registered signal.
    VoskService::HandleOnLogicMessageRecived(sender, args);
    if (!args.MessageId) {
        return;
    }
    auto it = messageHandlers.find(*args.MessageId);
    if (it == messageHandlers.end() || !it->second) {
        return;
    }
    auto signal = it->second;  // a command may replace the registration meanwhile
    signal->Dispatch(args.Data.value_or(""));
}

}  // namespace baize::net
