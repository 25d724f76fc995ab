#pragma once

#include <string>

namespace baize::engine {
class IPreferences;
}

namespace baize::shell {

// The device identifier of analytics records: 128 random bits from the system's random source,
// written as 32 lower-case hex digits, made once and kept in the preferences. It is unrelated
// to the machine's own id, so records cannot be joined with other programs' data.
class AnalyticsDeviceId {
public:
    static constexpr const char* kPreferenceKey = "AnalyticsDeviceID";

    // The stored id, or a new one that is stored and saved. Empty (and nothing stored) when the
    // random source fails.
    static std::string Get(engine::IPreferences& preferences);
    // A new id; empty when the random source fails.
    static std::string Make();
};

}  // namespace baize::shell
