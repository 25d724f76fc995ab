/*
 * Passes the language named in the push to the change-language signal; a push without one is
 * logged and has no further effect.
 */
#include "session/handlers/OnChangeLanguageMessageCommand.h"

#include "core/signals/ParsedResultSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "session/GameDocument.h"
#include "session/handlers/ReplyDocument.h"

namespace baize::session {

void OnChangeLanguageMessageCommand::Inject(inject::Injector& injector) {
    ChangeLanguageSignal = injector.Get<core::ChangeLanguageSignal>();
}

void OnChangeLanguageMessageCommand::Execute() {
    std::string language;
    // Records that the field was present, so presence and not non-empty text decides the dispatch.
    bool named = false;
    try {
        const net::JSON push = ReadReplyObject(MessageParams);
        engine::Log::Info("ChangeLanguageFromServer: ", MessageParams);
        if (push.HasField("language")) {
            language = doc::TextField(push, "language", "");
            named = true;
        }
    } catch (const GameDocumentError& e) {
        engine::Log::Warning("OnChangeLanguageMessageCommand: ", e.what());
        return;
    }
    // Dispatching after the try keeps errors raised by listeners from being reported as a bad
    // message.
    if (named) {
        ChangeLanguageSignal->Dispatch(language);
    }
}

}  // namespace baize::session
