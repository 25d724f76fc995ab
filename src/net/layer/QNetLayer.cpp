/*
 * Opens a socket stream to Host by trying Ports in order, then shuttles bytes between the stream
 * and the message codec. ConnectStep drives the attempt; once a stream is up, two polls start.
 * BytesPoll moves received chunks into queue_ and sends the frames waiting in outgoing_, while
 * MessagePoll takes complete frames out of queue_ and feeds them to msg_. Host and ports must be
 * set before the attempt runs, and both polls end themselves when the layer is closed or the
 * stream reports an error.
 */
#include "net/layer/QNetLayer.h"

#include <exception>
#include <regex>

#include "engine/log/Log.h"
#include "net/stream/SocketDataStream.h"

namespace baize::net {

namespace {

// Unsigned arithmetic wraps modulo 2^32 instead of failing, so "4294967297" gives 1. The caller
// must pass digits alone, which the regular expression in SetHost ensures.
std::uint32_t WrappingDecimal(const std::string& digits) {
    std::uint32_t v = 0;
    for (char c : digits) {
        v = v * 10u + static_cast<std::uint32_t>(c - '0');
    }
    return v;
}

}  // namespace

QNetLayer::QNetLayer(std::shared_ptr<ILogger> logger, EventDispatcher& dispatcher,
                     std::uint32_t socketConnectionTimeout, ICorutineLauncher& runner)
    : SocketConnectionTimeout(socketConnectionTimeout),
      logger_(std::move(logger)),
      dispatcher_(dispatcher),
      runner_(runner),
      msg_(logger_) {
    factory_ = [](const std::string& host, std::uint16_t port, ICorutineLauncher& r) {
        return std::make_shared<SocketDataStream>(host, port, r);
    };
}

// The timers, the routine and the codec callbacks capture this, so they are stopped or removed
// before the members they use go away.
QNetLayer::~QNetLayer() {
    connectTimer_.Stop();
    connectRoutine_.Stop();
    bytesPoll_.Stop();
    messagePoll_.Stop();
    msg_.RemoveInChunkReady(this);
    msg_.RemoveOutChunkReady(this);
    if (stream_) {
        // Discarded layers close quietly: nobody listens any more.
        stream_->OnError = nullptr;
        stream_->OnClose = nullptr;
        stream_->Close();
        runner_.Retire(stream_);
    }
}

void QNetLayer::SetHost(const std::string& host) {
    Host = host;
    static const std::regex dotted(R"((\d+)\.(\d+)\.(\d+)\.(\d+))");
    std::smatch m;
    if (std::regex_search(host, m, dotted)) {
        HostRaw = WrappingDecimal(m[1]) + (WrappingDecimal(m[2]) << 8) +
                  (WrappingDecimal(m[3]) << 16) + (WrappingDecimal(m[4]) << 24);
    }
}

void QNetLayer::SetPort(std::uint16_t port) {
    Ports = {port};
    PortRaw = port;
}

// Does nothing while connected_ is set. Otherwise bytes left from an earlier stream are dropped
// with the old queue, and the port list is walked again from its first entry.
void QNetLayer::Connect() {
    if (connected_) {
        return;
    }
    queue_ = MessageQueue();
    closed_ = false;
    connectTimer_ = runner_.After(0.0, [this] {
        portIndex_ = 0;
        streamConnecting_ = false;
        connectRoutine_ = runner_.Start([this](double dt) { return ConnectStep(dt); });
    });
}

bool QNetLayer::Connected() const {
    return stream_ && stream_->Connected();
}

void QNetLayer::SendMessage(const std::vector<std::uint8_t>& bytes) {
    if (stream_) {
        stream_->Send(bytes);
    }
}

// closed_ is set first, so a poll loop that is running when a listener calls Close sees it on its
// next check and stops.
void QNetLayer::Close() {
    closed_ = true;
    connectRoutine_.Stop();
    connectTimer_.Stop();
    if (stream_) {
        stream_->Close();
    }
    connected_ = false;
}

void QNetLayer::OnConnectionFailed(const std::string& text) {
    engine::Log::Warning("QNetLayer: ", text);
    LogTo(logger_, text, this);
    dispatcher_.Dispatch(NetLayerEvent{NetLayerEvent::ERROR_STATUS});
}

// Returns true while the runner should keep stepping and false when the attempt is over, either
// connected or out of ports. With two ports, a failure on the first loops round and starts the
// second within the same call.
bool QNetLayer::ConnectStep(double dt) {
    for (;;) {
        if (!streamConnecting_) {
            if (portIndex_ >= Ports.size()) {
                OnConnectionFailed("Cannot create connection");
                return false;
            }
            const std::uint16_t port = Ports[portIndex_++];
            LogTo(logger_, "Connect host:" + Host + " port:" + std::to_string(port), this);
            // The replaced stream loses its callbacks before it is handed to the runner, so a late
            // event from it cannot be reported as a failure of the new port.
            if (stream_) {
                stream_->OnError = nullptr;
                stream_->OnClose = nullptr;
                runner_.Retire(std::move(stream_));
            }
            try {
                stream_ = factory_(Host, port, runner_);
            } catch (const std::exception& e) {
                // streamConnecting_ is still false here, so the loop moves on to the next port.
                engine::Log::Error("Connection exception: ", e.what());
                LogTo(logger_, std::string("Connection exception: ") + e.what(), this);
                continue;
            }
            stream_->OnError = [this] { OnConnectionFailed("Data stream exception occured."); };
            stream_->OnClose = [this] {
                OnConnectionFailed("Connection closed.");
                dispatcher_.Dispatch(NetLayerEvent{NetLayerEvent::DESTROY});
            };
            // Removing before adding keeps a single registration for this layer when a second or
            // later port is tried.
            msg_.RemoveInChunkReady(this);
            msg_.RemoveOutChunkReady(this);
            msg_.AddInChunkReady(this, [this](QNetMsgBase& m) { OnInChunkReady(m); });
            msg_.AddOutChunkReady(this, [this](QNetMsgBase& m) { OnOutChunkReady(m); });
            msg_.Reset();
            streamStep_ = stream_->Connect();
            streamConnecting_ = true;
            if (streamStep_(0.0)) {
                return true;
            }
        } else if (streamStep_(dt)) {
            return true;
        }
        // The stream's step has finished, which means success or failure; Error tells which.
        streamConnecting_ = false;
        if (stream_->Error().has_value()) {
            stream_->Close();
            continue;
        }
        connected_ = true;
        OnConnectionOpen();
        return false;
    }
}

void QNetLayer::OnConnectionOpen() {
    bytesPoll_ = runner_.Every(
        kPollInterval, [this] { BytesPoll(); }, 0.0);
    messagePoll_ = runner_.Every(
        kPollInterval, [this] { MessagePoll(); }, 0.0);
    dispatcher_.Dispatch(NetLayerEvent{NetLayerEvent::INIT});
}

void QNetLayer::FailFromPoll(const std::string& text) {
    stream_->Close();
    connected_ = false;
    OnConnectionFailed(text);
}

// An exception is logged and the poll stays scheduled, so the next tick tries again. Receiving
// comes before sending, and a stream error ends the poll before either.
void QNetLayer::BytesPoll() {
    if (!stream_ || closed_) {
        bytesPoll_.Stop();
        return;
    }
    try {
        if (auto error = stream_->Error()) {
            bytesPoll_.Stop();
            FailFromPoll(*error);
            return;
        }
        while (auto chunk = stream_->Receive()) {
            queue_.Enqueue(*chunk);
        }
        while (!outgoing_.empty() && !closed_) {
            auto frame = std::move(outgoing_.front());
            outgoing_.pop_front();
            SendMessage(frame);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("QNetLayer: ", e.what());
    }
}

void QNetLayer::MessagePoll() {
    if (!stream_ || !connected_) {
        messagePoll_.Stop();
        return;
    }
    if (auto error = stream_->Error()) {
        messagePoll_.Stop();
        FailFromPoll(*error);
        return;
    }
    // Both flags are checked again after each frame, because handling a frame dispatches events
    // whose listeners may close the layer.
    while (connected_ && !closed_) {
        const FrameReadiness state = queue_.Readiness();
        if (state == FrameReadiness::NotYet) {
            return;
        }
        if (state == FrameReadiness::Malformed) {
            messagePoll_.Stop();
            FailFromPoll("Malformed frame length");
            return;
        }
        auto frame = queue_.Dequeue();
        try {
            HandleMessage(&*frame);
        } catch (const std::exception& e) {
            // The inactivity check ends this connection later.
            engine::Log::Error("QNetLayer: frame handling failed: ", e.what());
            messagePoll_.Stop();
            return;
        }
    }
}

void QNetLayer::HandleMessage(const std::vector<std::uint8_t>* frame) {
    if (frame == nullptr) {
        return;
    }
    // Appends the frame behind unread data and puts the read position back. With position 4 and
    // length 10 the frame is written from 10 on, and reading resumes at 4.
    auto& in = msg_.InChunk();
    const std::size_t keep = in.Position();
    in.SetPosition(in.Length());
    in.Write(*frame);
    in.SetPosition(keep);
    dispatcher_.Dispatch(NetLayerEvent{NetLayerEvent::PARSE});
}

void QNetLayer::OnInChunkReady(QNetMsgBase& msg) {
    dispatcher_.Dispatch(QNetMessageEvent{QNetMessageEvent::IN_CHUNK_READY, &msg});
}

void QNetLayer::OnOutChunkReady(QNetMsgBase& msg) {
    auto& out = msg.OutChunk();
    // The bytes are copied before the shared buffer is emptied, so the codec can build its next
    // message while this one waits for BytesPoll.
    outgoing_.emplace_back(out.Data(), out.Data() + out.Length());
    out.SetLength(0);
    out.SetPosition(0);
}

}  // namespace baize::net
