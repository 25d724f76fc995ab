/*
 * Parses message text and insists on an object at the top level, so valid JSON such as [1] also
 * throws.
 */
#include "session/handlers/ReplyDocument.h"

#include "session/GameDocument.h"

namespace baize::session {

net::JSON ReadReplyObject(std::string_view text) {
    net::JSON json;
    if (!json.Parse(text) || json.type != net::JSON::Type::OBJECT) {
        throw GameDocumentError("the message is not a JSON object");
    }
    return json;
}

std::shared_ptr<net::JSON> ReadSharedReplyObject(std::string_view text) {
    // A GameDocumentError from the inner call passes through to the caller.
    return std::make_shared<net::JSON>(ReadReplyObject(text));
}

}  // namespace baize::session
