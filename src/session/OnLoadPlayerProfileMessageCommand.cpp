/*
 * Turns the reply text into one JSON document and routes it by its top-level "user_id" field to
 * one of two signals. Text that does not parse is logged and dispatches nothing, so listeners
 * receive only parsed documents.
 */
#include "session/OnLoadPlayerProfileMessageCommand.h"

#include "core/signals/ParsedResultSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"

namespace baize::session {

void OnLoadPlayerProfileMessageCommand::Inject(inject::Injector& injector) {
    ParsePlayerInfoSignal = injector.Get<core::ParsePlayerInfoSignal>();
    ParsePlayerProfileSignal = injector.Get<core::ParsePlayerProfileSignal>();
}

void OnLoadPlayerProfileMessageCommand::Execute() {
    auto json = std::make_shared<net::JSON>();
    if (!json->Parse(MessageParams)) {
        engine::Log::Error("OnLoadPlayerProfileMessageCommand: the reply cannot be read");
        return;
    }
    if (json->HasField("user_id")) {
        ParsePlayerProfileSignal->Dispatch(json);
    } else {
        ParsePlayerInfoSignal->Dispatch(json);
    }
}

}  // namespace baize::session
