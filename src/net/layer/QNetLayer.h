/*
 * Holds the state of one transport connection: where to connect, the stream in use, and the queues
 * between socket and codec. Connect and Close control it, the runner's timers advance it, and
 * progress is reported to the dispatcher. The launcher and the dispatcher are kept by reference
 * and must outlive the layer.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/ICorutineLauncher.h"
#include "net/codec/QNetMsg.h"
#include "net/events/EventDispatcher.h"
#include "net/events/NetEvents.h"
#include "net/log/ILogger.h"
#include "net/stream/DataStream.h"
#include "net/stream/MessageQueue.h"

namespace baize::net {

// Turns a host and its ports into a live connection and moves frames both ways, polling every
// 0.05 s. Reports only through named events on the dispatcher it was given.
class QNetLayer : public ILoggerSource {
public:
    // Both polls use this period, so a frame queued for sending waits for the next BytesPoll tick.
    static constexpr double kPollInterval = 0.05;

    using StreamFactory = std::function<std::shared_ptr<DataStream>(
        const std::string& host, std::uint16_t port, ICorutineLauncher& runner)>;

    QNetLayer(std::shared_ptr<ILogger> logger, EventDispatcher& dispatcher,
              std::uint32_t socketConnectionTimeout, ICorutineLauncher& runner);
    ~QNetLayer() override;
    QNetLayer(const QNetLayer&) = delete;
    QNetLayer& operator=(const QNetLayer&) = delete;

    std::string ClassName() const override { return "QNetLayer"; }

    void SetHost(const std::string& host);
    void SetPort(std::uint16_t port);
    void SetPorts(std::vector<std::uint16_t> ports) { Ports = std::move(ports); }
    void SetSecured(bool secured) { Secured = secured; }
    void Connect();
    bool Connected() const;
    virtual void SendMessage(const std::vector<std::uint8_t>& bytes);
    void Close();
    // Appends one frame to the codec's input and announces it with a PARSE event; a null pointer
    // is ignored.
    void HandleMessage(const std::vector<std::uint8_t>* frame);

    QNetMsg& Msg() { return msg_; }
    // Tests replace the socket.
    void SetStreamFactory(StreamFactory factory) { factory_ = std::move(factory); }

    std::string Host;
    std::vector<std::uint16_t> Ports;
    // Dotted IPv4 address with the first octet in the lowest byte; stays 0 until SetHost is given
    // such an address.
    std::uint32_t HostRaw = 0;
    std::uint16_t PortRaw = 0;
    std::uint32_t SocketInactivityTimeout = 10000;
    bool Secured = false;
    std::uint32_t SocketConnectionTimeout;

protected:
    virtual void OnConnectionOpen();

private:
    void OnConnectionFailed(const std::string& text);
    bool ConnectStep(double dt);
    void BytesPoll();
    void MessagePoll();
    void FailFromPoll(const std::string& text);
    void OnInChunkReady(QNetMsgBase& msg);
    void OnOutChunkReady(QNetMsgBase& msg);

    std::shared_ptr<ILogger> logger_;
    EventDispatcher& dispatcher_;
    ICorutineLauncher& runner_;
    // Constructed from logger_, so it must stay declared after it.
    QNetMsg msg_;
    StreamFactory factory_;
    std::shared_ptr<DataStream> stream_;
    // Set once a stream has opened, and cleared by Close and by poll failures. Connected() asks
    // the stream instead of reading this flag.
    bool connected_ = false;
    // Set by Close and cleared by Connect; it makes the poll loops stop between frames.
    bool closed_ = false;
    MessageQueue queue_;
    std::deque<std::vector<std::uint8_t>> outgoing_;

    ICorutineLauncher::Handle connectTimer_;
    ICorutineLauncher::Handle connectRoutine_;
    ICorutineLauncher::Handle bytesPoll_;
    ICorutineLauncher::Handle messagePoll_;
    // Index of the next entry of Ports to try, already advanced past the one in progress.
    std::size_t portIndex_ = 0;
    bool streamConnecting_ = false;
    // Connect step of the current stream; it returns true while the stream is still connecting.
    ICorutineLauncher::Step streamStep_;
};

}  // namespace baize::net
