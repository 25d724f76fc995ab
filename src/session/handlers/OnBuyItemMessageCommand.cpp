/*
 * Parses the reply only to detect a malformed one: the result is discarded, and a refused text is
 * logged in full.
 */
#include "session/handlers/OnBuyItemMessageCommand.h"

#include "engine/log/Log.h"
#include "session/GameDocument.h"
#include "session/handlers/ReplyDocument.h"

namespace baize::session {

void OnBuyItemMessageCommand::Execute() {
    try {
        ReadReplyObject(MessageParams);
    } catch (const GameDocumentError&) {
        engine::Log::Error("Parse OnBuyItemMessageCommand ", MessageParams);
    }
}

}  // namespace baize::session
