#pragma once

#include <memory>
#include <string_view>

#include "net/json/JSON.h"

namespace baize::session {

// A game message read as one JSON object; GameDocumentError when the text is refused as a
// whole or is not an object.
net::JSON ReadReplyObject(std::string_view text);
std::shared_ptr<net::JSON> ReadSharedReplyObject(std::string_view text);

}  // namespace baize::session
