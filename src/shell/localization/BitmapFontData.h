#pragma once

#include <string>

namespace baize::shell {

// The font and the material (text style) a text is drawn with, by name.
struct BitmapFontData {
    std::string Font;
    std::string Material;

    bool operator==(const BitmapFontData&) const = default;
};

}  // namespace baize::shell
