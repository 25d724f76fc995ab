#pragma once

#include <memory>

#include "core/assets/Asset.h"
#include "engine/scene/Component.h"

namespace baize::shell {

// Keeps a sound's clip and its length on an object of its own; it never plays.
class AudioClipHolder : public engine::Cloneable<AudioClipHolder> {
public:
    std::shared_ptr<core::AudioClipAsset> clip;
    float length = 0.0f;  // seconds
};

}  // namespace baize::shell
