/*
 * Builds outgoing frames field by field and splits incoming bytes into frames, handing both to
 * registered listeners. A frame is a four-byte total length followed by the body, whose first
 * integer is the message id. The W methods append fields and A() closes the frame, enciphers it if
 * asked and calls the outgoing listeners. Parse() takes one frame from in_, deciphers it if asked
 * and calls the incoming listeners, who read it with the R methods. The crypt flags decide whether
 * the cipher is used, separately for each direction.
 */
#include "net/codec/QNetMsgBase.h"

#include <algorithm>
#include <exception>

#include "net/codec/QNetMsg.h"

namespace baize::net {

namespace {
// Kept in id order, as entry 0 belongs to id 1.
constexpr std::string_view kNames[] = {
    "IGM_CONNECT",
    "IGM_ACCEPT",
    "IGM_ACCEPT_ERROR",
    "IGM_SECRET",
    "IGM_PING",
    "IGM_DISCONNECT",
    "IGM_ACCESS",
    "IGM_CONNECTION_CLOSE",
    "IGM_CONNECTION_REJECT",
    "IGM_CONNECTION_ACCEPT",
    "IGM_MESSAGE_DIALOG",
    "IGM_SESSION",
    "IGM_REGISTRATION_END",
    "IGM_COMPRESSED_MESSAGE",
    "IGM_GAME_LOGIC_MESSAGE",
    "IGM_GAME_DEBUG_SETUP",
    "IGM_GAME_DEBUG_MESSAGE",
    "IGM_CONNECTION_RETRY",
    "IGM_SET_SOCKET_INACTIVITY_TIMEOUT",
};
}  // namespace

std::optional<std::string_view> QNetMsg::Name(std::int32_t id) {
    if (id < 1 || id > 19) {
        return std::nullopt;
    }
    return kNames[id - 1];
}

// Starting with the pass-through cipher means cipher_ can be called before SetCryptKey.
QNetMsgBase::QNetMsgBase(std::shared_ptr<ILogger> logger)
    : logger_(std::move(logger)), cipher_(std::make_unique<QNetMsgNoneCrypt>()) {}

// Drops all entries of the owner, however many it registered.
void QNetMsgBase::Remove(ListenerList& list, const void* owner) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [owner](const auto& e) { return e.first == owner; }),
               list.end());
}

void QNetMsgBase::BeginField() {
    // Position 0 marks a frame not yet begun; A() rewinds to it, so the next field starts a new
    // frame.
    if (out_.Position() == 0) {
        out_.WriteInt(0);  // placeholder of the total length
    }
}

QNetMsgBase& QNetMsgBase::WI(std::int32_t v) {
    BeginField();
    out_.WriteInt(v);
    return *this;
}
QNetMsgBase& QNetMsgBase::WUI(std::uint32_t v) {
    BeginField();
    out_.WriteUnsignedInt(v);
    return *this;
}
QNetMsgBase& QNetMsgBase::WS(std::int16_t v) {
    BeginField();
    out_.WriteShort(v);
    return *this;
}
QNetMsgBase& QNetMsgBase::WUS(std::uint16_t v) {
    BeginField();
    out_.WriteUnsignedShort(v);
    return *this;
}
QNetMsgBase& QNetMsgBase::WU(std::uint8_t v) {
    BeginField();
    out_.WriteByte(v);
    return *this;
}
QNetMsgBase& QNetMsgBase::WBI(std::int64_t v) {
    BeginField();
    out_.WriteLong(v);
    return *this;
}
QNetMsgBase& QNetMsgBase::WBUI(std::uint64_t v) {
    BeginField();
    out_.WriteUnsignedLong(v);
    return *this;
}
QNetMsgBase& QNetMsgBase::WF(float v) {
    BeginField();
    out_.WriteFloat(v);
    return *this;
}

QNetMsgBase& QNetMsgBase::WT(std::string_view text) {
    BeginField();
    if (text.empty()) {
        out_.WriteInt(0);
        return *this;
    }
    if (text.size() >= kMaxFrameSize) {
        throw FrameFormatError("text too long for a frame");
    }
    // The length counts the closing zero: "abc" is sent as 4, three letters and a zero, eight
    // bytes in all. An empty text is a bare 0 with no terminator.
    out_.WriteInt(static_cast<std::int32_t>(text.size() + 1));
    out_.Write(reinterpret_cast<const std::uint8_t*>(text.data()), 0, text.size());
    out_.WriteByte(0);
    return *this;
}

QNetMsgBase& QNetMsgBase::WNPair(const std::vector<std::uint8_t>& blob) {
    BeginField();
    out_.WriteInt(static_cast<std::int32_t>(blob.size()));
    out_.Write(blob);
    return *this;
}

QNetMsgBase& QNetMsgBase::W(const INetStructure& record) {
    // The record calls back into the W methods here, so its fields join the current frame.
    return record.W(*this);
}

