/*
 * Tests the sound system against a silent pool that records plays and stops, with an asset manager
 * filled by hand and each loaded clip set to one second. Time moves only when a test calls
 * Advance, so the 50 ms guard against repeats, the delayed starts and the return of players to
 * their queues can be checked at exact moments. Sound names lead through the asset manager to pool
 * ids, by which the recorded plays are told apart.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/BilliardsAssetManager.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "shell/settings/SettingsModel.h"
#include "shell/sound/SoundSystem.h"
#include "shell/sound/SoundTemplates.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

// Counts stops, so a second stop of the same player shows.
class CountingPool : public engine::SilentSoundPool {
public:
    // Records before forwarding, so a stop is kept even when the stream has already ended.
    void Stop(engine::StreamId stream) override {
        stops.push_back(stream);
        engine::SilentSoundPool::Stop(stream);
    }
    std::vector<engine::StreamId> stops;
};

constexpr float kClipSeconds = 1.0f;

class SoundSystemTest : public ::testing::Test {
protected:
    SoundSystemTest() {
        auto& injector = context.GetInjector();
        injector.BindValue<engine::TweenManager>(engine.Tweens(), inject::Scope::CrossContext);
        injector.BindValue<SettingsModel>(settings, inject::Scope::CrossContext);
        injector.BindValue<core::BilliardsAssetManager>(assets, inject::Scope::CrossContext);
        injector.BindValue<engine::SoundPool>(pool, inject::Scope::CrossContext);
        injector.Inject(*settings);
        for (const char* name : SoundTemplates::kSoundNames) {
            Load(name);
        }
        auto& object = engine.GetScene().CreateObject("GlobalServices");
        sounds = &object.AddComponent<SoundSystem>();
        sounds->InjectWith(injector);
    }

    // Fills both tables of the asset manager under the name: one holds the clip asset, the other
    // the pool's id. The length is set by hand because it decides when a player returns.
    engine::SoundId Load(const std::string& name) {
        const engine::SoundId id = pool->Load("Sounds/" + name + ".mp3");
        pool->SetLength(id, kClipSeconds);
        assets->audioClipsDictionary[name] = std::make_shared<core::AudioClipAsset>(name, "");
        assets->androidAudioClipsDictionary[name] = id;
        return id;
    }
    engine::SoundId IdOf(const std::string& name) {
        return assets->androidAudioClipsDictionary.at(name);
    }
    // Plays of the sound so far.
    std::vector<engine::SilentSoundPool::PlayRecord> PlaysOf(const std::string& name) {
        std::vector<engine::SilentSoundPool::PlayRecord> out;
        for (const auto& r : pool->Played()) {
            if (r.sound == IdOf(name)) {
                out.push_back(r);
            }
        }
        return out;
    }
    // One frame of the given length, not many short ones: whatever falls due within it is handled
    // in that single frame.
    void Advance(double seconds) {
        driver.Script({seconds});
        driver.RunFrame();
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    inject::Context context;
    std::shared_ptr<SettingsModel> settings = std::make_shared<SettingsModel>();
    std::shared_ptr<core::BilliardsAssetManager> assets =
        std::make_shared<core::BilliardsAssetManager>();
    std::shared_ptr<CountingPool> pool = std::make_shared<CountingPool>();
    SoundSystem* sounds = nullptr;
};

TEST_F(SoundSystemTest, TheSameNameIsRefusedWithinFiftyMillisecondsAndKeepsItsTime) {
    EXPECT_NE(sounds->PlaySound("ball_hits_ball", 1, 0), nullptr);  // 0 ms
    Advance(0.040);
    EXPECT_EQ(sounds->PlaySound("ball_hits_ball", 1, 0), nullptr);  // 40 ms
    Advance(0.020);
    // 60 ms after the first: a refusal that moved the time to 40 ms would refuse this too.
    EXPECT_NE(sounds->PlaySound("ball_hits_ball", 1, 0), nullptr);
    EXPECT_EQ(PlaysOf("ball_hits_ball").size(), 2u);

    // Other names at the same moment all play.
    for (const char* name : {"ball_hits_ramp", "ball_sunk", "click", "victory"}) {
        // Times are kept by name. One time for all would refuse these, as ball_hits_ball has
        // played at this very moment.
        EXPECT_NE(sounds->PlaySound(name, 1, 0), nullptr) << name;
    }
}

TEST_F(SoundSystemTest, WithSoundOffNothingPlaysAndNoTimeIsRecorded) {
    settings->SoundEnabled.SetValue(false);
    // Refused by the switch without noting a time; otherwise the guard would refuse the play
    // below, which comes without any time passing.
    EXPECT_EQ(sounds->PlaySound("click", 1, 0), nullptr);
    EXPECT_TRUE(pool->Played().empty());
    settings->SoundEnabled.SetValue(true);
    EXPECT_NE(sounds->PlaySound("click", 1, 0), nullptr);  // the same moment
}

TEST_F(SoundSystemTest, InitPreparesPlayersInOrderAndQueuesOnlyGrow) {
    sounds->Init();
    for (const auto& prepared : SoundSystem::kPreparedSounds) {
        EXPECT_EQ(sounds->IdlePlayers(prepared.name), static_cast<std::size_t>(prepared.players))
            << prepared.name;
    }
    EXPECT_FALSE(sounds->HasQueue("player_level_up"));
    EXPECT_EQ(engine.GetScene().Find("GlobalServices")->ChildCount(),
              20u);  // one clip holder a player

    std::vector<std::shared_ptr<ZtAudioSource>> players;
    for (int i = 0; i < 5; ++i) {
        // The fifth play finds the four prepared players in use and gets a new one. The starts are
        // 0.06 s apart, just outside the guard.
        players.push_back(sounds->PlaySound("ball_hits_ball", 0.5f, 0));
        ASSERT_NE(players.back(), nullptr) << i;
        EXPECT_TRUE(players.back()->enabled);
        Advance(0.06);
    }
    EXPECT_NE(players[4], players[0]);  // a fifth player, not the first one again
    EXPECT_EQ(sounds->IdlePlayers("ball_hits_ball"), 0u);
    // Starts at 0, 0.06, 0.12, 0.18 and 0.24 s give returns 1.1 s later: 1.10, 1.16, 1.22, 1.28
    // and 1.34 s. This advance ends at 1.30 s, the next one at 1.40 s.
    Advance(kClipSeconds);  // the first four are back, 1.1 s after they started
    EXPECT_EQ(sounds->IdlePlayers("ball_hits_ball"), 4u);
    Advance(0.1);
    EXPECT_EQ(sounds->IdlePlayers("ball_hits_ball"), 5u);
    EXPECT_FALSE(players[0]->enabled);

    // A player comes back after its clip and 0.1 s of real time, stopped or not, whatever the
    // time scale.
    engine.GetTime().SetTimeScale(0.0f);
    auto player = sounds->PlaySound("click", 1, 0);
    player->Stop();
    Advance(kClipSeconds);
    EXPECT_EQ(sounds->IdlePlayers("click"), 0u);
    Advance(SoundSystem::kReturnDelay + 0.01);
    EXPECT_EQ(sounds->IdlePlayers("click"), 1u);
}

TEST_F(SoundSystemTest, VolumesAndPositionsOfTheTableSoundsAndTheClick) {
    struct Case {
        const char* what;
        std::function<void()> play;
        const char* sound;
        float left;
        float right;
    };
    // The left and right values fit the volume times 1 minus and 1 plus x / 1.5. The cushion row
    // at x = -0.75 gives 0.4 * 1.5 = 0.6 and 0.4 * 0.5 = 0.2; the ball at 1.5 gives 0 and 0.5 * 2
    // = 1. For the pocket and the cue the volume is derived from the input first: a strike of 0.1
    // becomes 0.3, and one of 0.5 stops at 1.
    const std::vector<Case> cases = {
        {"pocket, weak contact", [&] { sounds->PlayBallSunkSound(0, 0.01f); }, "ball_sunk", 0.1f,
         0.1f},
        {"pocket, hard contact", [&] { sounds->PlayBallSunkSound(0, 0.5f); }, "ball_sunk", 1, 1},
        {"ball at the right edge", [&] { sounds->PlayHitBallSound(1.5f, 0.5f); }, "ball_hits_ball",
         0, 1},
        {"cushion left of centre", [&] { sounds->PlayHitBandSound(-0.75f, 0.4f); },
         "ball_hits_ramp", 0.6f, 0.2f},
        {"strike", [&] { sounds->PlayStrikeCueSound(0, 0.1f); }, "cue_hits_ball", 0.3f, 0.3f},
        {"strike, limited by the player", [&] { sounds->PlayStrikeCueSound(0, 0.5f); },
         "cue_hits_ball", 1, 1},
        {"click", [&] { sounds->PlaySound("click", 1, 0); }, "click", 1, 1},
    };
    for (const auto& c : cases) {
        const std::size_t before = pool->Played().size();
        c.play();
        ASSERT_EQ(pool->Played().size(), before + 1) << c.what;
        const auto& r = pool->Played().back();
        EXPECT_EQ(r.sound, IdOf(c.sound)) << c.what;
        EXPECT_NEAR(r.left, c.left, 1e-6) << c.what;
        EXPECT_NEAR(r.right, c.right, 1e-6) << c.what;
        EXPECT_EQ(r.priority, 1) << c.what;
        EXPECT_EQ(r.loop, 0) << c.what;
        EXPECT_EQ(r.rate, 1.0f) << c.what;
        // Some rows repeat the sound of the row before and would be refused within 50 ms.
        Advance(0.06);
    }
}

TEST_F(SoundSystemTest, TheLowTimeSoundKeepsOnlyItsLastPlayer) {
    sounds->PlayLowTimeSound();
    const auto first = sounds->LowTimeAudioSource();
    ASSERT_NE(first, nullptr);
    Advance(0.06);
    sounds->PlayLowTimeSound();
    const auto second = sounds->LowTimeAudioSource();
    ASSERT_NE(second, nullptr);
    // A second request brings a new player and the system forgets the first one, so only the
    // second can be stopped later.
    EXPECT_NE(second, first);
    EXPECT_TRUE(pool->IsPlaying(first->streamId));  // the first plays to its end

    sounds->StopLowTimeSound();
    // The first stop lets go of the player, so the repeated one does not reach the pool and one
    // stop is recorded.
    sounds->StopLowTimeSound();
    EXPECT_EQ(pool->stops, (std::vector<engine::StreamId>{second->streamId}));
    EXPECT_FALSE(pool->IsPlaying(second->streamId));

    // Refused by the guard: nothing is kept, so stopping does nothing.
    sounds->PlayLowTimeSound();
    // No time has passed since the second play, so both requests are refused, and the refusal
    // leaves null as the kept player.
    sounds->PlayLowTimeSound();
    EXPECT_EQ(sounds->LowTimeAudioSource(), nullptr);
    sounds->StopLowTimeSound();
    EXPECT_EQ(pool->stops.size(), 1u);
}

TEST_F(SoundSystemTest, ADelayedRequestMeetsTheGuardAndTheSwitchWhenItStarts) {
    // A delayed request returns null, as no player has started yet. The guard and the sound switch
    // are asked when the delay ends, not here.
    EXPECT_EQ(sounds->PlaySound("game_start", 1, 0, 0.5f), nullptr);
    EXPECT_EQ(sounds->PlaySound("victory", 1, 0, 0.5f), nullptr);
    EXPECT_TRUE(pool->Played().empty());
    Advance(0.48);
    EXPECT_NE(sounds->PlaySound("game_start", 1, 0), nullptr);
    settings->SoundEnabled.SetValue(false);
    // The clock now stands at 0.51 s, past both due times of 0.50 s.
    Advance(0.03);
    // game_start started 30 ms before its delayed request came due; victory found sound off.
    EXPECT_EQ(PlaysOf("game_start").size(), 1u);
    EXPECT_TRUE(PlaysOf("victory").empty());

    settings->SoundEnabled.SetValue(true);
    engine.GetTime().SetTimeScale(0.0f);  // the delay runs on real time
    sounds->PlaySound("defeat", 0.5f, 0, 0.2f);
    Advance(0.25);
    ASSERT_EQ(PlaysOf("defeat").size(), 1u);
    EXPECT_EQ(PlaysOf("defeat")[0].left, 0.5f);
}

TEST_F(SoundSystemTest, AWallClockSetBackChangesNothing) {
    const char* zone = std::getenv("TZ");
    // Copied, because setenv may overwrite the text that getenv points to.
    const std::string saved = zone ? zone : "";
    // The sign in a POSIX TZ string is reversed: UTC1 below is one hour behind UTC, so local time
    // falls back while elapsed time runs on.
    setenv("TZ", "UTC0", 1);
    tzset();
    ASSERT_NE(sounds->PlaySound("click", 1, 0), nullptr);
    // The local time jumps back an hour, as at the end of summer time.
    setenv("TZ", "UTC1", 1);
    tzset();
    Advance(0.06);
    EXPECT_NE(sounds->PlaySound("click", 1, 0), nullptr);
    // TZ belongs to the whole process, so later tests need it as it was; a variable that was not
    // set is removed again, not left empty.
    if (zone) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(SoundSystemTest, ANameWithoutALoadedSoundWarnsOnceAndPlaysNothing) {
    testing::LogCapture log;
    // An id of 0 stands for a sound that did not load. The log is captured before Init, so
    // warnings from there count as well.
    assets->androidAudioClipsDictionary["victory"] = 0;  // its file did not load
    sounds->Init();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sounds->PlaySound("no_such_sound", 1, 0), nullptr);
        EXPECT_EQ(sounds->PlaySound("victory", 1, 0), nullptr);
        Advance(0.06);
    }
    int warnings = 0;
    for (const auto& line : log.Lines()) {
        // Adds 1 for each matching line. Six refused plays must give two warnings, one per name.
        warnings += line.message.find("no loaded sound named") != std::string::npos;
    }
    EXPECT_EQ(warnings, 2);
    EXPECT_NE(sounds->PlaySound("defeat", 1, 0), nullptr);  // the others still play
}

}  // namespace
}  // namespace baize::shell
