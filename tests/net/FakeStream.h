/*
 * Stands in for a network connection: all observable state lives in a shared Script, so a test can
 * queue input, set errors and read what was sent even after the stream is gone. Receive hands out
 * one queued chunk per call, connected or not, while Send drops bytes unless connected.
 */
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/stream/DataStream.h"

namespace baize::net::testing {

// A scripted byte stream: connects after a number of frames (or never), hands out queued
// chunks and records what is sent.
class FakeStream : public DataStream {
public:
    struct Script {
        int framesToConnect = 1;  // < 0: never connects
        std::deque<std::vector<std::uint8_t>> incoming;
        std::vector<std::vector<std::uint8_t>> sent;
        int closes = 0;
        std::optional<std::string> error;
        bool connected = false;
    };

    FakeStream(std::shared_ptr<Script> script, std::uint16_t port)
        : s_(std::move(script)), port_(port) {}

    std::optional<std::string> Error() const override { return s_->error; }
    bool Connected() const override { return s_->connected; }
    // The first call starts the count and charges no time. With framesToConnect 1 the second call
    // connects and returns false, which ends the routine. The time-out is checked before
    // connecting, and the step captures this, so the stream must outlive it.
    ICorutineLauncher::Step Connect() override {
        auto left = std::make_shared<double>(TIMEOUT);
        auto frames = std::make_shared<int>(0);
        return [this, left, frames](double dt) {
            if (*frames > 0) {
                *left -= dt;
                if (*left <= 0) {
                    s_->error = "Timeout on port " + std::to_string(port_);
                    return false;
                }
            }
            if (s_->framesToConnect >= 0 && *frames >= s_->framesToConnect) {
                s_->connected = true;
            }
            ++*frames;
            return !(s_->connected || s_->error);
        };
    }
    void Close() override {
        const bool wasConnected = s_->connected;
        s_->connected = false;
        ++s_->closes;
        // The first Close of a stream that never connected stays silent; later ones call OnClose.
        // The closes count belongs to the Script, so streams sharing one share it.
        if (wasConnected || s_->closes > 1) {
            if (OnClose) {
                OnClose();
            }
        }
    }
    void Send(const std::vector<std::uint8_t>& bytes) override {
        if (s_->connected) {
            s_->sent.push_back(bytes);
        }
    }
    std::optional<std::vector<std::uint8_t>> Receive() override {
        if (s_->incoming.empty()) {
            return std::nullopt;
        }
        auto c = std::move(s_->incoming.front());
        s_->incoming.pop_front();
        return c;
    }

private:
    std::shared_ptr<Script> s_;
    std::uint16_t port_;
};

}  // namespace baize::net::testing
