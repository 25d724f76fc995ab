/*
 * Implements a growable byte buffer whose reads and writes share one position, with integers
 * stored low byte first. The typed methods funnel into ReadLittle and WriteLittle, which check or
 * grow the buffer and then advance the position. The code keeps position_ <= length_ <=
 * storage_.size(), and the bounds checks rely on it. Uncompress replaces the content with its
 * inflated form, and SanitizeUtf8 cleans the text that ReadString returns.
 */
#include "net/codec/QNetChunk.h"

#include <zlib.h>

#include <cstring>
#include <limits>

namespace baize::net {

std::uint8_t QNetChunk::operator[](std::size_t index) const {
    // Checked against length_, not the storage size, because storage may hold spare bytes past the
    // content.
    if (index >= length_) {
        throw FrameFormatError("chunk index past end");
    }
    return storage_[index];
}

void QNetChunk::SetByte(std::size_t index, std::uint8_t value) {
    if (index >= length_) {
        throw FrameFormatError("chunk index past end");
    }
    storage_[index] = value;
}

void QNetChunk::SetPosition(std::size_t position) {
    // A position equal to the length is allowed: it is the end, where nothing remains to read and
    // writes append.
    if (position > length_) {
        throw FrameFormatError("position past end");
    }
    position_ = position;
}

void QNetChunk::SetLength(std::size_t length) {
    EnsureCapacity(length);
    length_ = length;
    // Shrinking below the position would break position_ <= length_, so the position is pulled
    // back.
    if (position_ > length_) {
        position_ = length_;
    }
}

void QNetChunk::Require(std::size_t count) const {
    // Written as a subtraction because position_ + count could wrap for a huge count, while
    // length_ - position_ cannot go negative.
    if (count > length_ - position_) {
        throw FrameFormatError("read past end of frame");
    }
}

void QNetChunk::EnsureCapacity(std::size_t size) {
    if (storage_.size() < size) {
        // Doubling keeps repeated small writes cheap: an empty buffer asked for 200 bytes goes 64,
        // 128, 256.
        std::size_t grown = storage_.size() < 64 ? 64 : storage_.size();
        while (grown < size) {
            grown *= 2;
        }
        storage_.resize(grown);
    }
}

template <class U>
U QNetChunk::ReadLittle() {
    Require(sizeof(U));
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        // Widened before shifting, as a plain int could not hold a shift of up to 56 bits. Bytes
        // 34 12 give 0x34 | 0x12 << 8 = 0x1234.
        value |= static_cast<std::uint64_t>(storage_[position_ + i]) << (8 * i);
    }
    position_ += sizeof(U);
    return static_cast<U>(value);
}

