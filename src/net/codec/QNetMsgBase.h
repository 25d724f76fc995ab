/*
 * Gives a protocol message one outgoing and one incoming buffer, with short-named writers for the
 * first and readers that take values off the second. The readers hand back bare values without
 * field names, so callers have to read in exactly the order and widths the sender wrote. Ready
 * listeners are called with the message itself, which lets them work on its chunks directly.
 * Flags, cipher and both listener lists are held per message object.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/codec/NetCrypt.h"
#include "net/codec/NetRecords.h"
#include "net/codec/QNetChunk.h"
#include "net/log/ILogger.h"

namespace baize::net {

// Each value is its own bit, so flags combine with a bitwise or: 4 | 8 gives 12, both crypt
// directions.
enum ENetFlagsType : std::uint32_t {
    ENetTestIn = 1,
    ENetTestOut = 2,
    ENetCryptIn = 4,
    ENetCryptOut = 8,
    ENetLast = 16,
};

// Builds outgoing frames in OutChunk and splits InChunk into frames. Main thread only.
class QNetMsgBase : public ILoggerSource {
public:
    using Listener = std::function<void(QNetMsgBase&)>;

    explicit QNetMsgBase(std::shared_ptr<ILogger> logger = nullptr);
    ~QNetMsgBase() override = default;
    // With copying deleted no move is generated either, so a message keeps its address, which
    // events that carry a QNetMsgBase pointer depend on.
    QNetMsgBase(const QNetMsgBase&) = delete;
    QNetMsgBase& operator=(const QNetMsgBase&) = delete;

    std::string ClassName() const override { return "QNetMsgBase"; }

    QNetChunk& OutChunk() { return out_; }
    QNetChunk& InChunk() { return in_; }

    QNetMsgBase& WI(std::int32_t v);
    QNetMsgBase& WUI(std::uint32_t v);
    QNetMsgBase& WS(std::int16_t v);
    QNetMsgBase& WUS(std::uint16_t v);
    QNetMsgBase& WU(std::uint8_t v);
    QNetMsgBase& WC(std::uint8_t v) { return WU(v); }
    QNetMsgBase& WBI(std::int64_t v);
    QNetMsgBase& WBUI(std::uint64_t v);
    QNetMsgBase& WF(float v);
    QNetMsgBase& WT(std::string_view text);
    QNetMsgBase& WNPair(const std::vector<std::uint8_t>& blob);
    QNetMsgBase& W(const INetStructure& record);

    std::int32_t RI() { return in_.ReadInt(); }
    std::uint32_t RUI() { return in_.ReadUnsignedInt(); }
    std::int16_t RS() { return in_.ReadShort(); }
    std::uint16_t RUS() { return in_.ReadUnsignedShort(); }
    std::uint8_t RU() { return in_.ReadByte(); }
    std::uint8_t RC() { return in_.ReadByte(); }
    std::int64_t RBI() { return in_.ReadLong(); }
    float RF() { return in_.ReadFloat(); }
    std::string RT();
    // The blob when its length field equals expected; otherwise nothing, having read 4 bytes.
    std::optional<std::vector<std::uint8_t>> RNPair(std::int32_t expected);
    void R(INetStructure& record) { record.R(*this); }

    // Finishes the frame in OutChunk and raises OutChunkReady.
    QNetMsgBase& A();
    // Hands the next whole frame of InChunk to the InChunkReady listeners.
    bool Parse();
    // New empty buffers.
    void Reset();
    void SetCryptKey(ENetCryptType type);

    // The owner is stored beside the listener as an identity for later removal. Adding does not
    // look for duplicates, so one owner may hold several entries.
    void AddOutChunkReady(const void* owner, Listener l) {
        outReady_.emplace_back(owner, std::move(l));
    }
    void AddInChunkReady(const void* owner, Listener l) {
        inReady_.emplace_back(owner, std::move(l));
    }
    void RemoveOutChunkReady(const void* owner) { Remove(outReady_, owner); }
    void RemoveInChunkReady(const void* owner) { Remove(inReady_, owner); }

    std::uint32_t Flags() const { return flags_; }
    void SetFlagsForTest(std::uint32_t flags) { flags_ = flags; }
    IQNetMsgCrypt& Cipher() { return *cipher_; }

private:
    using ListenerList = std::vector<std::pair<const void*, Listener>>;
    static void Remove(ListenerList& list, const void* owner);
    void BeginField();

    std::shared_ptr<ILogger> logger_;
    QNetChunk out_;
    QNetChunk in_;
    // Only bit 16 is set at the start. SetFlagsForTest replaces the whole word, so keeping it
    // alongside both crypt bits takes 28.
    std::uint32_t flags_ = ENetLast;
    std::unique_ptr<IQNetMsgCrypt> cipher_;
    ListenerList outReady_;
    ListenerList inReady_;
};

}  // namespace baize::net
