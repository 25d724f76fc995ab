/*
 * Stands in for a real pool by handing out sound and stream ids and logging plays without
 * producing audio. Loading only registers an id; a play needs a registered sound, claims a slot in
 * the stream table and appends a record. No clock runs, so a slot stays held until it is stopped
 * or taken over.
 */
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
    // The file is not opened, so a path that does not exist also gets an id.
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
    lengths_.erase(sound);
}

namespace {

float Level(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

StreamId SilentSoundPool::Play(SoundId sound, float volume, float pan) {
    if (sounds_.count(sound) == 0) {
        return 0;
    }
    const auto claim = table_.Take([](int) { return true; });
    volume = Level(volume);
    pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    PlayRecord record{sound, claim.stream, volume, pan};
    // The same pan rule as the mixer pool: volume 0.6 with pan -0.5 gives left 0.6 and right 0.3.
    record.left = volume * std::min(1.0f, 1.0f - pan);
    record.right = volume * std::min(1.0f, 1.0f + pan);
    played_.push_back(record);
    return claim.stream;
}

StreamId SilentSoundPool::PlayStereo(SoundId sound, float leftVolume, float rightVolume,
                                     int priority, int loop, float rate) {
    if (sounds_.count(sound) == 0) {
        return 0;
    }
    // Every held slot reports busy, so only one never used or released is free; otherwise priority
    // and age decide.
    const auto claim = table_.Take([](int) { return true; }, priority);
    // A refused play returns before the log is touched and leaves no record.
    if (claim.slot < 0) {
        return 0;
    }
    PlayRecord record{sound, claim.stream, 1.0f, 0.0f};
    record.left = Level(leftVolume);
    record.right = Level(rightVolume);
    record.priority = priority;
    record.loop = std::max(loop, -1);
    record.rate = std::isnan(rate) ? 1.0f : std::clamp(rate, kMinRate, kMaxRate);
    played_.push_back(record);
    return claim.stream;
}

float SilentSoundPool::Length(SoundId sound) const {
    // SetLength accepts any id, so the sound is checked first and a length set for an unloaded one
    // is not reported.
    if (sounds_.count(sound) == 0) {
        return 0.0f;
    }
    auto it = lengths_.find(sound);
    return it == lengths_.end() ? 0.0f : it->second;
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
    // Holding a slot is the whole test, since nothing here ends by itself.
    return table_.SlotOf(stream).has_value();
}

std::string SilentSoundPool::PathOf(SoundId sound) const {
    auto it = sounds_.find(sound);
    return it == sounds_.end() ? std::string() : it->second;
}

}  // namespace baize::engine
