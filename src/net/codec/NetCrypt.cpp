/*
 * Enciphers and deciphers frames in place, by a repeating four-byte XOR or by AES-256-CBC through
 * OpenSSL. Both ciphers skip the first four bytes, so a reader can learn a frame's length before
 * deciphering it. The AES cipher carries its decrypt IV from frame to frame, so incoming frames
 * must be deciphered once each and in order of arrival.
 */
#include "net/codec/NetCrypt.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace baize::net {

void FillRandomBytes(std::uint8_t* data, std::size_t size) {
    // RAND_bytes reports success only with 1; throwing on the rest keeps a constructor from
    // finishing with an unfilled key.
    if (RAND_bytes(data, static_cast<int>(size)) != 1) {
        throw std::runtime_error("random source failed");
    }
}

QNetMsgXORCrypt::QNetMsgXORCrypt() {
    FillRandomBytes(XORKey.data(), XORKey.size());
}

// XOR undoes itself, so one routine serves both ways: 0x5A ^ 0x3C = 0x66, and 0x66 ^ 0x3C = 0x5A.
void QNetMsgXORCrypt::Encrypt(QNetChunk& out, std::size_t frameSize) {
    Decrypt(out, 0, frameSize);
}

void QNetMsgXORCrypt::Decrypt(QNetChunk& in, std::size_t frameStart, std::size_t frameSize) {
    if (frameStart + frameSize > in.Length()) {
        throw FrameFormatError("XOR: frame past end");
    }
    // k counts from the frame start, so the key restarts with each frame: byte 4 uses XORKey[0],
    // byte 9 uses XORKey[1].
    for (std::size_t k = 4; k < frameSize; ++k) {
        in.SetByte(frameStart + k, in[frameStart + k] ^ XORKey[k % 4]);
    }
}

QNetMsgAESCrypt::QNetMsgAESCrypt() {
    FillRandomBytes(AESKey.data(), AESKey.size());
}

namespace {

// Frees the context on the throwing paths as well.
struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

// Whole blocks only: the codec pads the body to the block multiple, so no padding block is added.
void RunCbc(bool encrypt, const std::uint8_t* key, const std::uint8_t* iv, std::uint8_t* data,
            std::size_t size) {
    CipherCtx c;
    if (c.ctx == nullptr ||
        EVP_CipherInit_ex(c.ctx, EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("AES init failed");
    }
    EVP_CIPHER_CTX_set_padding(c.ctx, 0);
    int written = 0;
    if (EVP_CipherUpdate(c.ctx, data, &written, data, static_cast<int>(size)) != 1) {
        throw std::runtime_error("AES transform failed");
    }
    int tail = 0;
    if (EVP_CipherFinal_ex(c.ctx, data + written, &tail) != 1) {
        throw std::runtime_error("AES final failed");
    }
}

}  // namespace

void QNetMsgAESCrypt::Encrypt(QNetChunk& out, std::size_t frameSize) {
    if (frameSize <= 4) {
        return;
    }
    const std::size_t body = frameSize - 4;
    if (body % 16 != 0 || frameSize > out.Length()) {
        throw std::runtime_error("AES Encrypt: body not padded");
    }
    RunCbc(true, AESKey.data(), encryptIv_.data(), out.Data() + 4, body);
}

void QNetMsgAESCrypt::Decrypt(QNetChunk& in, std::size_t frameStart, std::size_t frameSize) {
    if (frameSize < 4 || frameStart + frameSize > in.Length()) {
        throw std::runtime_error("AES Decrypt: frame past end");
    }
    const std::size_t body = frameSize - 4;
    if (body < 16) {
        throw std::runtime_error("AES Decrypt: tb.Length < 16");
    }
    if (body % 16 != 0) {
        throw std::runtime_error("AES Decrypt: not a block multiple");
    }
    std::uint8_t* data = in.Data() + frameStart + 4;
    std::array<std::uint8_t, 16> nextIv;
    // Must be saved before RunCbc overwrites the block; for a 48-byte body this is bytes 32 to 47.
    std::copy(data + body - 16, data + body, nextIv.begin());
    RunCbc(false, AESKey.data(), decryptIv_.data(), data, body);
    // Reached only on success, so a failed frame leaves the IV as it was.
    decryptIv_ = nextIv;
}

}  // namespace baize::net
