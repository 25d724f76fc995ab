/*
 * Sends the rematch request through the handler taken at injection; it has no parameters to fill
 * in, so the body is a fixed text.
 */
#include "session/services/RematchService.h"

#include "inject/Injector.h"
#include "net/vosk/IMessageHandler.h"
#include "net/vosk/LogicMessage.h"
#include "session/services/GamestateRequest.h"

namespace baize::session {

void RematchService::Inject(inject::Injector& injector) {
    MessageHandler = injector.Get<net::IMessageHandler>();
}

void RematchService::Rematch() {
    SendGamestateRequest(MessageHandler.get(), net::LogicMessage::REMATCH, kEmptyDocument);
}

}  // namespace baize::session
