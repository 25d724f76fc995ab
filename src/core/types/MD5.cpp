/*
 * Hashes a text with OpenSSL's EVP interface and writes the digest as hexadecimal text, throwing
 * if any step fails.
 */
#include "core/types/MD5.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace baize::core {

std::string MD5::Md5Sum(std::string_view text) {
    // The smart pointer frees the context on the throwing path too.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The EVP calls return 1 on success, and the short-circuit stops at the first failure.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        throw std::runtime_error("MD5 digest unavailable");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3f becomes "3f".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
}

}  // namespace baize::core
