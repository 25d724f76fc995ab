#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "net/codec/QNetChunk.h"

namespace baize::net {

enum class ENetCryptType : int { ENetCryptXOR = 0, ENetCryptAES = 18, ENetCryptNone = 22 };

// Frame cipher hooks of the codec. The length field (bytes 0..3) always stays in the clear.
class IQNetMsgCrypt {
public:
    virtual ~IQNetMsgCrypt() = default;
    virtual void Encrypt(QNetChunk& out, std::size_t frameSize) = 0;
    virtual void Decrypt(QNetChunk& in, std::size_t frameStart, std::size_t frameSize) = 0;
    // Block multiple for the body before enciphering; 0 for none.
    virtual std::size_t GetChunkPadding() const = 0;
};

class QNetMsgNoneCrypt : public IQNetMsgCrypt {
public:
    void Encrypt(QNetChunk&, std::size_t) override {}
    void Decrypt(QNetChunk&, std::size_t, std::size_t) override {}
    std::size_t GetChunkPadding() const override { return 0; }
};

class QNetMsgXORCrypt : public IQNetMsgCrypt {
public:
    QNetMsgXORCrypt();  // draws a random key
    explicit QNetMsgXORCrypt(std::array<std::uint8_t, 4> key) : XORKey(key) {}
    void Encrypt(QNetChunk& out, std::size_t frameSize) override;
    void Decrypt(QNetChunk& in, std::size_t frameStart, std::size_t frameSize) override;
    std::size_t GetChunkPadding() const override { return 0; }

    std::array<std::uint8_t, 4> XORKey;
};

// AES-256-CBC over the body. The encrypt IV never changes; the decrypt IV chains from the last
// enciphered block of each frame.
class QNetMsgAESCrypt : public IQNetMsgCrypt {
public:
    QNetMsgAESCrypt();  // draws a random key
    explicit QNetMsgAESCrypt(std::array<std::uint8_t, 32> key) : AESKey(key) {}
    void Encrypt(QNetChunk& out, std::size_t frameSize) override;
    void Decrypt(QNetChunk& in, std::size_t frameStart, std::size_t frameSize) override;
    std::size_t GetChunkPadding() const override { return 16; }

    std::array<std::uint8_t, 32> AESKey;

private:
    std::array<std::uint8_t, 16> encryptIv_{};
    std::array<std::uint8_t, 16> decryptIv_{};
};

void FillRandomBytes(std::uint8_t* data, std::size_t size);

}  // namespace baize::net
