#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace baize::engine {

// Pictures made while the game runs (downloaded avatars) under sprite names, for every
// renderer: a sprite store finds a name here before its art files and procedural sprites, and
// picks up a replacement the next time the name is drawn. Main thread only.
class RuntimeTextures {
public:
    using Picture = std::shared_ptr<SDL_Surface>;

    struct Entry {
        Picture picture;
        // Grows with every registration, so stores can tell a replaced picture from the one
        // they uploaded.
        std::uint64_t generation = 0;
    };

    // Registers or replaces; a null picture or an empty name registers nothing.
    static bool Register(const std::string& name, Picture picture);
    static void Unregister(const std::string& name);
    // Null when nothing is registered under the name.
    static const Entry* Find(const std::string& name);
};

}  // namespace baize::engine
