#pragma once

#include <string>
#include <string_view>

namespace baize::shell {

// The collector's form encoding of a record's text (UTF-8 bytes): letters, digits and
// ( ) * - . _ ~ are kept, a space becomes +, every other byte is % and two lower-case hex
// digits. Not the engine's FormEncode, which writes upper-case hex and keeps fewer characters.
class AnalyticsFormEncoding {
public:
    static std::string Encode(std::string_view text);
    // The request body of one record: "data=" and the encoded text.
    static std::string Body(std::string_view recordText);
};

}  // namespace baize::shell
