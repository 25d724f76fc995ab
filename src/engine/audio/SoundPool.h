#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace baize::engine {

using SoundId = int;   // 0: no sound
using StreamId = int;  // 0: not playing

// A pool of short sounds played on a fixed number of streams. Each loaded file gets one sound id
// (loading the same path again gives the same id); each play gets a new stream id. When every
// stream is busy the oldest play is cut off for the new one.
class SoundPool {
public:
    static constexpr int kDefaultStreams = 32;

    virtual ~SoundPool() = default;

    // 0 when the file cannot be loaded.
    virtual SoundId Load(const std::string& path) = 0;
    virtual SoundId LoadFromMemory(const std::vector<std::uint8_t>& bytes) = 0;
    virtual void Unload(SoundId sound) = 0;

    // volume 0..1, pan -1 (left) .. 1 (right), both clamped. 0 for an unknown sound.
    virtual StreamId Play(SoundId sound, float volume = 1.0f, float pan = 0.0f) = 0;
    // Stopping a stream that has ended or was cut off does nothing.
    virtual void Stop(StreamId stream) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(StreamId stream) const = 0;

    virtual int Streams() const = 0;
};

}  // namespace baize::engine
