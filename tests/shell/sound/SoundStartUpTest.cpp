/*
 * Boots the client on a headless engine with a silent sound pool and follows the loader frame by
 * frame until loading finishes. It checks that the sound system and its players exist by the time
 * the root sound map signal is heard, and afterwards that a button click signal plays the click.
 * Boot has to run before Root is used. The other test needs none of this: it decodes the packaged
 * files on the mixer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/root/ClientBootstrap.h"
#include "core/root/RootContext.h"
#include "core/root/UnreachableHost.h"
#include "core/signals/AppFlowSignals.h"
#include "core/signals/WindowSignals.h"
#include "engine/audio/MixerSoundPool.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/SdlRuntime.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "platform/ads/ScriptedAdMediation.h"
#include "shell/ShellRegistration.h"
#include "shell/sound/SoundSystem.h"
#include "shell/sound/SoundTemplates.h"

namespace baize::shell {
namespace {

class SoundStartUpTest : public ::testing::Test {
protected:
    SoundStartUpTest() : device(engine::DesktopDevice::NoSystemFacts{}), driver(engine) {}

    void Boot() {
        core::RootBindingExtensions extensions;
        // No ad network in these runs.
        extensions.Add(core::RootBindingStep::Context, [](core::RootContext& root) {
            root.GetInjector().BindValue<platform::IAdMediation>(
                std::make_shared<platform::ScriptedAdMediation>(), inject::Scope::CrossContext);
        });
        ShellRegistration::Register(engine.Templates(), extensions);
        core::ClientBootstrap::CreateRoot(engine,
                                          core::RootPlatform{&device, &preferences, &http, &sounds},
                                          std::move(extensions));
    }
    inject::Injector& Root() { return inject::Context::FirstContext()->GetInjector(); }

    // The root gets plain pointers to the device, preferences, host and sounds. They are declared
    // before the engine and so are destroyed after it.
    engine::DesktopDevice device;
    engine::MemoryPreferences preferences;
    core::UnreachableHost http;
    engine::SilentSoundPool sounds;
    engine::Engine engine;
    engine::HeadlessDriver driver;
    // Captures this and is declared last, so it goes first, while the host it polls still exists.
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
};

TEST_F(SoundStartUpTest, TheLoaderStartsTheSoundsAndButtonClicksPlayTheClick) {
    Boot();
    bool finished = false;
    auto done = Root().Get<core::LoadingFinishedSignal>()->AddListener([&] { finished = true; });
    // Seen by the sound map's signal: the frame, and whether the players were made by then.
    std::optional<std::int64_t> mappedFrame;
    std::size_t playersWhenMapped = 0;
    auto mapped = Root().Get<core::MapRootSoundSignal>()->AddListener([&] {
        mappedFrame = engine.GetTime().FrameCount();
        // TryGet, because the system may not be bound yet; a missing system counts as zero
        // players, which fails the check for 4 below.
        auto system = Root().TryGet<SoundSystem>();
        playersWhenMapped = system ? system->IdlePlayers("ball_hits_ball") : 0;
    });
    std::optional<std::int64_t> firstFrameWithPlayers;
    // The limit of 200 frames turns a loader that never finishes into a failed assertion instead
    // of an endless loop.
    for (int frame = 0; frame < 200 && !finished; ++frame) {
        driver.RunFrame();
        auto system = Root().TryGet<SoundSystem>();
        if (!firstFrameWithPlayers && system && system->HasQueue("click")) {
            firstFrameWithPlayers = engine.GetTime().FrameCount();
        }
    }
    ASSERT_TRUE(finished);
    ASSERT_TRUE(mappedFrame.has_value());
    EXPECT_EQ(mappedFrame, firstFrameWithPlayers);  // Init ran in the frame of the signal,
    EXPECT_EQ(playersWhenMapped, 4u);               // before it

    auto system = Root().Get<SoundSystem>();
    for (const auto& prepared : SoundSystem::kPreparedSounds) {
        EXPECT_EQ(system->IdlePlayers(prepared.name), static_cast<std::size_t>(prepared.players))
            << prepared.name;
    }
    // Every packaged sound was handed to the native player, the level-up too.
    for (const char* name : SoundTemplates::kSoundNames) {
        const std::string file = std::string("Sounds/") + name + ".mp3";
        bool loaded = false;
        // The pool is asked for ids 1 to 13 only, so the range has to grow if more sounds are
        // loaded.
        for (engine::SoundId id = 1; id <= 13; ++id) {
            loaded = loaded || sounds.PathOf(id).ends_with(file);
        }
        EXPECT_TRUE(loaded) << name;
    }

    // Start-up may have played sounds already, so only the growth counts; the click is played
    // within the dispatch, without a frame.
    const std::size_t before = sounds.Played().size();
    Root().Get<core::PlayButtonClickSoundSignal>()->Dispatch();
    ASSERT_EQ(sounds.Played().size(), before + 1);
    EXPECT_TRUE(sounds.PathOf(sounds.Played().back().sound).ends_with("Sounds/click.mp3"));
}

TEST(PackagedSoundsTest, EveryFileDecodesOnTheMixer) {
    // Chosen before the pool is made, so the mixer does not depend on a real audio device.
    engine::SdlRuntime::UseHeadlessDrivers();
    engine::MixerSoundPool pool;
    const std::filesystem::path folder = std::filesystem::path(BAIZE_SOURCE_DIR) / "resources";
    for (const char* name : SoundTemplates::kSoundNames) {
        const auto file = folder / "Sounds" / (std::string(name) + ".mp3");
        const engine::SoundId id = pool.Load(file.string());
        // A failed load gives id 0. The length limits, in seconds, then catch a file that loads
        // but decodes to almost nothing or far too much.
        ASSERT_NE(id, 0) << file;
        EXPECT_GT(pool.Length(id), 0.02f) << name;
        EXPECT_LT(pool.Length(id), 2.0f) << name;
    }
}

}  // namespace
}  // namespace baize::shell
