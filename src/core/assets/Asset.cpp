/*
 * Sorts files by extension and turns their bytes into typed assets. DecodeAsset and
 * ExtensionHoldsType both go through KindOf, so what a lookup expects of an extension agrees with
 * what decoding produces; a new kind needs a case in both switches. Pictures are decoded here,
 * while the other kinds keep their bytes as they came.
 */
#include "core/assets/Asset.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/log/Log.h"
#include "engine/render/TextureLoader.h"

namespace baize::core {
namespace {

enum class Kind { None, Text, Sprite, Font, Material, Audio };

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 have to
    // pass through unsigned char first.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

Kind KindOf(std::string_view extension) {
    const std::string ext = Lower(extension);
    // The array size must equal the number of rows: a spare row would hold a null name, which the
    // comparison below cannot take.
    static const std::array<std::pair<const char*, Kind>, 15> kinds = {{
        {"txt", Kind::Text},
        {"json", Kind::Text},
        {"bytes", Kind::Text},
        {"csv", Kind::Text},
        {"xml", Kind::Text},
        {"png", Kind::Sprite},
        {"jpg", Kind::Sprite},
        {"jpeg", Kind::Sprite},
        {"bmp", Kind::Sprite},
        {"ttf", Kind::Font},
        {"otf", Kind::Font},
        {"mat", Kind::Material},
        {"mp3", Kind::Audio},
        {"ogg", Kind::Audio},
        {"wav", Kind::Audio},
    }};
    for (const auto& [name, kind] : kinds) {
        if (ext == name) {
            return kind;
        }
    }
    return Kind::None;
}

}  // namespace

// Folders are cut first, so a dot in a folder name does no harm: "v1.2/icon" gives "icon". Just
// the last extension goes: "ui/atlas.v2.png" gives "atlas.v2".
std::string ReduceToAssetName(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
    }
    const auto dot = path.rfind('.');
    if (dot != std::string_view::npos) {
        path = path.substr(0, dot);
    }
    return std::string(path);
}

std::shared_ptr<Asset> DecodeAsset(const std::string& name, std::string_view extension,
                                   std::string bytes) {
    switch (KindOf(extension)) {
    case Kind::Text:
        return std::make_shared<TextAsset>(name, std::move(bytes));
    case Kind::Sprite: {
        auto result = engine::TextureLoader::Decode(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        if (!result) {
            engine::Log::Warning("Cannot decode picture ", name, ": ", result.error);
            return nullptr;
        }
        // release() gives up the decoder's ownership, so the surface is freed once, by
        // SDL_FreeSurface, when the last holder lets go.
        std::shared_ptr<SDL_Surface> image(result.surface.release(), SDL_FreeSurface);
        return std::make_shared<SpriteAsset>(name, std::move(image));
    }
    case Kind::Font:
        return std::make_shared<FontAsset>(name, std::move(bytes));
    case Kind::Material:
        return std::make_shared<MaterialAsset>(name, std::move(bytes));
    case Kind::Audio:
        return std::make_shared<AudioClipAsset>(name, std::move(bytes));
    case Kind::None:
        break;
    }
    return nullptr;
}

// Compares type ids exactly, accepting the decoded class or the base Asset. No bytes are looked
// at, so a broken picture's extension still answers true.
bool ExtensionHoldsType(std::string_view extension, const AssetType& type) {
    switch (KindOf(extension)) {
    case Kind::Text:
        return type.id == typeid(TextAsset) || type.id == typeid(Asset);
    case Kind::Sprite:
        return type.id == typeid(SpriteAsset) || type.id == typeid(Asset);
    case Kind::Font:
        return type.id == typeid(FontAsset) || type.id == typeid(Asset);
    case Kind::Material:
        return type.id == typeid(MaterialAsset) || type.id == typeid(Asset);
    case Kind::Audio:
        return type.id == typeid(AudioClipAsset) || type.id == typeid(Asset);
    case Kind::None:
        break;
    }
    return false;
}

}  // namespace baize::core
