#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Vector.h"

namespace baize::engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
};

// Named shader parameters of a renderer's own material ("_Color", "_ColorOpt",
// "_ClipRectLeftTop", "_clipPosition", "_MainTex"...). The draw-list backends have no shaders: they
// read "_Color" as a tint, interface graphics "_clipPosition" and "_Flip" as a clip, and keep the
// rest for whoever draws with them.
class MaterialProperties {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMainTex = "_MainTex";
    // An interface graphic's clip height and side (see SceneDrawer).
    static constexpr const char* kClipPosition = "_clipPosition";
    static constexpr const char* kFlip = "_Flip";
    // The material name that draws a graphic in grey: its texture and colour by luminance.
    static constexpr const char* kDesaturated = "UI/Desaturated";

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetColor(const std::string& key, const Color& value) { colors_[key] = value; }
    void SetFloat(const std::string& key, float value) { floats_[key] = value; }
    void SetVector(const std::string& key, const Vector4& value) { vectors_[key] = value; }
    void SetTextureOffset(const std::string& key, Vector2 offset) { offsets_[key] = offset; }
    // A texture by sprite name; an empty name removes it (the material is untextured).
    void SetTexture(const std::string& key, std::string sprite) {
        if (sprite.empty()) {
            textures_.erase(key);
        } else {
            textures_[key] = std::move(sprite);
        }
    }

    bool HasColor(const std::string& key) const { return colors_.count(key) != 0; }
    bool HasFloat(const std::string& key) const { return floats_.count(key) != 0; }
    bool HasVector(const std::string& key) const { return vectors_.count(key) != 0; }
    bool HasTexture(const std::string& key) const { return textures_.count(key) != 0; }
    // Unset keys read as white, 0, a zero vector and a zero offset.
    Color GetColor(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    Vector4 GetVector(const std::string& key) const;
    Vector2 GetTextureOffset(const std::string& key) const;
    // The sprite name, empty when unset.
    std::string GetTexture(const std::string& key) const;

    // The tint the backends apply: "_Color" when set, else white.
    Color Tint() const { return GetColor(kColor); }
    bool Desaturated() const { return name_ == kDesaturated; }

private:
    std::string name_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, Vector2> offsets_;
    std::map<std::string, std::string> textures_;
};

}  // namespace baize::engine
