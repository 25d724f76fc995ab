#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "core/services/ISoundSystem.h"
#include "shell/sound/ZtAudioSource.h"

namespace baize::core {
class BilliardsAssetManager;
}
namespace baize::engine {
class SoundPool;
}

namespace baize::shell {

class SettingsModel;

// Plays the game's short sounds by name through the native sound player, from a queue of idle
// players per name. Nothing plays while sound is off; a name started less than 50 ms ago (on
// the real-time frame clock, which never runs backwards) is refused.
class SoundSystem : public engine::Cloneable<SoundSystem, common::InjectedBehaviour>,
                    public common::IBindable,
                    public common::IForceInject,
                    public core::ISoundSystem {
public:
    static constexpr double kRepeatGuardMilliseconds = 50.0;
    // A player goes back to its queue this long after its clip's end.
    static constexpr float kReturnDelay = 0.1f;
    static constexpr const char* kLowTimeSound = "time_ticking";

    // Names Init prepares players for, with how many, in this order.
    struct PreparedSound {
        const char* name;
        int players;
    };
    static const PreparedSound kPreparedSounds[12];

    std::shared_ptr<shell::SettingsModel> SettingsModel;
    std::shared_ptr<core::BilliardsAssetManager> AssetManager;
    // The native player the loader loaded the sounds into.
    std::shared_ptr<engine::SoundPool> NativePlayer;

    void Inject(inject::Injector& injector) override;
    bool RequiresContext() const override { return false; }

    void Init() override;

    // The player that plays, or none: sound off, the name refused by the guard, no loaded
    // sound of that name, or a delay. With a positive delay (real seconds) the request is made
    // then, guard and switch applied at that moment.
    std::shared_ptr<ZtAudioSource> PlaySound(const std::string& soundName, float volume, float pan,
                                             float delay = 0.0f);

    // The table's sounds, from what the table reads of the ball: its horizontal table
    // coordinate and the strength of its latest contact (or the cue's force).
    void PlayHitBallSound(float ballX, float collisionImpulse);
    void PlayHitBandSound(float ballX, float collisionImpulse);
    void PlayBallSunkSound(float ballX, float collisionImpulse);
    void PlayStrikeCueSound(float ballX, float force);

    void PlayLowTimeSound();
    void StopLowTimeSound();

    // Idle players of the name (0 for a name without a queue).
    std::size_t IdlePlayers(const std::string& soundName) const;
    bool HasQueue(const std::string& soundName) const { return audioSourcePool.count(soundName); }
    const std::shared_ptr<ZtAudioSource>& LowTimeAudioSource() const { return lowTimeAudioSource; }

private:
    static float Pan(float ballX) { return ballX / 1.5f; }
    std::shared_ptr<ZtAudioSource> NewPlayer(const std::string& soundName);
    double NowMilliseconds() const;

    std::map<std::string, std::deque<std::shared_ptr<ZtAudioSource>>> audioSourcePool;
    // Real-time milliseconds of each name's last accepted start.
    std::map<std::string, double> playbackFilter;
    std::shared_ptr<ZtAudioSource> lowTimeAudioSource;
    std::set<std::string> warnedMissing_;
    bool initialized_ = false;
};

}  // namespace baize::shell
