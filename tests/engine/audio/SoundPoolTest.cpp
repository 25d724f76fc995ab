/*
 * Checks two sound pools against the same habits: one that merely records its plays, and one that
 * plays through SDL on the dummy audio driver. Sounds are loaded to an id, a play turns that id
 * into a stream id, and 0 stands for failure in both steps. The recording pool is checked through
 * its list of plays, where clamped values can be read back. The mixer pool needs real sound data,
 * so a helper builds WAV bytes in memory and another puts them on disk. Headless drivers must be
 * chosen before the first mixer pool is built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/MixerSoundPool.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/render/SdlRuntime.h"
#include "support/TempDir.h"

namespace baize::engine {
namespace {

// A mono 16-bit PCM WAV of a sine tone.
std::vector<std::uint8_t> MakeWav(float seconds, int rate = 22050) {
    // The fraction is cut off, so 1.5 seconds at the default rate gives 33075 samples, each
    // written as two bytes below.
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::vector<std::uint8_t> out;
    // WAV numbers are little-endian. Shifting out the low byte first gives that order on a host of
    // either byte order, which copying the integer's memory would not.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(t[i]));
        }
    };
    tag("RIFF");
    // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 for the fmt chunk with its
    // header, and 8 for the data header, which makes 36, plus the samples.
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    // The fmt body is 16 bytes long: the six fields below take 2 + 2 + 4 + 4 + 2 + 2.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: one channel of two bytes, so 22050 samples need 44100 bytes.
    u32(static_cast<std::uint32_t>(rate) * 2);
    // Bytes per sample frame, followed by bits per sample. Both must change along with the channel
    // count or sample width.
    u16(2);
    u16(16);
    tag("data");
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A 440 Hz tone with a peak of 8000, well inside the 16-bit range of 32767, so the
        // narrowing cast cannot overflow.
        const double v = std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate) * 8000.0;
        // Going through the signed type first matters: converting a negative double straight to an
        // unsigned integer is undefined, while int16 to uint16 keeps the bit pattern.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

// The stream is a temporary, so it is flushed and closed at the end of its statement. The file is
// therefore complete before the caller passes the returned path to a pool.
std::string WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

TEST(SilentSoundPoolTest, OneIdPerFileAndARecordPerPlay) {
    SilentSoundPool pool;
    const SoundId hit = pool.Load("Sounds/hit.wav");
    const SoundId pocket = pool.Load("Sounds/pocket.wav");
    EXPECT_NE(hit, 0);
    EXPECT_NE(hit, pocket);
    EXPECT_EQ(pool.Load("Sounds/hit.wav"), hit);
    // An empty path yields no sound, and 0 is the id that says so.
    EXPECT_EQ(pool.Load(""), 0);

    const StreamId a = pool.Play(hit, 0.5f, -0.25f);
    const StreamId b = pool.Play(hit, 2.0f, -3.0f);
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    ASSERT_EQ(pool.Played().size(), 2u);
    EXPECT_EQ(pool.Played()[0].sound, hit);
    EXPECT_EQ(pool.Played()[0].volume, 0.5f);
    EXPECT_EQ(pool.Played()[0].pan, -0.25f);
    EXPECT_EQ(pool.Played()[1].volume, 1.0f);  // clamped
    EXPECT_EQ(pool.Played()[1].pan, -1.0f);
    // NaN passes through a plain min/max clamp unpredictably, so it has its own expected result:
    // silence for the volume and the centre for the pan.
    pool.Play(hit, std::nanf(""), std::nanf(""));
    EXPECT_EQ(pool.Played()[2].volume, 0.0f);
    EXPECT_EQ(pool.Played()[2].pan, 0.0f);
    // An unknown id is refused before anything is recorded, which is why the list still holds
    // three plays.
    EXPECT_EQ(pool.Play(999), 0);
    EXPECT_EQ(pool.Played().size(), 3u);

    pool.Stop(a);
    EXPECT_FALSE(pool.IsPlaying(a));
    EXPECT_TRUE(pool.IsPlaying(b));
    pool.Unload(hit);
    EXPECT_EQ(pool.Play(hit), 0);
    EXPECT_NE(pool.Load("Sounds/hit.wav"), hit);  // a fresh load after unloading
}

// With three streams, the fourth play has to take the place of the first, while the second goes
// on.
TEST(SilentSoundPoolTest, AFullPoolCutsOffTheOldestPlay) {
    SilentSoundPool pool(3);
    const SoundId s = pool.Load("a.wav");
    const StreamId first = pool.Play(s);
    const StreamId second = pool.Play(s);
    pool.Play(s);
    const StreamId fourth = pool.Play(s);
    EXPECT_FALSE(pool.IsPlaying(first));
    EXPECT_TRUE(pool.IsPlaying(second));
    EXPECT_TRUE(pool.IsPlaying(fourth));
    pool.Stop(first);  // already cut off: nothing happens to the play that took its slot
    EXPECT_TRUE(pool.IsPlaying(fourth));
    pool.StopAll();
    EXPECT_FALSE(pool.IsPlaying(fourth));
}

TEST(SilentSoundPoolTest, StereoPlaysRecordClampedChannelsPriorityLoopAndRate) {
    SilentSoundPool pool;
    const SoundId s = pool.Load("a.wav");
    // The arguments after the id are left, right, priority, loop and rate.
    ASSERT_NE(pool.PlayStereo(s, 0.0f, 2.0f, 1, 0, 1.0f), 0);
    // Each value here is out of range: the negative and NaN volumes become 0, loop -7 becomes -1,
    // and rate 9 drops to the maximum.
    pool.PlayStereo(s, -0.5f, std::nanf(""), 3, -7, 9.0f);
    // A NaN rate falls back to normal speed, 1.0, and not to 0 as a NaN volume does.
    pool.PlayStereo(s, 0.25f, 0.75f, 1, 2, std::nanf(""));
    ASSERT_EQ(pool.Played().size(), 3u);
    const auto& r = pool.Played();
    EXPECT_EQ(r[0].left, 0.0f);
    EXPECT_EQ(r[0].right, 1.0f);  // the native player's clamp
    EXPECT_EQ(r[1].left, 0.0f);
    EXPECT_EQ(r[1].right, 0.0f);
    EXPECT_EQ(r[1].priority, 3);
    EXPECT_EQ(r[1].loop, -1);
    EXPECT_EQ(r[1].rate, SoundPool::kMaxRate);
    EXPECT_EQ(r[2].loop, 2);
    EXPECT_EQ(r[2].rate, 1.0f);
    EXPECT_EQ(pool.PlayStereo(999, 1, 1, 1, 0, 1), 0);

    // A centred legacy play makes both channels its volume; a full right pan silences the left.
    pool.Play(s, 0.5f, 1.0f);
    EXPECT_EQ(pool.Played().back().left, 0.0f);
    EXPECT_EQ(pool.Played().back().right, 0.5f);
}

TEST(SilentSoundPoolTest, AFullPoolCutsTheLowestPriorityAndRefusesALowerOne) {
    SilentSoundPool pool(2);
    const SoundId s = pool.Load("a.wav");
    const StreamId high = pool.PlayStereo(s, 1, 1, 5, 0, 1);
    const StreamId low = pool.PlayStereo(s, 1, 1, 2, 0, 1);
    // The busy streams have priorities 5 and 2, so a play of priority 1 may replace neither and
    // gets 0.
    EXPECT_EQ(pool.PlayStereo(s, 1, 1, 1, 0, 1), 0);  // below every busy stream
    EXPECT_TRUE(pool.IsPlaying(high));
    EXPECT_TRUE(pool.IsPlaying(low));
    const StreamId equal = pool.PlayStereo(s, 1, 1, 2, 0, 1);  // cuts the low one
    EXPECT_NE(equal, 0);
    EXPECT_FALSE(pool.IsPlaying(low));
    EXPECT_TRUE(pool.IsPlaying(high));
    // The streams now hold priorities 5 and 2, the 5 being older. Cutting by age would stop the
    // wrong one here.
    const StreamId top = pool.PlayStereo(s, 1, 1, 9, 0, 1);  // cuts the lowest, not the oldest
    EXPECT_NE(top, 0);
    EXPECT_FALSE(pool.IsPlaying(equal));
    EXPECT_TRUE(pool.IsPlaying(high));
}

// The silent pool reports 0 until a length is set for the sound, and unloading drops that length
// again.
TEST(SilentSoundPoolTest, LengthsComeFromTheTest) {
    SilentSoundPool pool;
    const SoundId s = pool.Load("a.wav");
    EXPECT_EQ(pool.Length(s), 0.0f);
    pool.SetLength(s, 1.25f);
    EXPECT_EQ(pool.Length(s), 1.25f);
    EXPECT_EQ(pool.Length(999), 0.0f);
    pool.Unload(s);
    EXPECT_EQ(pool.Length(s), 0.0f);
}

class MixerSoundPoolTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the drivers are chosen before a pool opens the
    // audio device.
    static void SetUpTestSuite() { SdlRuntime::UseHeadlessDrivers(); }
    testing::TempDir dir;
};

TEST_F(MixerSoundPoolTest, LoadsAndPlaysOnTheDummyDriver) {
    MixerSoundPool pool;
    EXPECT_EQ(pool.Driver(), "dummy");
    EXPECT_EQ(pool.Streams(), 32);
    // Three seconds is long enough that the tone is still sounding at the checks, so a stream
    // found stopped was halted by the call under test.
    const std::string path = WriteFile(dir.Path() / "tone.wav", MakeWav(3.0f));
    const SoundId tone = pool.Load(path);
    ASSERT_NE(tone, 0);
    EXPECT_EQ(pool.Load(path), tone);
    const SoundId fromMemory = pool.LoadFromMemory(MakeWav(0.1f));
    EXPECT_NE(fromMemory, 0);
    EXPECT_NE(fromMemory, tone);

    const StreamId stream = pool.Play(tone, 0.8f, 0.5f);
    ASSERT_NE(stream, 0);
    EXPECT_TRUE(pool.IsPlaying(stream));
    pool.Stop(stream);
    EXPECT_FALSE(pool.IsPlaying(stream));

    const StreamId again = pool.Play(tone);
    pool.Unload(tone);  // halts its channel before freeing the sound
    EXPECT_FALSE(pool.IsPlaying(again));
    EXPECT_EQ(pool.Play(tone), 0);
}

TEST_F(MixerSoundPoolTest, KnowsLengthsAndPlaysChannelsAtOtherRates) {
    MixerSoundPool pool;
    const SoundId tone = pool.LoadFromMemory(MakeWav(1.5f));
    ASSERT_NE(tone, 0);
    // The tolerance leaves room for rounding when the length is worked out from converted audio.
    EXPECT_NEAR(pool.Length(tone), 1.5f, 0.01f);
    EXPECT_EQ(pool.Length(999), 0.0f);
    const StreamId normal = pool.PlayStereo(tone, 0.0f, 2.0f, 1, 0, 1.0f);
    const StreamId fast = pool.PlayStereo(tone, 1.0f, 0.5f, 1, 1, 2.0f);
    const StreamId slow = pool.PlayStereo(tone, 1.0f, 1.0f, 1, -1, 0.1f);
    EXPECT_NE(normal, 0);
    EXPECT_NE(fast, 0);
    EXPECT_NE(slow, 0);
    EXPECT_TRUE(pool.IsPlaying(fast));
    pool.Unload(tone);  // frees the resampled copies with the sound
    EXPECT_FALSE(pool.IsPlaying(fast));
    EXPECT_FALSE(pool.IsPlaying(slow));
}

TEST_F(MixerSoundPoolTest, FallsBackToTheDummyDriverWithoutADevice) {
    // The override priority outranks the environment and hints set at lower priority. It has to be
    // in place before the pool is built, since the constructor opens the device.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-device", SDL_HINT_OVERRIDE);
    MixerSoundPool pool;
    EXPECT_EQ(pool.Driver(), "dummy");
    const SoundId tone = pool.LoadFromMemory(MakeWav(1.0f));
    EXPECT_NE(pool.Play(tone), 0);
}

TEST_F(MixerSoundPoolTest, RefusesFilesThatAreNotSounds) {
    MixerSoundPool pool;
    EXPECT_EQ(pool.Load((dir.Path() / "missing.wav").string()), 0);
    // The file exists and can be read but has no WAV header, so the refusal must come from
    // decoding it.
    const std::vector<std::uint8_t> junk{'n', 'o', 'p', 'e'};
    EXPECT_EQ(pool.Load(WriteFile(dir.Path() / "junk.wav", junk)), 0);
    EXPECT_EQ(pool.LoadFromMemory({}), 0);
    EXPECT_EQ(pool.LoadFromMemory({1, 2, 3, 4, 5}), 0);
}

TEST_F(MixerSoundPoolTest, AFullPoolCutsOffTheOldestPlay) {
    MixerSoundPool pool(4);
    const SoundId tone = pool.LoadFromMemory(MakeWav(3.0f));
    ASSERT_NE(tone, 0);
    std::vector<StreamId> streams;
    // Five plays on four channels: play 0 loses its channel to play 4, and plays 1 to 4 stay
    // audible.
    for (int i = 0; i < 5; ++i) {
        streams.push_back(pool.Play(tone));
        ASSERT_NE(streams.back(), 0) << i;
    }
    EXPECT_FALSE(pool.IsPlaying(streams[0]));
    for (int i = 1; i < 5; ++i) {
        EXPECT_TRUE(pool.IsPlaying(streams[static_cast<std::size_t>(i)])) << i;
    }
    pool.StopAll();
    EXPECT_FALSE(pool.IsPlaying(streams[4]));
}

}  // namespace
}  // namespace baize::engine
