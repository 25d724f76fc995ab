#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace baize::engine {

class TextRasterizer;

// Textures by sprite name for one SDL renderer. A name resolves, first match wins, to a picture
// of RuntimeTextures (a downloaded avatar), to a texture registered here, to the art file
// <artDir>/<name>.png, or to the procedural sprite of that name. Unknown names give null and are
// logged once.
class SpriteStore {
public:
    SpriteStore(SDL_Renderer* renderer, TextRasterizer* text, std::string artDir);

    SDL_Texture* Get(const std::string& name);
    // The sprite in grey (each pixel its luminance, alpha kept), made once from the same picture;
    // null when the sprite has none.
    SDL_Texture* GetGrey(const std::string& name);
    // Width and height of the sprite's texture; 0, 0 when there is none.
    std::pair<int, int> Size(const std::string& name);
    // Whether no pixel of the sprite is translucent.
    bool Opaque(const std::string& name);
    // Grows whenever a texture is made, replaced or dropped: pixels drawn before may be stale.
    std::uint64_t Version() const { return version_; }

    // Registers a picture under a name, replacing an earlier one. False (and error set) when the
    // texture cannot be made.
    bool Register(const std::string& name, SDL_Surface* surface, std::string* error = nullptr);
    // Decodes bytes with the loader's dimension cap and registers them.
    bool RegisterBytes(const std::string& name, const std::vector<std::uint8_t>& bytes,
                       std::string* error = nullptr);
    void Unregister(const std::string& name);

    // Whether a sprite name is safe to turn into a file path below the art folder.
    static bool IsSafeName(const std::string& name);

private:
    struct Entry {
        TexturePtr texture;
        TexturePtr grey;
        SurfacePtr source;  // kept in RGBA for the grey version
        int width = 0;
        int height = 0;
        bool opaque = false;
        // The RuntimeTextures generation uploaded; 0 for a picture of this store's own.
        std::uint64_t generation = 0;
    };
    // The texture of a RuntimeTextures picture, uploaded again when it was replaced; null when
    // none is registered under the name.
    SDL_Texture* FromRuntime(const std::string& name);
    bool Store(const std::string& name, SDL_Surface* surface, std::string* error);

    SDL_Renderer* renderer_;
    TextRasterizer* text_;
    std::string artDir_;
    std::map<std::string, Entry> entries_;
    std::set<std::string> missing_;
    std::uint64_t version_ = 0;
};

}  // namespace baize::engine
