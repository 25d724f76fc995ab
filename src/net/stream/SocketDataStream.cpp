/*
 * Runs one TCP connection on an asio worker thread and hands its results to code polled once per
 * frame. The Connect step posts resolving and connecting to the worker, then watches the connected
 * flag; once that is set, ReceivePollStep takes over and gets the first read going. Received bytes
 * wait in chunks until Receive takes them, and Send posts copies that queue in writes. Both
 * threads change the flags in Shared, so posted work tests them again when it runs. Closing an
 * established connection leaves closePending set, so the stream cannot be used for a second one.
 */
#include "net/stream/SocketDataStream.h"

#include <asio.hpp>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"

namespace baize::net {

using asio::ip::tcp;

// Posted handlers hold a plain pointer to this struct, valid because the stream's destructor joins
// the worker before releasing it. io is declared first and so destroyed last, after the socket and
// resolver that refer to it.
struct SocketDataStream::Shared {
    asio::io_context io;
    // Keeps io.run() from returning while nothing is queued, for example before Connect has been
    // stepped.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;

    // Worker thread only.
    std::unique_ptr<tcp::socket> socket;
    tcp::resolver resolver{io};
    std::array<std::uint8_t, BufferSize> buffer{};
    std::deque<std::vector<std::uint8_t>> writes;
    bool writing = false;

    // Shared with the main thread.
    std::mutex lock;
    std::deque<std::vector<std::uint8_t>> chunks;
    std::atomic<bool> hasClient{false};
    std::atomic<bool> connected{false};
    std::atomic<bool> closePending{false};
    std::atomic<bool> shutDown{false};
    std::atomic<bool> receiveDone{false};
    std::atomic<bool> errorPending{false};
    mutable std::mutex errorLock;
    std::optional<std::string> error;

    void SetError(std::string text) {
        std::lock_guard g(errorLock);
        error = std::move(text);
    }

    // A failure on the worker thread: record, log, drop the socket; OnError follows on the main
    // thread.
    void Fail(const std::string& text) {
        SetError(text);
        engine::Log::Error("SocketDataStream: ", text);
        if (socket) {
            asio::error_code ignored;
            socket->close(ignored);
            if (ignored) {
                SetError("asio.system_error: " + ignored.message());
                engine::Log::Error("SocketDataStream: ", ignored.message());
            }
            socket.reset();
        }
        hasClient = false;
        errorPending = true;
    }

    // One read is outstanding at a time because every read fills the same buffer: a completion
    // starts the next, and ReceivePollStep starts one only at first or after receiveDone.
    // Receiving 2500 bytes takes at least three reads, since each yields at most 1024.
    void StartReceive() {
        if (!socket || !hasClient || closePending) {
            return;
        }
        socket->async_read_some(asio::buffer(buffer), [this](asio::error_code ec, std::size_t n) {
            // Closing the socket makes a pending read complete with an error; these tests keep
            // that expected error away from Fail.
            if (!socket || !hasClient || closePending) {
                return;
            }
            if (ec == asio::error::eof || (!ec && n == 0)) {
                receiveDone = true;  // the server closed its side; not an error by itself
                return;
            }
            if (ec) {
                Fail("asio.system_error: " + ec.message() + " (receive)");
                return;
            }
            {
                std::lock_guard g(lock);
                chunks.emplace_back(buffer.begin(),
                                    buffer.begin() + static_cast<std::ptrdiff_t>(n));
            }
            StartReceive();
        });
    }