template <class U>
void QNetChunk::WriteLittle(U value) {
    EnsureCapacity(position_ + sizeof(U));
    const auto bits = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        storage_[position_ + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    position_ += sizeof(U);
    // The length grows only when a write passes the end, so earlier bytes can be overwritten
    // without cutting off what follows.
    if (position_ > length_) {
        length_ = position_;
    }
}

std::uint8_t QNetChunk::ReadByte() {
    return ReadLittle<std::uint8_t>();
}
std::int16_t QNetChunk::ReadShort() {
    return static_cast<std::int16_t>(ReadLittle<std::uint16_t>());
}
std::uint16_t QNetChunk::ReadUnsignedShort() {
    return ReadLittle<std::uint16_t>();
}
std::int32_t QNetChunk::ReadInt() {
    return static_cast<std::int32_t>(ReadLittle<std::uint32_t>());
}
std::uint32_t QNetChunk::ReadUnsignedInt() {
    return ReadLittle<std::uint32_t>();
}
std::int64_t QNetChunk::ReadLong() {
    return static_cast<std::int64_t>(ReadLittle<std::uint64_t>());
}

float QNetChunk::ReadFloat() {
    const std::uint32_t bits = ReadLittle<std::uint32_t>();
    float value;
    // memcpy moves the bit pattern without breaking the aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::vector<std::uint8_t> QNetChunk::ReadBytes(std::size_t count) {
    Require(count);
    std::vector<std::uint8_t> out(
        storage_.begin() + static_cast<std::ptrdiff_t>(position_),
        storage_.begin() + static_cast<std::ptrdiff_t>(position_ + count));
    position_ += count;
    return out;
}

std::string QNetChunk::ReadString(std::size_t size) {
    Require(size);
    // The view points into storage_, so it must be turned into an owned string before the buffer
    // changes.
    std::string_view raw(reinterpret_cast<const char*>(storage_.data() + position_), size);
    position_ += size;
    // The result can be longer than size, since one bad byte becomes a three-byte U+FFFD; the
    // position still moves by size.
    return SanitizeUtf8(raw);
}

void QNetChunk::WriteByte(std::uint8_t value) {
    WriteLittle<std::uint8_t>(value);
}
void QNetChunk::WriteShort(std::int16_t value) {
    WriteLittle<std::uint16_t>(static_cast<std::uint16_t>(value));
}
void QNetChunk::WriteUnsignedShort(std::uint16_t value) {
    WriteLittle<std::uint16_t>(value);
}
void QNetChunk::WriteInt(std::int32_t value) {
    WriteLittle<std::uint32_t>(static_cast<std::uint32_t>(value));
}
void QNetChunk::WriteUnsignedInt(std::uint32_t value) {
    WriteLittle<std::uint32_t>(value);
}
void QNetChunk::WriteLong(std::int64_t value) {
    WriteLittle<std::uint64_t>(static_cast<std::uint64_t>(value));
}
void QNetChunk::WriteUnsignedLong(std::uint64_t value) {
    WriteLittle<std::uint64_t>(value);
}

void QNetChunk::WriteFloat(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteLittle<std::uint32_t>(bits);
}

void QNetChunk::Write(const std::vector<std::uint8_t>& bytes) {
    Write(bytes.data(), 0, bytes.size());
}

void QNetChunk::Write(const std::uint8_t* data, std::size_t offset, std::size_t count) {
    // An empty vector may hand over a null pointer, which memcpy must not receive.
    if (count == 0) {
        return;
    }
    // Growing may move the storage, so data must not point into this same chunk.
    EnsureCapacity(position_ + count);
    std::memcpy(storage_.data() + position_, data + offset, count);
    position_ += count;
    if (position_ > length_) {
        length_ = position_;
    }
}

QNetChunk QNetChunk::Clone() const {
    QNetChunk copy;
    // Copies only the content, not the spare storage; the copy is then rewound, whatever position
    // this chunk has.
    copy.Write(storage_.data(), 0, length_);
    copy.position_ = 0;
    return copy;
}

void QNetChunk::Uncompress(std::size_t maxOutput) {
    // Zeroed fields make zlib use its default allocator.
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        throw FrameFormatError("inflateInit failed");
    }
    std::vector<std::uint8_t> out;
    std::uint8_t block[16384];
    zs.next_in = storage_.data();
    std::size_t inputLeft = length_;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        // avail_in is a uInt and may be narrower than size_t, so large input is handed over in
        // portions; inflate itself moves next_in forward.
        if (zs.avail_in == 0 && inputLeft > 0) {
            const auto take = static_cast<uInt>(
                std::min<std::size_t>(inputLeft, std::numeric_limits<uInt>::max()));
            zs.avail_in = take;
            inputLeft -= take;
        }
        zs.next_out = block;
        zs.avail_out = sizeof block;
        rc = inflate(&zs, Z_NO_FLUSH);
        const std::size_t produced = sizeof block - zs.avail_out;
        if (rc != Z_OK && rc != Z_STREAM_END && !(rc == Z_BUF_ERROR && produced > 0)) {
            inflateEnd(&zs);
            // Z_BUF_ERROR with nothing left to read is a truncated stream.
            throw FrameFormatError(rc == Z_BUF_ERROR ? "truncated zlib stream"
                                                     : "corrupt zlib stream");
        }
        // Tested before the block is appended, so out never exceeds maxOutput. With a limit of
        // 20000, a first full block of 16384 fits and a second one throws.
        if (out.size() + produced > maxOutput) {
            inflateEnd(&zs);
            throw FrameTooLargeError("inflated frame exceeds the size limit");
        }
        out.insert(out.end(), block, block + produced);
        // Without input or output left to make progress, the loop would never reach Z_STREAM_END.
        if (rc != Z_STREAM_END && produced == 0 && zs.avail_in == 0 && inputLeft == 0) {
            inflateEnd(&zs);
            throw FrameFormatError("truncated zlib stream");
        }
    }
    inflateEnd(&zs);
    // The content is replaced only after the whole stream has inflated; a throw before this leaves
    // the chunk unchanged.
    storage_ = std::move(out);
    length_ = storage_.size();
    position_ = 0;
}

std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Stays 0 for a byte that cannot start a sequence, such as a stray continuation byte, and
        // so marks it invalid below.
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        }
        bool ok = len != 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
            } else {
                // Each continuation byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
                cp = (cp << 6) | (cc & 0x3F);
            }
        }
        if (ok) {
            // Overlong forms, surrogates and values past U+10FFFF are invalid.
            ok = !((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
                   (len == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF));
        }
        if (ok) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            // For E2 82 41 the third byte fails the check, so E2 82 becomes one U+FFFD and 41 is
            // kept as the letter A.
            out.append(kReplacement);
            ++i;
            // Skip the continuation bytes of the broken sequence as one replacement.
            while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
                ++i;
            }
        }
    }
    return out;
}

std::int32_t ReadIntAt(const std::uint8_t* bytes, std::size_t size, std::size_t offset) {
    // The offset is compared first so that size - offset cannot wrap.
    if (offset > size || size - offset < 4) {
        throw FrameFormatError("int past end");
    }
    const std::uint32_t v = static_cast<std::uint32_t>(bytes[offset]) |
                            (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
                            (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
                            (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
    return static_cast<std::int32_t>(v);
}

}  // namespace baize::net
