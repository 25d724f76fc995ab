#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

struct SDL_Surface;

namespace baize::core {

// A loaded asset of a bundle or of the packaged resources. `name` is its file name without
// folder and extension, the name bundle lookups compare with.
class Asset {
public:
    explicit Asset(std::string name) : name(std::move(name)) {}
    virtual ~Asset() = default;

    std::string name;
};

class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), text(std::move(text)) {}
    std::string text;
};

// A decoded picture (RGBA); shared with whoever shows it.
class SpriteAsset : public Asset {
public:
    SpriteAsset(std::string name, std::shared_ptr<SDL_Surface> image)
        : Asset(std::move(name)), image(std::move(image)) {}
    std::shared_ptr<SDL_Surface> image;
};

// A font file's bytes; the text renderer opens it.
class FontAsset : public Asset {
public:
    FontAsset(std::string name, std::string bytes)
        : Asset(std::move(name)), bytes(std::move(bytes)) {}
    std::string bytes;
};

// A text style (outline, shadow) as its definition text; applied by the text renderer.
class MaterialAsset : public Asset {
public:
    MaterialAsset(std::string name, std::string definition)
        : Asset(std::move(name)), definition(std::move(definition)) {}
    std::string definition;
};

// Encoded sound bytes, played by the sound system.
class AudioClipAsset : public Asset {
public:
    AudioClipAsset(std::string name, std::string bytes)
        : Asset(std::move(name)), bytes(std::move(bytes)) {}
    std::string bytes;
};

// The requested asset type of a lookup, for the type-erased repository calls.
struct AssetType {
    std::type_index id;
    bool (*matches)(const Asset&);

    template <class T>
    static AssetType Of() {
        return AssetType{typeid(T), [](const Asset& asset) {
                             return dynamic_cast<const T*>(&asset) != nullptr;
                         }};
    }
    bool Matches(const Asset* asset) const { return asset != nullptr && matches(*asset); }
};

// The file name without extension: after the last slash or backslash, before the last dot.
std::string ReduceToAssetName(std::string_view path);

// The asset kind a file extension holds ("txt" -> TextAsset), null for unknown extensions.
// Decoding failures (a broken picture) give null too.
std::shared_ptr<Asset> DecodeAsset(const std::string& name, std::string_view extension,
                                   std::string bytes);

// Whether files with this extension decode to assets of the requested type.
bool ExtensionHoldsType(std::string_view extension, const AssetType& type);

}  // namespace baize::core