    // Writes are chained because overlapping async_write operations on one socket could mix their
    // bytes. With A, B and C queued, the writing flag holds back B and C while A is sent; A's
    // completion pops it and starts B. Callers must have checked that socket is set.
    void StartWrite() {
        if (writing || writes.empty()) {
            return;
        }
        writing = true;
        // The buffer refers to the front element without copying it; later push_back calls on a
        // deque leave that reference valid.
        asio::async_write(*socket, asio::buffer(writes.front()),
                          [this](asio::error_code ec, std::size_t) {
                              writing = false;
                              if (!socket || !hasClient || !connected || shutDown || closePending) {
                                  writes.clear();
                                  return;
                              }
                              if (ec) {
                                  writes.clear();
                                  Fail("asio.system_error: " + ec.message() + " (send)");
                                  return;
                              }
                              writes.pop_front();
                              StartWrite();
                          });
    }
};

SocketDataStream::SocketDataStream(std::string hostName, std::uint16_t port,
                                   ICorutineLauncher& runner)
    : host_(std::move(hostName)),
      port_(port),
      runner_(runner),
      shared_(std::make_shared<Shared>()) {
    Shared* s = shared_.get();
    s->thread = std::thread([s] { s->io.run(); });
}

SocketDataStream::~SocketDataStream() {
    // The poll step uses this object, so it is stopped before the worker and the shared state go.
    receivePoll_.Stop();
    // Handlers are dropped unrun; the socket is closed when the shared state goes.
    shared_->work.reset();
    shared_->io.stop();
    if (shared_->thread.joinable()) {
        shared_->thread.join();
    }
}

std::optional<std::string> SocketDataStream::Error() const {
    std::lock_guard g(shared_->errorLock);
    return shared_->error;
}

bool SocketDataStream::Connected() const {
    return shared_->connected;
}

void SocketDataStream::HandleMainThreadException(const std::string& text) {
    shared_->SetError(text);
    engine::Log::Error("SocketDataStream: ", text);
    Shared* s = shared_.get();
    // The socket belongs to the worker, so closing it is posted there. hasClient is cleared
    // without waiting for that, and handlers that see it cleared end quietly.
    asio::post(s->io, [s] {
        if (s->socket) {
            asio::error_code ignored;
            s->socket->close(ignored);
            s->socket.reset();
        }
    });
    s->hasClient = false;
    if (OnError) {
        OnError();
    }
}

ICorutineLauncher::Step SocketDataStream::Connect() {
    // Held by pointer so that copies of the returned step share one start flag and one time
    // budget.
    auto started = std::make_shared<bool>(false);
    auto timeLeft = std::make_shared<double>(TIMEOUT);
    return [this, started, timeLeft](double dt) {
        Shared* s = shared_.get();
        if (!*started) {
            *started = true;
            try {
                s->hasClient = true;
                const std::string host = host_;
                const std::string service = std::to_string(port_);
                asio::post(s->io, [s, host, service] {
                    s->socket = std::make_unique<tcp::socket>(s->io);
                    s->socket->open(tcp::v4());
                    s->resolver.async_resolve(
                        tcp::v4(), host, service,
                        [s](asio::error_code ec, tcp::resolver::results_type results) {
                            if (ec || !s->socket || !s->hasClient) {
                                return;  // a failed connect ends as the time-out
                            }
                            asio::async_connect(
                                *s->socket, results,
                                [s](asio::error_code cec, const tcp::endpoint&) {
                                    if (cec || !s->socket || !s->hasClient) {
                                        return;
                                    }
                                    asio::error_code ignored;
                                    s->socket->set_option(asio::socket_base::linger(true, 10),
                                                          ignored);
                                    // Frames are written whole; waiting for
                                    // delayed acknowledgements only adds lag.
                                    s->socket->set_option(tcp::no_delay(true), ignored);
                                    s->connected = true;
                                });
                        });
                });
            } catch (const std::exception& e) {
                HandleMainThreadException(std::string("std::exception: ") + e.what());
                return false;
            }
        } else {
            *timeLeft -= dt;
            // The starting call spends no time: with frames of 0.5 seconds the time-out comes on
            // the ninth call, after eight subtractions from 4.0. It records an error but leaves
            // the pending connect to Close or the destructor.
            if (*timeLeft <= 0.0) {
                s->SetError("Timeout on port " + std::to_string(port_));
                return false;
            }
        }
        if (s->connected || Error().has_value()) {
            receiveStarted_ = false;
            receivePoll_ = runner_.Start([this](double) { return ReceivePollStep(); });
            return false;
        }
        return true;
    };
}

bool SocketDataStream::ReceivePollStep() {
    Shared* s = shared_.get();
    // Tested before hasClient because Fail clears that flag too; the other order would end the
    // poll without calling OnError. The exchange keeps one failure from being reported on every
    // frame.
    if (s->errorPending.exchange(false) && OnError) {
        OnError();
    }
    if (!s->hasClient || s->closePending) {
        return false;
    }
    // End of stream leaves no read pending, so receiveDone makes the next frame post another one.
    if (!receiveStarted_ || s->receiveDone) {
        receiveStarted_ = true;
        s->receiveDone = false;
        asio::post(s->io, [s] { s->StartReceive(); });
    }
    return true;
}

void SocketDataStream::Send(const std::vector<std::uint8_t>& bytes) {
    Shared* s = shared_.get();
    // Bytes sent before the connection is up are dropped, not queued. The worker repeats the
    // tests, since Close or Fail may come in between.
    if (!s->hasClient || s->closePending || s->shutDown || !s->connected || bytes.empty()) {
        return;
    }
    asio::post(s->io, [s, bytes] {
        if (!s->socket || !s->hasClient || s->closePending || s->shutDown || !s->connected) {
            return;
        }
        s->writes.push_back(bytes);
        s->StartWrite();
    });
}

// Chunks come out in arrival order, but their boundaries follow the reads, not the sender's
// messages.
std::optional<std::vector<std::uint8_t>> SocketDataStream::Receive() {
    std::lock_guard g(shared_->lock);
    if (shared_->chunks.empty()) {
        return std::nullopt;
    }
    auto chunk = std::move(shared_->chunks.front());
    shared_->chunks.pop_front();
    return chunk;
}

// A pending connect is abandoned without OnClose. For a live connection the teardown is posted and
// OnClose runs without waiting for it. With no client, as on a repeated call, the poll is stopped
// and OnClose runs again, so the callback has to cope with more than one call.
void SocketDataStream::Close() {
    Shared* s = shared_.get();
    if (s->hasClient && !s->closePending) {
        if (!s->connected) {
            // Connect still pending or failed: abandon it quietly.
            s->hasClient = false;
            asio::post(s->io, [s] {
                s->resolver.cancel();
                if (s->socket) {
                    asio::error_code ignored;
                    s->socket->set_option(asio::socket_base::linger(false, 0), ignored);
                    s->socket->close(ignored);
                    s->socket.reset();
                }
            });
            return;
        }
        s->closePending = true;
        s->shutDown = true;
        s->hasClient = false;
        s->connected = false;
        asio::post(s->io, [s] {
            if (s->socket) {
                asio::error_code ignored;
                // Linger was switched on after connecting; switching it off keeps close from
                // waiting for unsent data on the worker, which the destructor joins.
                s->socket->set_option(asio::socket_base::linger(false, 0), ignored);
                s->socket->shutdown(tcp::socket::shutdown_both, ignored);
                s->socket->close(ignored);
                s->socket.reset();
            }
            s->writes.clear();
        });
    }
    receivePoll_.Stop();
    if (OnClose) {
        OnClose();
    }
}

}  // namespace baize::net
