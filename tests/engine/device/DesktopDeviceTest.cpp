/*
 * Checks the desktop device's settings and the functions that read facts from the running system.
 * The device tests build it without system facts, so the expected defaults don't depend on the
 * machine, then change one setting at a time and read it back. The system tests feed locale names
 * and machine ids through pure functions, and one also changes the process environment, which it
 * must put back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/device/DesktopDevice.h"
#include "engine/device/SystemFacts.h"

namespace baize::engine {
namespace {

TEST(DesktopDevice, SafeAreaFollowsTheScreenUntilSet) {
    DesktopDevice device(DesktopDevice::NoSystemFacts{});
    EXPECT_EQ(device.Screen(), DesktopDevice::kDefaultDisplay);
    EXPECT_EQ(device.SafeArea(), (ScreenRect{0, 0, 1920, 1080}));

    device.SetResolution(1440, 810, true);
    EXPECT_EQ(device.Screen(), (ScreenSize{1440, 810}));
    // Changing the resolution alters the screen but not the display it is shown on.
    EXPECT_EQ(device.CurrentDisplay(), DesktopDevice::kDefaultDisplay);
    EXPECT_TRUE(device.FullScreen());
    EXPECT_EQ(device.SafeArea(), (ScreenRect{0, 0, 1440, 810}));

    // A set safe area is kept as given, even though 2200 is wider than the 1440 screen. Clearing
    // it makes the area follow the screen again.
    device.SetSafeArea(ScreenRect{70, 0, 2200, 1080});
    EXPECT_EQ(device.SafeArea(), (ScreenRect{70, 0, 2200, 1080}));
    device.SetSafeArea(std::nullopt);
    EXPECT_EQ(device.SafeArea().width, 1440.0f);
}

TEST(DesktopDevice, ImpossibleSettingsAreRejectedOrBounded) {
    DesktopDevice device(DesktopDevice::NoSystemFacts{});
    // A size of zero or less rejects the whole call, so the full-screen flag passed with it is
    // dropped too.
    device.SetResolution(0, 600, true);
    device.SetResolution(800, -1, true);
    EXPECT_EQ(device.Screen(), DesktopDevice::kDefaultDisplay);
    EXPECT_FALSE(device.FullScreen());

    ASSERT_EQ(device.QualityNames(), (std::vector<std::string>{"SD", "HD"}));
    device.SetQualityLevel(1);
    EXPECT_EQ(device.QualityLevel(), 1);
    // Levels are bounded to the list of names: with two names 7 ends at 1, and -3 ends at 0.
    device.SetQualityLevel(7);
    EXPECT_EQ(device.QualityLevel(), 1);
    device.SetQualityLevel(-3);
    EXPECT_EQ(device.QualityLevel(), 0);
    device.SetQualityLevel(1);
    // Shortening the list must pull the current level back in range, or level 1 would point past
    // the single name left.
    device.SetQualityNames({"Only"});
    EXPECT_EQ(device.QualityLevel(), 0);

    device.SetAntiAliasing(-4);
    EXPECT_EQ(device.AntiAliasing(), 0);
}

TEST(DesktopDevice, RecordsTheSwitchesTheGameSets) {
    DesktopDevice device(DesktopDevice::NoSystemFacts{});
    EXPECT_FALSE(device.KeepScreenAwake());
    device.SetKeepScreenAwake(true);
    EXPECT_TRUE(device.KeepScreenAwake());
    device.SetBackgroundLoadingPriority(LoadingPriority::High);
    EXPECT_EQ(device.BackgroundLoadingPriority(), LoadingPriority::High);
    device.SetAntiAliasing(0);
    EXPECT_EQ(device.AntiAliasing(), 0);
    EXPECT_EQ(device.Type(), DeviceType::Desktop);
    EXPECT_EQ(DeviceTypeName(device.Type()), "Desktop");
    device.SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(device.Reachability(), NetworkReachability::NotReachable);
}

TEST(SystemFacts, NormalizesLocaleNames) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The encoding and modifier are cut off and the case is repaired, so de_de.utf8@euro becomes
    // de_DE. The C and POSIX locales name no language and give an empty string, as do malformed
    // names.
    const Case cases[] = {
        {"pl_PL.UTF-8", "pl_PL"},
        {"pt_BR", "pt_BR"},
        {"de_de.utf8@euro", "de_DE"},
        {"EN_us", "en_US"},
        {"en", "en"},
        {"fil_PH.UTF-8", "fil_PH"},
        {"es_419", "es_419"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"e1_GB", ""},
        {"en_G-B", ""},
        {"en_", "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(system_facts::NormalizeLocale(c.in), c.out) << c.in;
    }
}

TEST(SystemFacts, LocaleComesFromTheMessagesVariablesInOrder) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    Saved saved[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    // The values are copied into strings because the pointer from getenv may become invalid once
    // the environment is changed.
    for (Saved& s : saved) {
        if (const char* v = std::getenv(s.name)) {
            s.value = v;
        }
    }
    // A variable set to an empty string counts as unset, so the search moves on to LC_MESSAGES.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "pt_BR.UTF-8", 1);
    setenv("LANG", "pl_PL.UTF-8", 1);
    EXPECT_EQ(system_facts::Locale(), "pt_BR");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(system_facts::Locale(), "pl_PL");
    // C does count as set: it ends the search with no locale and doesn't fall through to the
    // Polish LANG.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(system_facts::Locale(), "");
    // Variables that were unset are removed rather than set to empty, so later tests in this
    // process see the environment as it was.
    for (const Saved& s : saved) {
        if (s.value) {
            setenv(s.name, s.value->c_str(), 1);
        } else {
            unsetenv(s.name);
        }
    }
}

TEST(SystemFacts, IdentifierIsAStableDigestThatHidesTheMachineId) {
    const std::string machineId = "4c4c4544004a3510804bb2c04f4d3332";
    const std::string id = system_facts::IdentifierFromMachineId(machineId);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(id, system_facts::IdentifierFromMachineId(machineId));
    // The two machine ids differ in their last digit alone, which must be enough to change the
    // result.
    EXPECT_NE(id, system_facts::IdentifierFromMachineId("4c4c4544004a3510804bb2c04f4d3333"));
    EXPECT_NE(id, machineId);
}

TEST(SystemFacts, DescribeTheRunningSystem) {
    const std::string os = system_facts::OperatingSystem();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(os.rfind("Linux", 0), 0u) << os;
    EXPECT_FALSE(system_facts::DeviceModel().empty());
}

}  // namespace
}  // namespace baize::engine
