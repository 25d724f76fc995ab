#pragma once

#include <string>
#include <string_view>

namespace baize::engine {

// Keeps session ids, tickets and tokens out of log lines.
//
// Two layers: values registered as secrets (a session id once it is known) are masked wherever
// they appear, and the values of sensitive parameters ("sid=...", "\"ticket\":\"...\"",
// "token: ...") are masked by name whatever their value. Log runs every line through Redact().
class Redactor {
public:
    static constexpr std::string_view kMask = "***";

    // Masks this exact value from now on. Values shorter than 4 characters are ignored:
    // masking them would shred ordinary text.
    static void RegisterSecret(std::string_view value);
    static void ForgetSecret(std::string_view value);
    static void ForgetAllSecrets();

    // True for parameter names that carry credentials (case-insensitive: contains "sid",
    // "ticket", "token", "password", "secret", "session", "signature").
    static bool IsSensitiveName(std::string_view name);

    // Masks registered secrets and the values of sensitive parameters in `text`.
    static std::string Redact(std::string_view text);

    // Connection parameters for a log line: "host:port group=..." with the session id masked.
    static std::string DescribeConnection(std::string_view host, int port, std::string_view group);
};

}  // namespace baize::engine
