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
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!OpenDevice()) {
            throw std::runtime_error(std::string("sound output failed: ") + Mix_GetError());
        }
    }
    Mix_AllocateChannels(table_.Size());
}

MixerSoundPool::~MixerSoundPool() {
    Mix_HaltChannel(-1);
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

SoundId MixerSoundPool::Load(const std::string& path) {
    auto it = byPath_.find(path);
    if (it != byPath_.end()) {
        return it->second;
    }
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = stream ? LoadAndClose(stream) : nullptr;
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
        if (channelSound_[static_cast<std::size_t>(channel)] == sound) {
            Mix_HaltChannel(channel);
            table_.Release(channel);
            channelSound_[static_cast<std::size_t>(channel)] = 0;
        }
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
    auto path = paths_.find(sound);
    if (path != paths_.end()) {
        byPath_.erase(path->second);
        paths_.erase(path);
    }
}

StreamId MixerSoundPool::Play(SoundId sound, float volume, float pan) {
    auto it = chunks_.find(sound);
    if (it == chunks_.end()) {
        return 0;
    }
    const auto claim = table_.Take([](int channel) { return Mix_Playing(channel) != 0; });
    Mix_HaltChannel(claim.slot);
    volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    Mix_Volume(claim.slot, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(claim.slot, left, right);
    if (Mix_PlayChannel(claim.slot, it->second, 0) < 0) {
        Log::Warning("sound not played: ", Mix_GetError());
        table_.Release(claim.slot);
        return 0;
    }
    channelSound_[static_cast<std::size_t>(claim.slot)] = sound;
    return claim.stream;
}

void MixerSoundPool::Stop(StreamId stream) {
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
    return slot && Mix_Playing(*slot) != 0;
}

}  // namespace baize::engine
