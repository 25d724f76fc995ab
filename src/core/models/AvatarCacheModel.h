#pragma once

#include <map>

#include "core/models/Texture.h"

namespace baize::core {

// Downloaded avatar pictures by user id, kept for the application's life.
class AvatarCacheModel {
public:
    bool HasAvatar(int userId) const { return textureCache.contains(userId); }
    // Stores or replaces.
    void Add(int userId, Texture texture) { textureCache[userId] = std::move(texture); }
    // Empty when the user has none cached.
    Texture GetAvatar(int userId) const {
        const auto it = textureCache.find(userId);
        return it == textureCache.end() ? Texture{} : it->second;
    }

private:
    std::map<int, Texture> textureCache;
};

}  // namespace baize::core
