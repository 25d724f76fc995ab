/*
 * Decodes sounds into SDL_mixer chunks and plays each on the channel whose number equals its slot
 * in the stream table. A play looks up the chunk, fetches or makes a copy for the asked rate,
 * claims a slot, then sets the channel's levels and starts it. The table tells which stream id
 * holds a slot, the mixer whether it still sounds, and channelSound_ which sound was last started
 * there. The pool owns the chunks, so a channel must be halted before its chunk is freed.
 */
#include "engine/audio/MixerSoundPool.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/Log.h"

namespace baize::engine {
namespace {

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Undoes the init, so that a second attempt starts the audio subsystem afresh and picks
        // its driver again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The mixer leaves the stream open when it does not recognise the data, whatever it is told; we
// close it ourselves in every case.
Mix_Chunk* LoadAndClose(SDL_RWops* stream) {
    if (stream == nullptr) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    return chunk;
}

}  // namespace

MixerSoundPool::MixerSoundPool(int streams)
    : table_(std::max(1, streams)), channelSound_(static_cast<std::size_t>(std::max(1, streams))) {
    if (!OpenDevice()) {
        Log::Warning("no sound device (", SDL_GetError(), "), sounds play on the dummy driver");
        // SDL reads this hint when audio starts, so it must be set before the retry; the override
        // priority also beats a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!OpenDevice()) {
            throw std::runtime_error(std::string("sound output failed: ") + Mix_GetError());
        }
    }
    Mix_AllocateChannels(table_.Size());
}

MixerSoundPool::~MixerSoundPool() {
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : rateChunks_) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [id, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerSoundPool::Driver() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver ? driver : "";
}

SoundId MixerSoundPool::Keep(Mix_Chunk* chunk) {
    const SoundId id = nextSound_++;
    chunks_[id] = chunk;
    return id;
}

// Frees the chunk and its copies at other rates. The caller must have halted the channels that
// play them.
void MixerSoundPool::FreeSound(SoundId sound) {
    for (auto it = rateChunks_.begin(); it != rateChunks_.end();) {
        if (it->first.first == sound) {
            Mix_FreeChunk(it->second);
            it = rateChunks_.erase(it);
        } else {
            ++it;
        }
    }
    if (auto it = chunks_.find(sound); it != chunks_.end()) {
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }
}

SoundId MixerSoundPool::Load(const std::string& path) {
    auto it = byPath_.find(path);
    if (it != byPath_.end()) {
        return it->second;
    }
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = stream ? LoadAndClose(stream) : nullptr;
    // A failure is not remembered, so a later Load of the same path tries the file again.
    if (chunk == nullptr) {
        Log::Warning("sound ", path, " not loaded: ", Mix_GetError());
        return 0;
    }
    const SoundId id = Keep(chunk);
    byPath_[path] = id;
    paths_[id] = path;
    return id;
}

SoundId MixerSoundPool::LoadFromMemory(const std::vector<std::uint8_t>& bytes) {
    // SDL takes the size as an int, so a larger buffer is refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        return 0;
    }
    Mix_Chunk* chunk =
        LoadAndClose(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (chunk == nullptr) {
        Log::Warning("sound from memory not loaded: ", Mix_GetError());
        return 0;
    }
    return Keep(chunk);
}

void MixerSoundPool::Unload(SoundId sound) {
    auto it = chunks_.find(sound);
    if (it == chunks_.end()) {
        return;
    }
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < table_.Size(); ++channel) {
        // The entry stays after a play ends by itself, so this can also match a channel that is
        // already silent.
        if (channelSound_[static_cast<std::size_t>(channel)] == sound) {
            Mix_HaltChannel(channel);
            table_.Release(channel);
            channelSound_[static_cast<std::size_t>(channel)] = 0;
        }
    }
    FreeSound(sound);
    auto path = paths_.find(sound);
    if (path != paths_.end()) {
        byPath_.erase(path->second);
        paths_.erase(path);
    }
}

// Pan only turns down the far side: volume 0.8 with pan 0.5 gives left 0.8 * 0.5 = 0.4 and right
// 0.8.
StreamId MixerSoundPool::Play(SoundId sound, float volume, float pan) {
    volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    return PlayStereo(sound, volume * std::min(1.0f, 1.0f - pan),
                      volume * std::min(1.0f, 1.0f + pan), kDefaultPriority, 0, 1.0f);
}

StreamId MixerSoundPool::PlayStereo(SoundId sound, float leftVolume, float rightVolume,
                                    int priority, int loop, float rate) {
    auto it = chunks_.find(sound);
    if (it == chunks_.end()) {
        return 0;
    }
    rate = std::isnan(rate) ? 1.0f : std::clamp(rate, kMinRate, kMaxRate);
    // The chunk is settled before a slot is claimed, so a failure here cuts off no other play.
    Mix_Chunk* chunk = AtRate(sound, it->second, rate);
    if (chunk == nullptr) {
        return 0;
    }
    // A slot whose sound has run out counts as free, although the table still holds its old stream
    // id.
    const auto claim = table_.Take([](int channel) { return Mix_Playing(channel) != 0; }, priority);
    if (claim.slot < 0) {
        return 0;
    }
    // Halting a channel drops its effects, panning among them, so this has to come before
    // Mix_SetPanning.
    Mix_HaltChannel(claim.slot);
    auto level = [](float v) {
        v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
        // Maps 0..1 to the mixer's 0..255, rounding to nearest: 0.5 gives 127.5, stored as 128.
        return static_cast<Uint8>(std::lround(255.0f * v));
    };
    Mix_Volume(claim.slot, MIX_MAX_VOLUME);
    Mix_SetPanning(claim.slot, level(leftVolume), level(rightVolume));
    if (Mix_PlayChannel(claim.slot, chunk, std::max(loop, -1)) < 0) {
        Log::Warning("sound not played: ", Mix_GetError());
        table_.Release(claim.slot);
        return 0;
    }
    channelSound_[static_cast<std::size_t>(claim.slot)] = sound;
    return claim.stream;
}

