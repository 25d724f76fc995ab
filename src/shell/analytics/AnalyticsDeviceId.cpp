/*
 * Draws 16 bytes with getrandom, spells them as hex and keeps the result in the preferences; Get
 * calls Make only when no id is stored.
 */
#include "shell/analytics/AnalyticsDeviceId.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"

namespace baize::shell {

std::string AnalyticsDeviceId::Make() {
    std::array<std::uint8_t, 16> bytes{};
    std::size_t got = 0;
    while (got < bytes.size()) {
        // getrandom may return fewer bytes than asked, so the loop asks for the rest; a signal
        // that arrives before any byte does (EINTR) only repeats the call.
        const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            engine::Log::Error("Analytics device id: no random bytes: ", std::strerror(errno));
            return {};
        }
        got += static_cast<std::size_t>(n);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // The high half comes first: byte 0x3f adds "3f".
        id += kHex[b >> 4];
        id += kHex[b & 0x0f];
    }
    return id;
}

std::string AnalyticsDeviceId::Get(engine::IPreferences& preferences) {
    std::string id = preferences.GetString(kPreferenceKey);
    if (!id.empty()) {
        return id;
    }
    id = Make();
    if (!id.empty()) {
        preferences.SetString(kPreferenceKey, id);
        preferences.Save();
    }
    return id;
}

}  // namespace baize::shell
