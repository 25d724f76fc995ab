#include "engine/audio/SilentSoundPool.h"

#include <algorithm>
#include <cmath>

namespace baize::engine {

SilentSoundPool::SilentSoundPool(int streams) : table_(std::max(1, streams)) {}

SoundId SilentSoundPool::Load(const std::string& path) {
    if (path.empty()) {
        return 0;
    }
    auto it = byPath_.find(path);
    if (it != byPath_.end()) {
        return it->second;
    }
    const SoundId id = nextSound_++;
    byPath_[path] = id;
    sounds_[id] = path;
    return id;
}

SoundId SilentSoundPool::LoadFromMemory(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) {
        return 0;
    }
    const SoundId id = nextSound_++;
    sounds_[id] = "";
    return id;
}

void SilentSoundPool::Unload(SoundId sound) {
    auto it = sounds_.find(sound);
    if (it == sounds_.end()) {
        return;
    }
    byPath_.erase(it->second);
    sounds_.erase(it);
}

StreamId SilentSoundPool::Play(SoundId sound, float volume, float pan) {
    if (sounds_.count(sound) == 0) {
        return 0;
    }
    const auto claim = table_.Take([](int) { return true; });
    const PlayRecord record{sound, claim.stream,
                            std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f),
                            std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f)};
    played_.push_back(record);
    return claim.stream;
}

void SilentSoundPool::Stop(StreamId stream) {
    if (auto slot = table_.SlotOf(stream)) {
        table_.Release(*slot);
    }
}

void SilentSoundPool::StopAll() {
    for (int i = 0; i < table_.Size(); ++i) {
        table_.Release(i);
    }
}

bool SilentSoundPool::IsPlaying(StreamId stream) const {
    return table_.SlotOf(stream).has_value();
}

std::string SilentSoundPool::PathOf(SoundId sound) const {
    auto it = sounds_.find(sound);
    return it == sounds_.end() ? std::string() : it->second;
}

}  // namespace baize::engine
