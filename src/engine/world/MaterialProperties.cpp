/*
 * Reads named material parameters from one map per value type. A key that was never set yields the
 * getter's fallback, so a result equal to the fallback does not show that the key was set.
 */
#include "engine/world/MaterialProperties.h"

namespace baize::engine {
namespace {

// Uses find because operator[] would insert a missing key and cannot be called on a const map.
template <class Map, class T>
T Lookup(const Map& map, const std::string& key, T fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

Color MaterialProperties::GetColor(const std::string& key) const {
    return Lookup(colors_, key, Color::White());
}
float MaterialProperties::GetFloat(const std::string& key) const {
    return Lookup(floats_, key, 0.0f);
}
Vector4 MaterialProperties::GetVector(const std::string& key) const {
    return Lookup(vectors_, key, Vector4{});
}
Vector2 MaterialProperties::GetTextureOffset(const std::string& key) const {
    return Lookup(offsets_, key, Vector2{});
}

std::string MaterialProperties::GetTexture(const std::string& key) const {
    return Lookup(textures_, key, std::string());
}

}  // namespace baize::engine
