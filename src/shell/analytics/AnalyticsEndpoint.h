#pragma once

#include <string>
#include <string_view>

// The analytics collector's address is a build setting; define it to point a build elsewhere.
#ifndef BAIZE_ANALYTICS_URL
#define BAIZE_ANALYTICS_URL "https://stats.baize.example/collect"
#endif

namespace baize::shell {

// Which collector addresses records may go to: https anywhere, plain http only to this machine
// (a loopback address or "localhost"), since the records would otherwise cross the network
// readable by anyone on the way.
class AnalyticsEndpoint {
public:
    static constexpr std::string_view kDefault = BAIZE_ANALYTICS_URL;

    static bool IsAllowed(std::string_view url);
    // The host of an http: or https: address (brackets of an IPv6 literal removed, lower-cased);
    // empty when the address has neither scheme or no host.
    static std::string Host(std::string_view url);
};

}  // namespace baize::shell