// Rates are rounded to hundredths, which bounds the copies kept per sound: 1.004 becomes 100 and
// uses the original, 1.256 becomes 126. When no copy can be made the original is returned, so the
// sound plays at normal speed instead of failing.
Mix_Chunk* MixerSoundPool::AtRate(SoundId sound, Mix_Chunk* chunk, float rate) {
    const int hundredths = static_cast<int>(std::lround(rate * 100.0f));
    if (hundredths == 100) {
        return chunk;
    }
    const auto key = std::make_pair(sound, hundredths);
    if (auto found = rateChunks_.find(key); found != rateChunks_.end()) {
        return found->second;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The mixer converts a chunk to the output format on loading, so the output's format also
    // describes the samples in abuf.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS ||
        channels < 1) {
        Log::Warning("sound at rate ", rate, " not made: the output is not 16-bit");
        return chunk;
    }
    // Linear interpolation between neighbouring frames, channel by channel.
    const auto* in = reinterpret_cast<const Sint16*>(chunk->abuf);
    // Two bytes a sample: 4000 bytes of stereo are 1000 frames, and at rate 1.5 they become 666
    // frames or 2664 bytes.
    const std::size_t inFrames = chunk->alen / (2u * static_cast<std::size_t>(channels));
    const double step = static_cast<double>(hundredths) / 100.0;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / step);
    const std::size_t bytes = outFrames * 2u * static_cast<std::size_t>(channels);
    // Both blocks come from SDL_malloc because Mix_FreeChunk releases them later. At least one
    // byte is asked for, so null means failure and not an empty sound.
    auto* out = static_cast<Sint16*>(SDL_malloc(bytes == 0 ? 1 : bytes));
    auto* made = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (out == nullptr || made == nullptr) {
        SDL_free(out);
        SDL_free(made);
        return chunk;
    }
    for (std::size_t f = 0; f < outFrames; ++f) {
        // At rate 1.5 output frame 3 lies at 4.5, halfway between input frames 4 and 5.
        const double at = static_cast<double>(f) * step;
        const auto i = static_cast<std::size_t>(at);
        const double t = at - static_cast<double>(i);
        // The last input frame has no successor and is blended with itself.
        const std::size_t j = std::min(i + 1, inFrames - 1);
        for (int c = 0; c < channels; ++c) {
            const double a = in[i * static_cast<std::size_t>(channels) + c];
            const double b = in[j * static_cast<std::size_t>(channels) + c];
            out[f * static_cast<std::size_t>(channels) + c] =
                static_cast<Sint16>(std::lround(a + (b - a) * t));
        }
    }
    // Marks the samples as the chunk's own, so Mix_FreeChunk frees them with it.
    made->allocated = 1;
    made->abuf = reinterpret_cast<Uint8*>(out);
    made->alen = static_cast<Uint32>(bytes);
    made->volume = chunk->volume;
    rateChunks_[key] = made;
    return made;
}

float MixerSoundPool::Length(SoundId sound) const {
    auto it = chunks_.find(sound);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (it == chunks_.end() || Mix_QuerySpec(&frequency, &format, &channels) == 0 ||
        frequency <= 0 || channels <= 0) {
        return 0.0f;
    }
    // For 16-bit stereo at 44100 Hz this is 176400, so a chunk of 88200 bytes lasts 0.5 seconds.
    const double bytesPerSecond =
        static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return static_cast<float>(static_cast<double>(it->second->alen) / bytesPerSecond);
}

void MixerSoundPool::Stop(StreamId stream) {
    // A stream that was cut off no longer holds a slot, so its old id cannot halt the play that
    // replaced it.
    if (auto slot = table_.SlotOf(stream)) {
        Mix_HaltChannel(*slot);
        table_.Release(*slot);
        channelSound_[static_cast<std::size_t>(*slot)] = 0;
    }
}

void MixerSoundPool::StopAll() {
    Mix_HaltChannel(-1);
    for (int i = 0; i < table_.Size(); ++i) {
        table_.Release(i);
        channelSound_[static_cast<std::size_t>(i)] = 0;
    }
}

bool MixerSoundPool::IsPlaying(StreamId stream) const {
    const auto slot = table_.SlotOf(stream);
    // Both tests are needed: the table keeps an id after its sound has run out, and the mixer
    // alone cannot tell which play is sounding.
    return slot && Mix_Playing(*slot) != 0;
}

}  // namespace baize::engine
