#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace baize::engine {

struct ImageResult {
    SurfacePtr surface;  // RGBA32, null on failure
    std::string error;
    explicit operator bool() const { return surface != nullptr; }
};

// Decodes images from bytes (HTTP replies, art files). Images larger than the dimension cap are
// refused before they are decoded, so a hostile header cannot make us allocate gigabytes.
class TextureLoader {
public:
    static constexpr int kMaxDimension = 4096;

    static ImageResult Decode(const std::uint8_t* data, std::size_t size,
                              int maxDimension = kMaxDimension);
    static ImageResult Decode(const std::vector<std::uint8_t>& bytes,
                              int maxDimension = kMaxDimension) {
        return Decode(bytes.data(), bytes.size(), maxDimension);
    }
    static ImageResult DecodeFile(const std::string& path, int maxDimension = kMaxDimension);

    // Width and height from a PNG, JPEG, GIF or BMP header, without decoding.
    static std::optional<std::pair<int, int>> PeekSize(const std::uint8_t* data, std::size_t size);
};

}  // namespace baize::engine