std::string QNetMsgBase::RT() {
    const std::int32_t n = in_.ReadInt();
    if (n < 0) {
        throw FrameFormatError("negative text length");
    }
    if (n == 0) {
        return {};
    }
    // n includes the terminator, so a length of 4 reads three bytes of text.
    std::string text = in_.ReadString(static_cast<std::size_t>(n) - 1);
    if (in_.Position() != in_.Length()) {
        in_.ReadByte();  // terminating zero, value not checked
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> QNetMsgBase::RNPair(std::int32_t expected) {
    const std::int32_t n = in_.ReadInt();
    // On a mismatch the length has been consumed but the blob's bytes have not, so the position is
    // left at their start.
    if (n != expected || n < 0) {
        return std::nullopt;
    }
    return in_.ReadBytes(static_cast<std::size_t>(n));
}

QNetMsgBase& QNetMsgBase::A() {
    if (out_.Position() == 0) {
        return *this;
    }
    if ((flags_ & ENetCryptOut) != 0) {
        const std::size_t block = cipher_->GetChunkPadding();
        if (block > 0) {
            // Only the body counts towards the block: with 14 bytes written, the body is 10 and
            // six zeros bring it to 16. The size taken below includes them.
            while ((out_.Position() - 4) % block != 0) {
                out_.WriteByte(0);
            }
        }
    }
    const std::size_t size = out_.Position();
    out_.SetPosition(0);
    out_.WriteInt(static_cast<std::int32_t>(size));
    // Read before encryption, since the id lies in the enciphered part.
    const std::int32_t id = size >= 8 ? ReadIntAt(out_.Data(), size, 4) : 0;
    if (auto name = QNetMsg::Name(id)) {
        LogTo(logger_,
              "-----> " + std::string(" ") + std::string(*name) + " size: " + std::to_string(size),
              this);
    }
    // Cuts off bytes left behind by a longer earlier frame.
    out_.SetLength(size);
    out_.SetPosition(0);
    if ((flags_ & ENetCryptOut) != 0) {
        cipher_->Encrypt(out_, size);
    }
    // Iterating a copy lets a listener add or remove entries without upsetting the loop; one
    // removed meanwhile is still called this time.
    const ListenerList snapshot = outReady_;
    for (auto& [owner, listener] : snapshot) {
        listener(*this);
    }
    return *this;
}

bool QNetMsgBase::Parse() {
    struct EmptyWhenDone {
        QNetChunk& chunk;
        ~EmptyWhenDone() {
            // Once everything is consumed the buffer restarts at 0 instead of growing. As a
            // destructor, this runs on each way out, including a throw.
            if (chunk.Position() == chunk.Length()) {
                chunk.SetLength(0);
                chunk.SetPosition(0);
            }
        }
    } guard{in_};

    const std::size_t start = in_.Position();
    if (in_.Remaining() < 4) {
        return false;
    }
    // Peeks without moving the position, so an incomplete frame returns false and can be parsed
    // again when more bytes arrive.
    const std::int32_t size = ReadIntAt(in_.Data(), in_.Length(), start);
    // Frames shorter than their header would never advance the reader.
    if (size < static_cast<std::int32_t>(kFrameHeaderSize) ||
        static_cast<std::size_t>(size) > in_.Remaining()) {
        return false;
    }
    if ((flags_ & ENetCryptIn) != 0) {
        try {
            cipher_->Decrypt(in_, start, static_cast<std::size_t>(size));
        } catch (const std::exception& e) {
            LogTo(logger_, e.what(), this);
            return false;
        }
    }
    const ListenerList snapshot = inReady_;
    try {
        for (auto& [owner, listener] : snapshot) {
            // Each listener starts at the length field, however far the one before it read.
            in_.SetPosition(start);
            listener(*this);
        }
    } catch (...) {
        // Steps over the frame before rethrowing, so the next call does not decipher or deliver it
        // again.
        in_.SetPosition(start + static_cast<std::size_t>(size));
        throw;
    }
    in_.SetPosition(start + static_cast<std::size_t>(size));
    return true;
}

void QNetMsgBase::Reset() {
    // Only the buffers are emptied; cipher, flags and listeners stay.
    out_ = QNetChunk();
    in_ = QNetChunk();
}

void QNetMsgBase::SetCryptKey(ENetCryptType type) {
    switch (type) {
    case ENetCryptType::ENetCryptAES:
        // A new cipher object brings a fresh random key and starting IVs.
        cipher_ = std::make_unique<QNetMsgAESCrypt>();
        break;
    case ENetCryptType::ENetCryptXOR:
        cipher_ = std::make_unique<QNetMsgXORCrypt>();
        break;
    // Other values, ENetCryptNone among them, keep the current cipher.
    default:
        break;
    }
}

}  // namespace baize::net
