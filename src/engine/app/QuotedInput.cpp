/*
 * Copies a token into single quotes for an error text, measuring its length in characters rather
 * than bytes.
 */
#include "engine/app/QuotedInput.h"

namespace baize::engine {
namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string QuotedInput(std::string_view text) {
    std::string out = "'";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Only bytes that begin a character count, so the cut falls before the 81st, between UTF-8
        // sequences.
        if (!IsContinuationByte(c) && ++characters > kQuotedInputLimit) {
            out += "...";
            break;
        }
        if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    out += '\'';
    return out;
}

}  // namespace baize::engine
