#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "net/NetSettings.h"

namespace baize::net {

// A read past the end of a frame, a negative text length, and similar damage.
class FrameFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A compressed frame that would inflate beyond the frame size limit.
class FrameTooLargeError : public FrameFormatError {
public:
    using FrameFormatError::FrameFormatError;
};

// Growable little-endian byte buffer with one read/write position. Every read is bounds-checked
// against Length().
class QNetChunk {
public:
    QNetChunk() = default;

    std::uint8_t operator[](std::size_t index) const;
    void SetByte(std::size_t index, std::uint8_t value);

    std::size_t Position() const { return position_; }
    void SetPosition(std::size_t position);
    std::size_t Length() const { return length_; }
    void SetLength(std::size_t length);
    std::size_t Remaining() const { return length_ - position_; }
    // The whole storage; may be longer than Length().
    const std::vector<std::uint8_t>& GetBuffer() const { return storage_; }
    std::uint8_t* Data() { return storage_.data(); }
    const std::uint8_t* Data() const { return storage_.data(); }

    std::uint8_t ReadByte();
    std::int16_t ReadShort();
    std::uint16_t ReadUnsignedShort();
    std::int32_t ReadInt();
    std::uint32_t ReadUnsignedInt();
    std::int64_t ReadLong();
    float ReadFloat();
    std::vector<std::uint8_t> ReadBytes(std::size_t count);
    // Reads size bytes as UTF-8; invalid sequences become U+FFFD.
    std::string ReadString(std::size_t size);

    void WriteByte(std::uint8_t value);
    void WriteShort(std::int16_t value);
    void WriteUnsignedShort(std::uint16_t value);
    void WriteInt(std::int32_t value);
    void WriteUnsignedInt(std::uint32_t value);
    void WriteLong(std::int64_t value);
    void WriteUnsignedLong(std::uint64_t value);
    void WriteFloat(float value);
    void Write(const std::vector<std::uint8_t>& bytes);
    void Write(const std::uint8_t* data, std::size_t offset, std::size_t count);

    QNetChunk Clone() const;

    // Inflates the zlib stream at offset 0 (bytes after its end are ignored), replaces the content
    // and rewinds. Throws FrameTooLargeError past maxOutput bytes, FrameFormatError on a corrupt
    // or truncated stream.
    void Uncompress(std::size_t maxOutput = kMaxFrameSize);

    void Reset() {}

private:
    void Require(std::size_t count) const;
    void EnsureCapacity(std::size_t size);
    template <class U>
    U ReadLittle();
    template <class U>
    void WriteLittle(U value);

    std::vector<std::uint8_t> storage_;
    std::size_t length_ = 0;
    std::size_t position_ = 0;
};

// Replaces invalid UTF-8 sequences with U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

// Little-endian int32 at offset of a byte list, each byte taken unsigned.
std::int32_t ReadIntAt(const std::uint8_t* bytes, std::size_t size, std::size_t offset);

}  // namespace baize::net
