/*
 * Supplies the net tests with byte-level tools that work without a socket. Hex and Deflate prepare
 * input, FrameSink collects what a codec writes, and Decoder sends received bytes through the
 * frame queue and then the codec. Sink and decoder both register a callback on a codec object and
 * gather finished frames in a vector for the test to inspect.
 */
#pragma once

#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "net/codec/QNetMsgBase.h"
#include "net/stream/MessageQueue.h"

namespace baize::net::testing {

using Bytes = std::vector<std::uint8_t>;

// "14 00 00 00 01..." -> bytes; blanks and commas are ignored.
inline Bytes Hex(std::string_view text) {
    Bytes out;
    // Holds the high digit of a pair, or -1 when none is waiting. For "14" it becomes 1, and then
    // 1 * 16 + 4 gives 20.
    int nibble = -1;
    for (char c : text) {
        if (c == ' ' || c == ',' || c == '\n') {
            continue;
        }
        const int v = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        // Letters past f land above 15 ('g' gives 16) and most punctuation goes negative, so one
        // range check rejects both.
        if (v < 0 || v > 15) {
            throw std::invalid_argument("bad hex");
        }
        if (nibble < 0) {
            nibble = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(nibble * 16 + v));
            nibble = -1;
        }
    }
    return out;
}

inline Bytes Deflate(const Bytes& input, int level = Z_DEFAULT_COMPRESSION) {
    // Starts as the worst-case size, so the buffer cannot be too small. compress2 then overwrites
    // it with the real length, to which the result is trimmed.
    uLongf size = compressBound(static_cast<uLong>(input.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, input.data(), static_cast<uLong>(input.size()), level) !=
        Z_OK) {
        throw std::runtime_error("compress failed");
    }
    out.resize(size);
    return out;
}

// Captures every frame the codec finishes.
struct FrameSink {
    explicit FrameSink(QNetMsgBase& msg) : msg_(msg) {
        msg.AddOutChunkReady(this, [this](QNetMsgBase& m) {
            // The bytes must be copied before the chunk is reset. Without the reset, the next
            // frame would be appended to this one.
            frames.emplace_back(m.OutChunk().Data(), m.OutChunk().Data() + m.OutChunk().Length());
            m.OutChunk().SetLength(0);
            m.OutChunk().SetPosition(0);
        });
    }
    // The callback captures this, so it must be removed here, and the message object has to
    // outlive the sink.
    ~FrameSink() { msg_.RemoveOutChunkReady(this); }
    QNetMsgBase& msg_;
    std::vector<Bytes> frames;
};

// The receive path of a connection without the socket: frame queue, then codec.
struct Decoder {
    struct Frame {
        std::int32_t id;
        Bytes body;
    };

    Decoder() {
        msg.AddInChunkReady(this, [this](QNetMsgBase& m) {
            auto& in = m.InChunk();
            const auto length = static_cast<std::size_t>(m.RI());
            const std::int32_t id = m.RI();
            // The length counts its own four bytes and the id's four, so a length of 20 leaves a
            // body of 12.
            frames.push_back(Frame{id, in.ReadBytes(length - 8)});
        });
    }

    // Returns false once the stream is malformed.
    bool Feed(const std::uint8_t* data, std::size_t size) {
        queue.Enqueue(data, size);
        for (;;) {
            const auto state = queue.Readiness();
            if (state == FrameReadiness::Malformed) {
                return false;
            }
            // An incomplete frame is not an error: its bytes stay queued until a later call
            // supplies the rest.
            if (state == FrameReadiness::NotYet) {
                return true;
            }
            auto frame = queue.Dequeue();
            auto& in = msg.InChunk();
            // New data goes at the end of the chunk, then the read position is restored so that
            // parsing resumes where it stopped.
            const std::size_t keep = in.Position();
            in.SetPosition(in.Length());
            in.Write(frame->data(), 0, frame->size());
            in.SetPosition(keep);
            while (msg.Parse()) {
            }
        }
    }
    bool Feed(const Bytes& b) { return Feed(b.data(), b.size()); }

    QNetMsgBase msg;
    MessageQueue queue;
    std::vector<Frame> frames;
};

}  // namespace baize::net::testing

namespace baize::net::testing {
inline std::int32_t ReadIntAtForTest(const Bytes& b, std::size_t offset) {
    return ReadIntAt(b.data(), b.size(), offset);
}
}  // namespace baize::net::testing
