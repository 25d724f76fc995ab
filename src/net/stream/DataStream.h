#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/ICorutineLauncher.h"

namespace baize::net {

// A byte stream to one host and port, used for one connection attempt.
class DataStream {
public:
    static constexpr double TIMEOUT = 4.0;  // seconds of frames for the connect

    virtual ~DataStream() = default;

    virtual std::optional<std::string> Error() const { return std::nullopt; }
    virtual bool Connected() const = 0;
    // The connect routine; the caller runs it once per frame until it returns false.
    virtual ICorutineLauncher::Step Connect() = 0;
    virtual void Close() = 0;
    virtual void Send(const std::vector<std::uint8_t>& bytes) = 0;
    // The oldest received chunk, or nothing.
    virtual std::optional<std::vector<std::uint8_t>> Receive() = 0;

    std::function<void()> OnError;
    std::function<void()> OnClose;
};

}  // namespace baize::net
