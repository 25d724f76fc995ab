#pragma once

#include <string>
#include <string_view>

namespace baize::session {

// Resolves the escape sequences of a friend's name as a regular-expression unescape does:
// \a \b \e \f \n \r \t \v, \xHH, \uHHHH (a surrogate pair of two becomes one character), up to
// three octal digits, \cX (a control character); a backslash before any other character yields
// that character. The result is UTF-8. A malformed or truncated escape (too few hex digits,
// \c without a letter, a backslash at the end) stays as it stands, and nothing is read past the
// end; a lone surrogate becomes U+FFFD.
std::string RegexUnescape(std::string_view text);

}  // namespace baize::session
