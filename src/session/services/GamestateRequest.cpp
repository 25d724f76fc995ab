/*
 * Hands a named message to the connection, or drops it with a warning when the handler is null;
 * the JSON overload prints its body and takes the same path.
 */
#include "session/services/GamestateRequest.h"

#include "engine/log/Log.h"
#include "net/json/JSON.h"
#include "net/vosk/IMessageHandler.h"

namespace baize::session {

void SendGamestateRequest(net::IMessageHandler* handler, const char* name,
                          const std::string& parameters) {
    if (handler == nullptr) {
        engine::Log::Warning(kRequestNotConnected);
        return;
    }
    handler->SendMessage(name, parameters);
}

void SendGamestateRequest(net::IMessageHandler* handler, const char* name, const net::JSON& body) {
    SendGamestateRequest(handler, name, body.Print(false));
}

}  // namespace baize::session
