/*
 * Creates sources for named sounds and plays them through a shared native player. Create joins two
 * lookups under one name, the clip and the native sound id, and puts a holder object for the clip
 * under the parent. Play stores the stream id that Stop needs.
 */
#include "shell/sound/ZtAudioSource.h"

#include "core/assets/BilliardsAssetManager.h"
#include "engine/scene/Scene.h"
#include "shell/sound/AudioClipHolder.h"

namespace baize::shell {

std::shared_ptr<ZtAudioSource> ZtAudioSource::Create(const std::string& soundName,
                                                     core::BilliardsAssetManager& assetManager,
                                                     engine::SceneObject& parentObject,
                                                     std::shared_ptr<engine::SoundPool> player) {
    const auto clip = assetManager.audioClipsDictionary.find(soundName);
    const auto sound = assetManager.androidAudioClipsDictionary.find(soundName);
    // Everything is checked before the scene object is created, so a refused call leaves nothing
    // behind under the parent.
    if (!player || clip == assetManager.audioClipsDictionary.end() || !clip->second ||
        sound == assetManager.androidAudioClipsDictionary.end() || sound->second == 0) {
        return nullptr;
    }
    auto& holderObject = parentObject.GetScene().CreateObject(soundName, &parentObject);
    auto& holder = holderObject.AddComponent<AudioClipHolder>();
    holder.clip = clip->second;
    holder.length = player->Length(sound->second);

    auto source = std::make_shared<ZtAudioSource>();
    source->clipHolder = engine::Ref<AudioClipHolder>(holder);
    source->soundId = sound->second;
    source->name_ = soundName;
    source->length_ = holder.length;
    source->player_ = std::move(player);
    return source;
}

void ZtAudioSource::Play() {
    // With panStereo 0.5 and volume 0.4 the left side gets 0.2 and the right 0.6; at pan 0 both
    // get the plain volume. streamId holds the latest start, and that is the one Stop acts on.
    streamId = player_->PlayStereo(soundId, (1.0f - panStereo) * volume,
                                   (1.0f + panStereo) * volume, 1, 0, 1.0f);
}

void ZtAudioSource::Stop() {
    player_->Stop(streamId);
}

}  // namespace baize::shell
