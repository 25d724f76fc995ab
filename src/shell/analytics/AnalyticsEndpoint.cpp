/*
 * Decides whether a collector address may receive records. IsAllowed takes the lower-cased host
 * from Host, refuses an empty one, then accepts https for any host and http only where
 * IsLoopbackHost agrees. The address is examined as text; no name is looked up.
 */
#include "shell/analytics/AnalyticsEndpoint.h"

#include "shell/analytics/AnalyticsEventHelper.h"

namespace baize::shell {
namespace {

// Only the text is lower-cased, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           AnalyticsEventHelper::ToLower(text.substr(0, prefix.size())) == prefix;
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1") {
        return true;
    }
    // 127.0.0.0/8 written as four decimal parts.
    if (host.substr(0, 4) != "127.") {
        return false;
    }
    int parts = 0;
    std::size_t start = 0;
    // The <= lets a trailing dot show up as an empty last part, which is refused; "127.1" ends
    // with two parts and fails the count.
    while (start <= host.size()) {
        const std::size_t dot = host.find('.', start);
        const std::string_view part = host.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // The order matters: std::stoi throws on an empty or non-digit part, and three digits
        // cannot overflow it.
        if (part.empty() || part.size() > 3 ||
            part.find_first_not_of("0123456789") != std::string_view::npos ||
            std::stoi(std::string(part)) > 255) {
            return false;
        }
        ++parts;
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    return parts == 4;
}

}  // namespace

std::string AnalyticsEndpoint::Host(std::string_view url) {
    std::size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeEnd = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeEnd = 7;
    } else {
        return {};
    }
    std::string_view authority = url.substr(schemeEnd);
    // Cutting off path, query and fragment first keeps an '@' or ':' inside them from being read
    // as part of the host.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // User information never names the host: "http://127.0.0.1@elsewhere/" goes elsewhere.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);
    }
    std::string_view host;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return {};
        }
        host = authority.substr(1, close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    return AnalyticsEventHelper::ToLower(host);
}

bool AnalyticsEndpoint::IsAllowed(std::string_view url) {
    const std::string host = Host(url);
    if (host.empty()) {
        return false;
    }
    return StartsWithNoCase(url, "https://") || IsLoopbackHost(host);
}

}  // namespace baize::shell
