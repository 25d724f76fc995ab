#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/SoundPool.h"
#include "engine/audio/StreamTable.h"

namespace baize::engine {

// Plays nothing and records every play; for tests and for machines without sound. Streams are
// busy until stopped or cut off, as if every sound were long.
class SilentSoundPool : public SoundPool {
public:
    struct PlayRecord {
        SoundId sound;
        StreamId stream;
        float volume;
        float pan;
    };

    explicit SilentSoundPool(int streams = kDefaultStreams);

    SoundId Load(const std::string& path) override;
    SoundId LoadFromMemory(const std::vector<std::uint8_t>& bytes) override;
    void Unload(SoundId sound) override;
    StreamId Play(SoundId sound, float volume = 1.0f, float pan = 0.0f) override;
    void Stop(StreamId stream) override;
    void StopAll() override;
    bool IsPlaying(StreamId stream) const override;
    int Streams() const override { return table_.Size(); }

    const std::vector<PlayRecord>& Played() const { return played_; }
    // Path a sound was loaded from (empty for sounds from memory or unknown ids).
    std::string PathOf(SoundId sound) const;

private:
    StreamTable table_;
    std::map<std::string, SoundId> byPath_;
    std::map<SoundId, std::string> sounds_;
    std::vector<PlayRecord> played_;
    SoundId nextSound_ = 1;
};

}  // namespace baize::engine
