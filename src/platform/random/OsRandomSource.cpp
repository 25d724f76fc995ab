/*
 * Fills a 32-bit value from getrandom, looping until all four bytes have arrived.
 */
#include "platform/random/OsRandomSource.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace baize::platform {

std::uint32_t OsRandomSource::NextUInt32() {
    std::uint32_t value = 0;
    auto* out = reinterpret_cast<unsigned char*>(&value);
    std::size_t filled = 0;
    while (filled < sizeof value) {
        const ssize_t n = getrandom(out + filled, sizeof value - filled, 0);
        if (n < 0) {
            // An interrupted call delivered nothing and is repeated for the same remaining bytes;
            // any other error throws, so a partly filled value is never returned.
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error(std::string("random source: ") + std::strerror(errno));
        }
        filled += static_cast<std::size_t>(n);
    }
    return value;
}

}  // namespace baize::platform
