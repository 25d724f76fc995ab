/*
 * Checks a sprite path against the packaged assets, then the sprites drawn in code; without a
 * repository only the latter can match.
 */
#include "table/assets/PackagedSprites.h"

#include "core/assets/IAssetsRepository.h"
#include "engine/render/ProceduralSprites.h"

namespace baize::table {

std::string PackagedSprites::Resolve(core::IAssetsRepository* assets, const std::string& path) {
    if (path.empty()) {
        return {};
    }
    if ((assets && assets->AssetExists(path)) || engine::ProceduralSprites::Knows(path)) {
        return path;
    }
    return {};
}

}  // namespace baize::table
