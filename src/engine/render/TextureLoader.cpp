/*
 * Decodes image bytes into RGBA32 surfaces under a cap on width and height. Decode first asks
 * PeekSize for the size in the header, so an oversized PNG, JPEG, GIF or BMP is refused before its
 * pixels are unpacked. SDL_image then decodes, the real size is checked, and the pixels are
 * converted. Failures come back as text in the result's error, with no surface.
 */
#include "engine/render/TextureLoader.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace baize::engine {
namespace {

// PNG and JPEG store the high byte first, GIF and BMP the low byte: 640 is 02 80 in the former and
// 80 02 in the latter.
std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}
int Be16(const std::uint8_t* p) {
    return (p[0] << 8) | p[1];
}
int Le16(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}
std::int32_t Le32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) |
                                     (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24));
}

// Walks the segments after the two-byte start marker, which the caller has checked, up to the
// first frame header. Null when the data ends or breaks off before it.
std::optional<std::pair<int, int>> JpegSize(const std::uint8_t* data, std::size_t size) {
    std::size_t i = 2;
    while (i + 4 <= size) {
        if (data[i] != 0xFF) {
            return std::nullopt;
        }
        const std::uint8_t marker = data[i + 1];
        if (marker == 0xFF) {
            ++i;  // fill byte
            continue;
        }
        // These markers carry no length field; reading one would take the bytes of the next marker
        // for it.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        const int length = Be16(data + i + 2);
        // C4, C8 and CC lie inside the range but do not start a frame, so no size follows them.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (i + 9 > size) {
                return std::nullopt;
            }
            // The segment holds height before width; the pair is width first.
            return std::make_pair(Be16(data + i + 7), Be16(data + i + 5));
        }
        if (length < 2) {
            return std::nullopt;
        }
        // The length counts its own two bytes but not the marker: at i = 2 with length 16, the
        // next marker is at 20.
        i += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

std::string SizeText(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

}  // namespace

std::optional<std::pair<int, int>> TextureLoader::PeekSize(const std::uint8_t* data,
                                                           std::size_t size) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The width and height end at byte 24: signature 8, chunk length 4, chunk type 4, then 4 each.
    if (size >= 24 && std::equal(kPng, kPng + 8, data)) {
        const std::uint32_t w = Be32(data + 16);
        const std::uint32_t h = Be32(data + 20);
        // Without the clamp, a value above the int range could turn negative and slip under the
        // cap.
        const auto clampInt = [](std::uint32_t v) {
            return v > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(v);
        };
        return std::make_pair(clampInt(w), clampInt(h));
    }
    if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8) {
        return JpegSize(data, size);
    }
    if (size >= 10 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F' && data[3] == '8') {
        return std::make_pair(Le16(data + 6), Le16(data + 8));
    }
    if (size >= 26 && data[0] == 'B' && data[1] == 'M') {
        // Height is negative for top-down bitmaps.
        const auto magnitude = [](std::int32_t v) {
            // The absolute value of INT32_MIN does not fit in an int, so it maps to the largest
            // one.
            return v == INT32_MIN ? INT32_MAX : std::abs(v);
        };
        return std::make_pair(magnitude(Le32(data + 18)), magnitude(Le32(data + 22)));
    }
    return std::nullopt;
}

ImageResult TextureLoader::Decode(const std::uint8_t* data, std::size_t size, int maxDimension) {
    ImageResult result;
    if (data == nullptr || size == 0) {
        result.error = "no image data";
        return result;
    }
    const std::string limit = SizeText(maxDimension, maxDimension);
    if (const auto peek = PeekSize(data, size)) {
        if (peek->first > maxDimension || peek->second > maxDimension) {
            result.error = "image is " + SizeText(peek->first, peek->second) +
                           ", larger than the " + limit + " limit";
            return result;
        }
    }
    // SDL takes the length as an int, so the cast below must not overflow.
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        result.error = "image data too large";
        return result;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close the stream, also when decoding fails.
    SurfacePtr decoded(IMG_Load_RW(stream, 1));
    if (!decoded) {
        result.error = std::string("not a readable image: ") + IMG_GetError();
        return result;
    }
    // Covers formats PeekSize does not know and headers that disagree with the decoded picture.
    if (decoded->w > maxDimension || decoded->h > maxDimension || decoded->w <= 0 ||
        decoded->h <= 0) {
        result.error =
            "image is " + SizeText(decoded->w, decoded->h) + ", outside the " + limit + " limit";
        return result;
    }
    result.surface.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!result.surface) {
        result.error = std::string("image conversion failed: ") + SDL_GetError();
    }
    return result;
}

ImageResult TextureLoader::DecodeFile(const std::string& path, int maxDimension) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ImageResult result;
        result.error = "cannot open " + path;
        return result;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return Decode(bytes, maxDimension);
}

}  // namespace baize::engine
