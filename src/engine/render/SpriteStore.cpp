/*
 * Turns sprite names into textures on first use and keeps them in one map beside an RGBA copy of
 * their pixels. Store makes each coloured texture, clears the name's missing mark and raises the
 * version. Get tries the sources in order, and the grey, size and opacity lookups call it first,
 * so they read a current entry. Names that no source could supply go into a set, which stops
 * repeated file reads and drawing until Store or Unregister clears them. Returned pointers stay
 * owned by the store and die when their entry is replaced or erased.
 */
#include "engine/render/SpriteStore.h"

#include <filesystem>
#include <utility>

#include "engine/log/Log.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/RuntimeTextures.h"
#include "engine/render/TextureLoader.h"

namespace baize::engine {
namespace {

// Needs four bytes a pixel with alpha last. A null, empty or unlockable surface counts as not
// opaque, and the scan stops at the first alpha below 255.
bool AllOpaque(SDL_Surface* rgba) {
    if (rgba == nullptr || rgba->w <= 0 || rgba->h <= 0 || SDL_LockSurface(rgba) != 0) {
        return false;
    }
    bool opaque = true;
    for (int y = 0; y < rgba->h && opaque; ++y) {
        // Steps by pitch rather than width times 4, since SDL may pad rows.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w && opaque; ++x) {
            opaque = row[x * 4 + 3] == 255;  // R, G, B, A bytes
        }
    }
    SDL_UnlockSurface(rgba);
    return opaque;
}

}  // namespace

SpriteStore::SpriteStore(SDL_Renderer* renderer, TextRasterizer* text, std::string artDir)
    : renderer_(renderer), text_(text), artDir_(std::move(artDir)) {}

bool SpriteStore::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    // Compares whole path parts: "a/../b" is refused, while "a..b" passes.
    for (const auto& part : std::filesystem::path(name)) {
        if (part == ".." || part == ".") {
            return false;
        }
    }
    return true;
}

// Only reads the surface, which stays the caller's. When the texture cannot be made, an earlier
// entry of that name is left as it was.
bool SpriteStore::Store(const std::string& name, SDL_Surface* surface, std::string* error) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
    if (!texture) {
        if (error) {
            *error = std::string("texture creation failed: ") + SDL_GetError();
        }
        return false;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Entry& entry = entries_[name];
    entry.texture = std::move(texture);
    // The old grey copy shows the former picture; dropping it makes GetGrey build a new one.
    entry.grey.reset();
    // If this conversion fails the entry still works: it counts as not opaque, and GetGrey returns
    // the coloured texture.
    entry.source.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    entry.width = surface->w;
    entry.height = surface->h;
    entry.opaque = AllOpaque(entry.source.get());
    // Marks the picture as the store's own. FromRuntime must therefore write its generation after
    // Store returns, not before.
    entry.generation = 0;
    missing_.erase(name);
    ++version_;
    return true;
}

SDL_Texture* SpriteStore::FromRuntime(const std::string& name) {
    const RuntimeTextures::Entry* runtime = RuntimeTextures::Find(name);
    auto it = entries_.find(name);
    if (!runtime) {
        // A picture unregistered since it was uploaded is gone here too.
        if (it != entries_.end() && it->second.generation != 0) {
            entries_.erase(it);
            ++version_;
        }
        return nullptr;
    }
    // An entry uploaded at generation 3 is reused while the runtime picture is at 3, and uploaded
    // again once it is at 4.
    if (it != entries_.end() && it->second.generation == runtime->generation) {
        return it->second.texture.get();
    }
    std::string error;
    if (!Store(name, runtime->picture.get(), &error)) {
        Log::Warning("sprite ", name, ": ", error);
        return nullptr;
    }
    Entry& entry = entries_[name];
    entry.generation = runtime->generation;
    return entry.texture.get();
}

