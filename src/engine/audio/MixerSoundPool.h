#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundPool.h"
#include "engine/audio/StreamTable.h"

namespace baize::engine {

// The sound pool on SDL_mixer: one mixer channel per stream. Where no sound device can be opened
// it falls back to SDL's dummy driver, so the pool always works (silently).
class MixerSoundPool : public SoundPool {
public:
    explicit MixerSoundPool(int streams = kDefaultStreams);
    ~MixerSoundPool() override;
    MixerSoundPool(const MixerSoundPool&) = delete;
    MixerSoundPool& operator=(const MixerSoundPool&) = delete;

    SoundId Load(const std::string& path) override;
    SoundId LoadFromMemory(const std::vector<std::uint8_t>& bytes) override;
    void Unload(SoundId sound) override;
    StreamId Play(SoundId sound, float volume = 1.0f, float pan = 0.0f) override;
    StreamId PlayStereo(SoundId sound, float leftVolume, float rightVolume, int priority, int loop,
                        float rate) override;
    void Stop(StreamId stream) override;
    void StopAll() override;
    bool IsPlaying(StreamId stream) const override;
    float Length(SoundId sound) const override;
    int Streams() const override { return table_.Size(); }

    // The SDL audio driver in use ("dummy" when no device was available).
    std::string Driver() const;

private:
    SoundId Keep(Mix_Chunk* chunk);
    // The sound's samples played at another rate, made on first use and kept with the sound.
    Mix_Chunk* AtRate(SoundId sound, Mix_Chunk* chunk, float rate);
    void FreeSound(SoundId sound);

    StreamTable table_;
    std::map<std::string, SoundId> byPath_;
    std::map<SoundId, Mix_Chunk*> chunks_;
    std::map<std::pair<SoundId, int>, Mix_Chunk*> rateChunks_;  // by rate in hundredths
    std::map<SoundId, std::string> paths_;
    std::vector<SoundId> channelSound_;
    SoundId nextSound_ = 1;
};

}  // namespace baize::engine
