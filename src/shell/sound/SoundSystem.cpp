/*
 * Keeps idle players in one queue per sound name and lends them out. PlaySound takes a player from
 * the queue, or makes one if it is empty, starts it and schedules its return for shortly after the
 * clip's end. Inject has to run before Init, which fills the queues ahead of time, because new
 * players need the asset manager. The methods for table sounds only turn ball data into volume and
 * pan.
 */
#include "shell/sound/SoundSystem.h"

#include <algorithm>

#include "core/assets/BilliardsAssetManager.h"
#include "engine/audio/SoundPool.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"
#include "shell/settings/SettingsModel.h"

namespace baize::shell {

// Twenty players in all: 4 + 4 + 3 for the ball sounds and one for each of the other nine names.
const SoundSystem::PreparedSound SoundSystem::kPreparedSounds[12] = {
    {"ball_hits_ball", 4}, {"ball_hits_ramp", 4}, {"ball_sunk", 3},    {"chat_pop", 1},
    {"click", 1},          {"cue_hits_ball", 1},  {"defeat", 1},       {"game_start", 1},
    {"players_turn", 1},   {"power_activate", 1}, {"time_ticking", 1}, {"victory", 1},
};

void SoundSystem::Inject(inject::Injector& injector) {
    SettingsModel = injector.Get<shell::SettingsModel>();
    AssetManager = injector.Get<core::BilliardsAssetManager>();
    NativePlayer = injector.TryGet<engine::SoundPool>();
}

void SoundSystem::Init() {
    if (initialized_) {
        engine::Log::Warning("SoundSystem: Init runs once; the players are already made");
        return;
    }
    initialized_ = true;
    for (const auto& prepared : kPreparedSounds) {
        auto& queue = audioSourcePool[prepared.name];
        for (int i = 0; i < prepared.players; ++i) {
            auto player = NewPlayer(prepared.name);
            // A further try for the same name would fail too. The queue stays, but empty.
            if (!player) {
                break;
            }
            queue.push_back(std::move(player));
        }
    }
}

double SoundSystem::NowMilliseconds() const {
    return GetEngine().GetTime().UnscaledTimeSeconds() * 1000.0;
}

std::shared_ptr<ZtAudioSource> SoundSystem::NewPlayer(const std::string& soundName) {
    std::shared_ptr<ZtAudioSource> player;
    if (AssetManager) {
        player = ZtAudioSource::Create(soundName, *AssetManager, Object(), NativePlayer);
    }
    // The insert succeeds only the first time, so a missing name is logged once.
    if (!player && warnedMissing_.insert(soundName).second) {
        engine::Log::Warning("SoundSystem: no loaded sound named ", soundName);
    }
    return player;
}

std::shared_ptr<ZtAudioSource> SoundSystem::PlaySound(const std::string& soundName, float volume,
                                                      float pan, float delay) {
    // The later call passes no delay, so it goes through the checks below. The owner ties it to
    // this component, which the lambda captures as a bare pointer.
    if (delay > 0.0f) {
        GetEngine()
            .Tweens()
            .DelayedCall(
                delay, [this, soundName, volume, pan] { PlaySound(soundName, volume, pan); }, true)
            .SetOwner(Watch());
        return nullptr;
    }
    if (!SettingsModel || !SettingsModel->SoundEnabled.Value()) {
        return nullptr;
    }
    // After a start at 1000 ms, a request at 1049 is refused and one at 1050 passes. Refused
    // requests don't move the stored time.
    const double now = NowMilliseconds();
    if (auto last = playbackFilter.find(soundName);
        last != playbackFilter.end() && now - last->second < kRepeatGuardMilliseconds) {
        return nullptr;
    }
    playbackFilter[soundName] = now;

    auto& queue = audioSourcePool[soundName];
    std::shared_ptr<ZtAudioSource> player;
    if (!queue.empty()) {
        player = std::move(queue.front());
        queue.pop_front();
    } else {
        // A fifth overlapping "ball_hits_ball" gets here; its player later joins the queue, which
        // then holds five.
        player = NewPlayer(soundName);
        if (!player) {
            return nullptr;
        }
    }
    player->enabled = true;
    player->panStereo = pan;
    player->volume = volume;
    player->Play();
    GetEngine()
        .Tweens()
        .DelayedCall(
            player->length() + kReturnDelay,
            [this, player] {
                player->enabled = false;
                audioSourcePool[player->Name()].push_back(player);
            },
            true)
        .SetOwner(Watch());
    return player;
}

// The impulse serves directly as volume; a ball at 0.75 pans to 0.5.
void SoundSystem::PlayHitBallSound(float ballX, float collisionImpulse) {
    PlaySound("ball_hits_ball", collisionImpulse, Pan(ballX));
}

void SoundSystem::PlayHitBandSound(float ballX, float collisionImpulse) {
    PlaySound("ball_hits_ramp", collisionImpulse, Pan(ballX));
}

void SoundSystem::PlayBallSunkSound(float ballX, float collisionImpulse) {
    // An impulse of 0.2 gives 0.6, 0.01 is raised to 0.1 and 0.5 is capped at 1.
    PlaySound("ball_sunk", std::clamp(3.0f * collisionImpulse, 0.1f, 1.0f), Pan(ballX));
}

void SoundSystem::PlayStrikeCueSound(float ballX, float force) {
    PlaySound("cue_hits_ball", 3.0f * force, Pan(ballX));
}

void SoundSystem::PlayLowTimeSound() {
    lowTimeAudioSource = PlaySound(kLowTimeSound, 1.0f, 0.0f);
}

// Drops only this handle; the call scheduled by PlaySound still returns the player to its queue.
void SoundSystem::StopLowTimeSound() {
    if (lowTimeAudioSource) {
        lowTimeAudioSource->Stop();
        lowTimeAudioSource.reset();
    }
}

std::size_t SoundSystem::IdlePlayers(const std::string& soundName) const {
    auto it = audioSourcePool.find(soundName);
    return it == audioSourcePool.end() ? 0 : it->second.size();
}

}  // namespace baize::shell
