#pragma once

#include <string>

namespace baize::core {
class IAssetsRepository;
}

namespace baize::table {

// Sprites of the packaged resources by path: a picture file of the resources, else one the
// engine draws in code.
class PackagedSprites {
public:
    // The path when it names a sprite, else empty (nothing to show).
    static std::string Resolve(core::IAssetsRepository* assets, const std::string& path);
};

}  // namespace baize::table
