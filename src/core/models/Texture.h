#pragma once

#include <memory>

struct SDL_Surface;

namespace baize::core {

// A downloaded picture (an avatar). Shared: the cache, the models and the views hold the same
// one; an empty pointer means none.
using Texture = std::shared_ptr<SDL_Surface>;

}  // namespace baize::core