SDL_Texture* SpriteStore::Get(const std::string& name) {
    if (SDL_Texture* runtime = FromRuntime(name)) {
        return runtime;
    }
    auto it = entries_.find(name);
    if (it != entries_.end()) {
        return it->second.texture.get();
    }
    // Tested after the runtime and stored pictures, so a runtime picture added later is found
    // despite the mark.
    if (missing_.count(name) != 0) {
        return nullptr;
    }
    // A refused name skips only the art file; it can still be drawn in code below.
    if (IsSafeName(name) && !artDir_.empty()) {
        const std::string path = artDir_ + "/" + name + ".png";
        std::error_code ec;
        // With the error code, a file system failure reads as "no file" instead of throwing.
        if (std::filesystem::is_regular_file(path, ec)) {
            ImageResult image = TextureLoader::DecodeFile(path);
            std::string error = image.error;
            if (image && Store(name, image.surface.get(), &error)) {
                return entries_[name].texture.get();
            }
            Log::Warning("sprite ", name, ": art file unusable (", error, "), drawing it in code");
        }
    }
    if (SurfacePtr drawn = ProceduralSprites::Draw(name, text_)) {
        std::string error;
        if (Store(name, drawn.get(), &error)) {
            return entries_[name].texture.get();
        }
        Log::Warning("sprite ", name, ": ", error);
    } else {
        Log::Warning("sprite ", name, " has no art file and no procedural drawing");
    }
    missing_.insert(name);
    return nullptr;
}

SDL_Texture* SpriteStore::GetGrey(const std::string& name) {
    if (Get(name) == nullptr) {
        return nullptr;
    }
    Entry& entry = entries_.at(name);
    if (entry.grey) {
        return entry.grey.get();
    }
    if (!entry.source) {
        return entry.texture.get();
    }
    // Works on a duplicate, so the source keeps its colours.
    SurfacePtr grey(SDL_DuplicateSurface(entry.source.get()));
    if (!grey || SDL_LockSurface(grey.get()) != 0) {
        return entry.texture.get();
    }
    for (int y = 0; y < grey->h; ++y) {
        auto* row = static_cast<std::uint8_t*>(grey->pixels) + y * grey->pitch;
        for (int x = 0; x < grey->w; ++x) {
            std::uint8_t* p = row + x * 4;  // R, G, B, A bytes
            // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (299 * 255
            // + 500) / 1000 = 76, and white stays 255.
            const int luminance = (299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000;
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(luminance);
        }
    }
    SDL_UnlockSurface(grey.get());
    entry.grey.reset(SDL_CreateTextureFromSurface(renderer_, grey.get()));
    if (!entry.grey) {
        return entry.texture.get();
    }
    SDL_SetTextureBlendMode(entry.grey.get(), SDL_BLENDMODE_BLEND);
    ++version_;
    return entry.grey.get();
}

std::pair<int, int> SpriteStore::Size(const std::string& name) {
    if (Get(name) == nullptr) {
        return {0, 0};
    }
    const Entry& entry = entries_.at(name);
    return {entry.width, entry.height};
}

bool SpriteStore::Opaque(const std::string& name) {
    return Get(name) != nullptr && entries_.at(name).opaque;
}

bool SpriteStore::Register(const std::string& name, SDL_Surface* surface, std::string* error) {
    if (surface == nullptr) {
        if (error) {
            *error = "no picture";
        }
        return false;
    }
    return Store(name, surface, error);
}

bool SpriteStore::RegisterBytes(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                std::string* error) {
    ImageResult image = TextureLoader::Decode(bytes);
    if (!image) {
        if (error) {
            *error = image.error;
        }
        return false;
    }
    return Store(name, image.surface.get(), error);
}

// Clearing the missing mark lets the next Get try the file and the drawing again. A picture still
// in RuntimeTextures is simply uploaded anew.
void SpriteStore::Unregister(const std::string& name) {
    if (entries_.erase(name) != 0) {
        ++version_;
    }
    missing_.erase(name);
}

}  // namespace baize::engine
