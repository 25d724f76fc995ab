#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/ads/AdsBuildSettings.h"
#include "support/TempDir.h"

namespace {

struct RunResult {
    int code = -1;
    std::string output;
};

// Runs the built client with no display, capturing stdout and stderr.
RunResult RunBaize(const std::string& arguments) {
    const std::string binary = std::string(BAIZE_BINARY_DIR) + "/bin/baize";
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY '" + binary + "' " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) {
        result.output += buffer.data();
    }
    const int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class MainTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(BAIZE_BINARY_DIR) + "/bin/baize")) {
            GTEST_SKIP() << "the baize executable is not built";
        }
    }
};

TEST_F(MainTest, WithoutDisplayOrOptionsItPrintsTheSummary) {
    const RunResult r = RunBaize("");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.output.rfind("baize 0.1.0: online snooker and pool client; physics library ", 0),
              0u)
        << r.output;
}

TEST_F(MainTest, HeadlessRunsAreBoundedScriptedAndShot) {
    baize::testing::TempDir dir;
    const auto script = dir.Path() / "input.txt";
    std::ofstream(script) << "0 press 10 10\n0.1 release 10 10\n0.2 back\n";
    const auto shot = dir.Path() / "last.png";
    RunResult r = RunBaize("--headless --script '" + script.string() + "' --screenshot '" +
                           shot.string() + "'");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("ran 13 frames"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(shot));

    r = RunBaize("--headless --frames 4");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.output.find("ran 4 frames"), std::string::npos) << r.output;
}

TEST_F(MainTest, AHeadlessRunLoadsTheConfiguredRewardedAd) {
    const RunResult r = RunBaize("--headless --frames 120");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("Rewarded ad loaded successfully. AdUnitId: " +
                            baize::shell::AdsBuildSettings::RewardedVideoAdUnitId() + "\n"),
              std::string::npos)
        << r.output;
}

TEST_F(MainTest, BadInputIsRefused) {
    EXPECT_EQ(RunBaize("--frames none").code, 2);
    EXPECT_EQ(RunBaize("--bogus").code, 2);
    baize::testing::TempDir dir;
    const auto script = dir.Path() / "bad.txt";
    std::ofstream(script) << "0 fly 1 2\n";
    const RunResult r = RunBaize("--headless --script '" + script.string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("line 1: unknown action 'fly'"), std::string::npos) << r.output;
}

}  // namespace
