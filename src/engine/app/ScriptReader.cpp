/*
 * Drains a descriptor into a live script: poll with no wait, read, feed, and repeat until nothing
 * is ready, the input ends or the read limit is reached.
 */
#include "engine/app/ScriptReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace baize::engine {

void ScriptReader::Pump(InputScript& script, double now) {
    // A bound so that a writer that never stops cannot hold the frame.
    constexpr int kReadsPerFrame = 16;
    char buffer[65536];
    // At most 16 reads of 65536 bytes, 1 MiB a call; what is left waits in the descriptor for the
    // next call.
    for (int i = 0; i < kReadsPerFrame && !ended_; ++i) {
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, 0);
        if (ready < 0 && errno == EINTR) {
            return;
        }
        if (ready < 0 || (p.revents & POLLNVAL) != 0) {
            throw std::runtime_error(std::string("cannot read the input script: ") +
                                     (ready < 0 ? std::strerror(errno) : "not open"));
        }
        if (ready == 0) {
            return;
        }
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
                return;
            }
            throw std::runtime_error(std::string("cannot read the input script: ") +
                                     std::strerror(errno));
        }
        if (got == 0) {
            // Set before the call, so that even if EndOfInput throws, a later Pump neither reads
            // nor ends the script again.
            ended_ = true;
            script.EndOfInput(now);
            return;
        }
        script.Feed(std::string_view(buffer, static_cast<std::size_t>(got)), now);
    }
}

}  // namespace baize::engine
