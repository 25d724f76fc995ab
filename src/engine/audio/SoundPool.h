#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace baize::engine {

using SoundId = int;   // 0: no sound
using StreamId = int;  // 0: not playing

// A pool of short sounds played on a fixed number of streams. Each loaded file gets one sound id
// (loading the same path again gives the same id); each play gets a new stream id. When every
// stream is busy the play of the lowest priority is cut off for the new one, the oldest among
// equals; a new play of a lower priority than every busy stream is refused.
class SoundPool {
public:
    static constexpr int kDefaultStreams = 32;
    // The priority of Play.
    static constexpr int kDefaultPriority = 1;
    static constexpr float kMinRate = 0.5f;
    static constexpr float kMaxRate = 2.0f;

    virtual ~SoundPool() = default;

    // 0 when the file cannot be loaded.
    virtual SoundId Load(const std::string& path) = 0;
    virtual SoundId LoadFromMemory(const std::vector<std::uint8_t>& bytes) = 0;
    virtual void Unload(SoundId sound) = 0;

    // volume 0..1, pan -1 (left) .. 1 (right), both clamped. 0 for an unknown sound.
    virtual StreamId Play(SoundId sound, float volume = 1.0f, float pan = 0.0f) = 0;
    // Each channel's volume clamped to 0..1; loop 0 plays once, n plays n more times, -1 for
    // ever; rate clamped to kMinRate..kMaxRate (1 is the recorded speed). NaN volumes count as
    // 0 and a NaN rate as 1. 0 for an unknown sound or a refused play.
    virtual StreamId PlayStereo(SoundId sound, float leftVolume, float rightVolume, int priority,
                                int loop, float rate) = 0;
    // Stopping a stream that has ended or was cut off does nothing.
    virtual void Stop(StreamId stream) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(StreamId stream) const = 0;

    // Seconds one play of the sound lasts at rate 1; 0 for an unknown sound.
    virtual float Length(SoundId sound) const = 0;

    virtual int Streams() const = 0;
};

}  // namespace baize::engine
