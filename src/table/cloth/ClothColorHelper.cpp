/*
 * Maps a cloth id to its colour by scanning a small fixed table, falling back to a default.
 */
#include "table/cloth/ClothColorHelper.h"

#include <array>
#include <cstdint>

namespace baize::table {

namespace {

struct Cloth {
    const char* id;
    std::uint8_t r, g, b;
};

// The ids jump from 7 to 100, so rows are found by id, not by index. The array size must match the
// rows: a spare entry would have a null id, which must not be compared with a string.
constexpr std::array<Cloth, 12> kCloths = {{
    {"CLOTH_1", 219, 114, 12},
    {"CLOTH_2", 216, 102, 81},
    {"CLOTH_3", 82, 161, 103},
    {"CLOTH_4", 112, 164, 29},
    {"CLOTH_5", 225, 171, 0},
    {"CLOTH_6", 25, 178, 178},
    {"CLOTH_7", 85, 148, 209},
    {"CLOTH_100", 133, 139, 95},
    {"CLOTH_101", 219, 60, 50},
    {"CLOTH_102", 48, 48, 48},
    {"CLOTH_103", 51, 160, 211},
    {"CLOTH_104", 133, 133, 133},
}};

// Not CLOTH_7: it differs in blue.
constexpr Cloth kDefault = {"", 85, 148, 206};

}  // namespace

engine::Color ClothColorHelper::GetClothColor(const std::string& clothId) {
    for (const Cloth& cloth : kCloths) {
        if (clothId == cloth.id) {
            return engine::Color::FromRgba8(cloth.r, cloth.g, cloth.b);
        }
    }
    return engine::Color::FromRgba8(kDefault.r, kDefault.g, kDefault.b);
}

}  // namespace baize::table
