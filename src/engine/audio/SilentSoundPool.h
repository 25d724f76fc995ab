#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/SoundPool.h"
#include "engine/audio/StreamTable.h"

namespace baize::engine {

// Plays nothing and records every play; for tests and for machines without sound. Streams are
// busy until stopped or cut off, as if every sound were long; lengths are what SetLength says.
class SilentSoundPool : public SoundPool {
public:
    // Play records volume and pan as given (clamped) and the channels they make; PlayStereo
    // records its channels with volume 1 and pan 0.
    struct PlayRecord {
        SoundId sound;
        StreamId stream;
        float volume;
        float pan;
        float left = 1.0f;
        float right = 1.0f;
        int priority = kDefaultPriority;
        int loop = 0;
        float rate = 1.0f;
    };

    explicit SilentSoundPool(int streams = kDefaultStreams);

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

    // The length Length reports for a loaded sound (0 until set).
    void SetLength(SoundId sound, float seconds) { lengths_[sound] = seconds; }

    const std::vector<PlayRecord>& Played() const { return played_; }
    // Path a sound was loaded from (empty for sounds from memory or unknown ids).
    std::string PathOf(SoundId sound) const;

private:
    StreamTable table_;
    std::map<std::string, SoundId> byPath_;
    std::map<SoundId, std::string> sounds_;
    std::map<SoundId, float> lengths_;
    std::vector<PlayRecord> played_;
    SoundId nextSound_ = 1;
};

}  // namespace baize::engine
