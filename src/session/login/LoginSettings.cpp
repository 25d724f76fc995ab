/*
 * Builds the login settings in two layers, build constants first and then environment values that
 * pass validation, and publishes the result to process-wide helpers. The validators are pure
 * string checks, so a refused value leaves the earlier layer untouched. Building a settings object
 * changes nothing outside it; the address override and the log redaction start only with Apply.
 */
#include "session/login/LoginSettings.h"

#include <cstdlib>

#include "baize/BuildSettings.h"
#include "common/format/WebAddress.h"
#include "engine/log/Log.h"
#include "engine/log/Redactor.h"

namespace baize::session {

namespace {

// Compares text only and resolves no names. Shortened forms fail: "127.1" has the right prefix but
// gives two parts, not four.
bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    // A dotted quad in 127.0.0.0/8.
    if (host.substr(0, 4) != "127.") {
        return false;
    }
    int parts = 0;
    std::size_t start = 0;
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view part = host.substr(start, dot - start);
        // The order matters: by the time std::stoi runs, the part is one to three digits, so it
        // can neither throw nor overflow.
        if (part.empty() || part.size() > 3 ||
            part.find_first_not_of("0123456789") != std::string_view::npos ||
            std::stoi(std::string(part)) > 255) {
            return false;
        }
        ++parts;
        start = dot + 1;
    }
    return parts == 4;
}

}  // namespace

LoginSettings LoginSettings::FromBuild() {
    LoginSettings settings;
    settings.WebLoginUrl = build::kWebLoginUrl;
    settings.GuestSalt = build::kGuestSalt;
    settings.GoogleClientId = build::kGoogleClientId;
    return settings;
}

LoginSettings LoginSettings::FromEnvironment(
    const std::function<const char*(const char*)>& lookup) {
    LoginSettings settings = FromBuild();
    // An empty variable counts as unset, so it keeps the build setting without an error.
    if (const char* url = lookup(kWebLoginUrlVariable); url != nullptr && *url != '\0') {
        if (IsAllowedWebLoginUrl(url)) {
            settings.WebLoginUrl = url;
        } else {
            engine::Log::Error(kWebLoginUrlVariable,
                               " refused: it must be an https address (plain http only for a "
                               "loopback host) without a user, query or fragment; the build "
                               "setting stays");
        }
    }
    if (const char* salt = lookup(kGuestSaltVariable); salt != nullptr && *salt != '\0') {
        if (IsValidSalt(salt)) {
            settings.GuestSalt = salt;
        } else {
            engine::Log::Error(kGuestSaltVariable,
                               " refused: it must be 20 printable characters; the build "
                               "setting stays");
        }
    }
    return settings;
}

bool LoginSettings::IsAllowedWebLoginUrl(std::string_view url) {
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses spaces, control characters and everything outside ASCII, so the slicing below
        // works on plain visible characters.
        if (byte <= 0x20 || byte >= 0x7F || c == '?' || c == '#' || c == '@' || c == '\\') {
            return false;
        }
    }
    bool secure = false;
    std::string_view rest;
    if (url.substr(0, 8) == "https://") {
        secure = true;
        rest = url.substr(8);
    } else if (url.substr(0, 7) == "http://") {
        rest = url.substr(7);
    } else {
        return false;
    }
    const std::string_view authority = rest.substr(0, rest.find('/'));
    std::string_view host = authority;
    // A port: digits after the last colon outside an IPv6 literal.
    const std::size_t colon = authority.rfind(':');
    // A ']' after the last colon means that the colon belongs to an IPv6 literal. "[::1]"
    // therefore stays whole, "[::1]:80" loses ":80", and "localhost:8080" becomes "localhost".
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
        host = authority.substr(0, colon);
    }
    if (host.empty()) {
        return false;
    }
    return secure || IsLoopbackHost(host);
}

bool LoginSettings::IsValidSalt(std::string_view salt) {
    if (salt.size() != kSaltLength) {
        return false;
    }
    for (const char c : salt) {
        // Bytes above 0x7F are refused whether char is signed (they are negative) or unsigned
        // (they exceed 0x7E).
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

void LoginSettings::Apply() const {
    common::WebAddress::SetUrlOverride(WebLoginUrl);
    engine::Redactor::RegisterSecret(GuestSalt);
}

}  // namespace baize::session
