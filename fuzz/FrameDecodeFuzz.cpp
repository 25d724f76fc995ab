// libFuzzer entry for the receiving side of the protocol: a byte stream, cut into chunks as a
// socket delivers it, goes through the frame queue, the cipher and the codec; each frame is read
// as the message layer reads it, compressed frames inflated first. Damage must end as a frame
// format error, never as a read outside a frame.
//
// Input: one byte of settings (cipher, chunk size), then the stream.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "net/codec/NetCrypt.h"
#include "net/codec/NetRecords.h"
#include "net/codec/QNetMsg.h"
#include "net/stream/MessageQueue.h"

namespace {

using namespace baize::net;

// Smaller than the client's limit, so inflating stays quick; the limit's handling is the same.
constexpr std::size_t kMaxInflated = 1u << 20;

void ReadBody(std::int32_t id, QNetMsgBase& msg) {
    switch (id) {
    case QNetMsg::IGM_ACCEPT:
        (void)msg.RNPair(32);
        (void)msg.RNPair(64);
        break;
    case QNetMsg::IGM_PING:
        (void)msg.RI();
        (void)msg.RI();
        break;
    case QNetMsg::IGM_CONNECTION_CLOSE:
    case QNetMsg::IGM_CONNECTION_REJECT:
        (void)msg.RT();
        break;
    case QNetMsg::IGM_MESSAGE_DIALOG:
        (void)msg.RI();
        (void)msg.RT();
        (void)msg.RI();
        break;
    case QNetMsg::IGM_SESSION: {
        SPlayerInfo info;
        info.R(msg);
        break;
    }
    case QNetMsg::IGM_GAME_LOGIC_MESSAGE:
        (void)msg.RT();
        (void)msg.RT();
        break;
    case QNetMsg::IGM_CONNECTION_RETRY:
        (void)msg.RI();
        (void)msg.RUI();
        (void)msg.RT();
        (void)msg.RI();
        (void)msg.RT();
        break;
    default:
        break;
    }
}

void ReadFrame(QNetMsgBase& msg) {
    (void)msg.RI();  // length
    const std::int32_t id = msg.RI();
    if (id != QNetMsg::IGM_COMPRESSED_MESSAGE) {
        ReadBody(id, msg);
        return;
    }
    try {
        (void)msg.RI();
        const std::int32_t n = msg.RI();
        const auto blob = msg.RNPair(n);
        if (!blob) {
            return;
        }
        QNetMsg inner;
        inner.InChunk().Write(*blob);
        inner.InChunk().Uncompress(kMaxInflated);
        if (inner.InChunk().Length() > kMaxInflated) {
            std::abort();  // the limit did not hold
        }
        (void)inner.RI();
        ReadBody(inner.RI(), inner);
    } catch (const FrameFormatError&) {
        // The layer reads the frame as an uncompressed one then.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        baize::engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size < 1) {
        return 0;
    }
    const std::uint8_t settings = data[0];
    ++data;
    --size;

    QNetMsg msg;
    switch (settings & 3) {
    case 1:
        msg.SetCryptKey(ENetCryptType::ENetCryptXOR);
        static_cast<QNetMsgXORCrypt&>(msg.Cipher()).XORKey = {0x5a, 0x01, 0xc3, 0x7e};
        msg.SetFlagsForTest(ENetCryptIn | ENetLast);
        break;
    case 2:
        msg.SetCryptKey(ENetCryptType::ENetCryptAES);
        static_cast<QNetMsgAESCrypt&>(msg.Cipher()).AESKey.fill(0x42);
        msg.SetFlagsForTest(ENetCryptIn | ENetLast);
        break;
    default:
        break;
    }
    int owner = 0;
    msg.AddInChunkReady(&owner, [](QNetMsgBase& m) { ReadFrame(m); });

    MessageQueue queue(kMaxInflated);
    const std::size_t chunk = 1 + (settings >> 2);
    for (std::size_t offset = 0; offset < size; offset += chunk) {
        queue.Enqueue(data + offset, std::min(chunk, size - offset));
        while (queue.Readiness() == FrameReadiness::Ready) {
            const auto frame = queue.Dequeue();
            if (!frame || frame->size() > kMaxInflated) {
                std::abort();
            }
            auto& in = msg.InChunk();
            const std::size_t keep = in.Position();
            in.SetPosition(in.Length());
            in.Write(*frame);
            in.SetPosition(keep);
            try {
                while (msg.Parse()) {
                }
            } catch (const std::exception&) {
                return 0;  // the layer stops reading this connection
            }
        }
        if (queue.Readiness() == FrameReadiness::Malformed) {
            return 0;
        }
    }
    return 0;
}
