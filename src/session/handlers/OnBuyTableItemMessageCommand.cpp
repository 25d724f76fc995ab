/*
 * Parses the reply into a shared object and hands it whole to the player-info signal, unless it
 * has an "error" field.
 */
#include "session/handlers/OnBuyTableItemMessageCommand.h"

#include <exception>

#include "core/signals/ParsedResultSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "session/handlers/ReplyDocument.h"

namespace baize::session {

void OnBuyTableItemMessageCommand::Inject(inject::Injector& injector) {
    ParsePlayerInfoSignal = injector.Get<core::ParsePlayerInfoSignal>();
}

void OnBuyTableItemMessageCommand::Execute() {
    try {
        auto reply = ReadSharedReplyObject(MessageParams);
        if (!reply->HasField("error")) {
            // The dispatch runs inside the try, so an exception that leaves it is logged under the
            // same parse message.
            ParsePlayerInfoSignal->Dispatch(reply);
        }
    } catch (const std::exception&) {
        engine::Log::Error("Parse OnBuyTableItemMessageCommand ", MessageParams);
    }
}

}  // namespace baize::session
