#pragma once

#include <memory>

#include "net/stream/DataStream.h"

namespace baize::net {

// TCP byte stream. Socket operations and completions run on the stream's own worker thread,
// which touches only the shared state (chunk queue under its lock, atomic flags, error text);
// everything else, callbacks included, runs on the main thread.
class SocketDataStream : public DataStream {
public:
    static constexpr std::size_t BufferSize = 1024;

    SocketDataStream(std::string hostName, std::uint16_t port, ICorutineLauncher& runner);
    ~SocketDataStream() override;

    std::optional<std::string> Error() const override;
    bool Connected() const override;
    ICorutineLauncher::Step Connect() override;
    void Close() override;
    void Send(const std::vector<std::uint8_t>& bytes) override;
    std::optional<std::vector<std::uint8_t>> Receive() override;

    std::uint16_t Port() const { return port_; }

    struct Shared;

private:
    void HandleMainThreadException(const std::string& text);
    bool ReceivePollStep();

    std::string host_;
    std::uint16_t port_;
    ICorutineLauncher& runner_;
    std::shared_ptr<Shared> shared_;
    ICorutineLauncher::Handle receivePoll_;
    bool receiveStarted_ = false;
};

}  // namespace baize::net
