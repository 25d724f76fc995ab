#pragma once

#include <memory>
#include <string>

#include "engine/audio/SoundPool.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class SceneObject;
}
namespace baize::core {
class BilliardsAssetManager;
}

namespace baize::shell {

class AudioClipHolder;

// One player of a named sound on the native sound player.
class ZtAudioSource {
public:
    // A child object of parentObject keeps the name's clip; null when the name has no clip or
    // no loaded native sound.
    static std::shared_ptr<ZtAudioSource> Create(const std::string& soundName,
                                                 core::BilliardsAssetManager& assetManager,
                                                 engine::SceneObject& parentObject,
                                                 std::shared_ptr<engine::SoundPool> player);

    // Left (1 - panStereo) x volume, right (1 + panStereo) x volume, once, at the normal rate.
    void Play();
    void Stop();

    const std::string& Name() const { return name_; }
    float length() const { return length_; }

    engine::Ref<AudioClipHolder> clipHolder;
    engine::SoundId soundId = 0;
    engine::StreamId streamId = 0;
    bool enabled = false;  // lent out
    float panStereo = 0.0f;
    float volume = 1.0f;

private:
    std::string name_;
    float length_ = 0.0f;
    std::shared_ptr<engine::SoundPool> player_;
};

}  // namespace baize::shell
