#include "engine/render/SpriteStore.h"

#include <filesystem>
#include <utility>

#include "engine/log/Log.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/RuntimeTextures.h"
#include "engine/render/TextureLoader.h"

namespace baize::engine {

SpriteStore::SpriteStore(SDL_Renderer* renderer, TextRasterizer* text, std::string artDir)
    : renderer_(renderer), text_(text), artDir_(std::move(artDir)) {}

bool SpriteStore::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    for (const auto& part : std::filesystem::path(name)) {
        if (part == ".." || part == ".") {
            return false;
        }
    }
    return true;
}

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
    entry.width = surface->w;
    entry.height = surface->h;
    entry.generation = 0;
    missing_.erase(name);
    return true;
}

SDL_Texture* SpriteStore::FromRuntime(const std::string& name) {
    const RuntimeTextures::Entry* runtime = RuntimeTextures::Find(name);
    auto it = entries_.find(name);
    if (!runtime) {
        // A picture unregistered since it was uploaded is gone here too.
        if (it != entries_.end() && it->second.generation != 0) {
            entries_.erase(it);
        }
        return nullptr;
    }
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
    if (missing_.count(name) != 0) {
        return nullptr;
    }
    if (IsSafeName(name) && !artDir_.empty()) {
        const std::string path = artDir_ + "/" + name + ".png";
        std::error_code ec;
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

std::pair<int, int> SpriteStore::Size(const std::string& name) {
    if (Get(name) == nullptr) {
        return {0, 0};
    }
    const Entry& entry = entries_.at(name);
    return {entry.width, entry.height};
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

void SpriteStore::Unregister(const std::string& name) {
    entries_.erase(name);
    missing_.erase(name);
}

}  // namespace baize::engine
