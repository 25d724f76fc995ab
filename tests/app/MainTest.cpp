/*
 * Runs the built client as a child process and judges it by its exit code and by the text it
 * prints. RunBaize composes one shell command, drains its output and hands back a RunResult, in
 * which the tests look for phrases. Scripts, screenshots and stored data go into temporary
 * directories. The guest login test also talks to a PeerProcess standing in for the servers, and
 * the reminder test reads back the plan file that the client leaves on disk. Where one run depends
 * on what an earlier one stored, both are given the same home.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "shell/ads/AdsBuildSettings.h"
#include "support/PeerProcess.h"
#include "support/TempDir.h"

namespace {

// The code stays -1 when the pipe cannot be opened or the shell does not exit normally, so a
// comparison with 0, 1 or 2 then fails.
struct RunResult {
    int code = -1;
    std::string output;
};

// Runs the built client with no display, capturing stdout and stderr; environment is a list of
// NAME=value words for env. Without one the client keeps its preferences in a scratch home, so
// its automatic login never touches the user's own.
// `input`, when given, is a shell command whose output is the run's standard input.
RunResult RunBaize(const std::string& arguments, const std::string& environment = "",
                   const std::string& input = "") {
    // Static, so the runs that pass no environment share one home within this test process, and
    // what one of them saves is there for the next.
    static const baize::testing::TempDir scratchHome;
    const std::string binary = std::string(BAIZE_BINARY_DIR) + "/bin/baize";
    // A given environment replaces this default instead of adding to it, so such a caller has to
    // set HOME itself. The -u options must stand before the NAME=value words, because env stops
    // reading options at the first of those.
    const std::string env = environment.empty() ? "-u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME='" +
                                                      scratchHome.Path().string() + "'"
                                                : environment;
    // The arguments go in as shell text: callers quote their own paths and may append a pipe. The
    // status is that of the last command in the pipeline, which is the client unless the arguments
    // add another.
    const std::string command = (input.empty() ? std::string() : input + " | ") +
                                "env -u DISPLAY -u WAYLAND_DISPLAY " + env + " '" + binary + "' " +
                                arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    std::array<char, 256> buffer{};
    // A round takes at most 255 characters, so a longer line arrives in pieces and is joined again
    // here. Reading to the end before pclose keeps the client from being cut off while it still
    // writes.
    while (fgets(buffer.data(), buffer.size(), pipe)) {
        result.output += buffer.data();
    }
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself, so the code has to be unpacked
    // before it can be compared.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class MainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a build without the client
        // reports skipped tests and not failed ones.
        if (!std::filesystem::exists(std::string(BAIZE_BINARY_DIR) + "/bin/baize")) {
            GTEST_SKIP() << "the baize executable is not built";
        }
    }
};

TEST_F(MainTest, WithoutDisplayOrOptionsItPrintsTheSummary) {
    const RunResult r = RunBaize("");
    EXPECT_EQ(r.code, 0);
    // rfind with position 0 can match only at the very start, so this is a prefix test; the text
    // after "physics library" is left open.
    EXPECT_EQ(r.output.rfind("baize 0.1.0: online snooker and pool client; physics library ", 0),
              0u)
        << r.output;
}

TEST_F(MainTest, HeadlessRunsAreBoundedScriptedAndShot) {
    baize::testing::TempDir dir;
    const auto script = dir.Path() / "input.txt";
    // Without --frames the script sets the length of the run. The count fits 60 frames a second:
    // 0.2 s is 12 steps after the frame at time 0, which makes 13.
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
    // The expected id is read from the build settings, so the test follows the configured value.
    // The newline at the end makes sure that nothing is printed after the id.
    EXPECT_NE(r.output.find("Rewarded ad loaded successfully. AdUnitId: " +
                            baize::shell::AdsBuildSettings::RewardedVideoAdUnitId() + "\n"),
              std::string::npos)
        << r.output;
}

// One line per press of the back key; in the login screen with no window the first press asks
// whether to quit and the second closes that question.
TEST_F(MainTest, EachBackKeyPressIsDecidedAndLogged) {
    baize::testing::TempDir dir;
    const auto script = dir.Path() / "back.txt";
    std::ofstream(script) << "6 back\n7 back\n";
    const RunResult r = RunBaize("--headless --script '" + script.string() + "'");
    EXPECT_EQ(r.code, 0) << r.output;
    std::vector<std::string> outcomes;
    const std::string prefix = "AndroidSnookerBackButtonCommand: ";
    // The search resumes one character after the last hit, so the outcomes are collected in the
    // order of printing. Each runs from the end of the prefix to the end of its line; on a last
    // line without a newline, substr takes the rest.
    for (size_t at = r.output.find(prefix); at != std::string::npos;
         at = r.output.find(prefix, at + 1)) {
        const size_t start = at + prefix.size();
        outcomes.push_back(r.output.substr(start, r.output.find('\n', start) - start));
    }
    // Comparing whole vectors also catches a press that is missing, logged twice or out of order.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"quit dialog", "back pressed"})) << r.output;
}

TEST_F(MainTest, ARealTimeRunLogsInAsAGuestAndTheNextRunAsTheSameGuest) {
    const std::string salt = "test-salt-0123456789";
    // The raw strings splice the salt into the peer's JSON, and the client gets the same value
    // through BAIZE_GUEST_SALT below, so both sides work with one salt.
    baize::testing::PeerProcess peer(R"({"http": {"salt": ")" + salt +
                                     R"("}, "default": {"fixtures": true}})");
    // Declared outside the loop so that the second run finds what the first one stored; with a
    // fresh home per run it could not come back as the same guest.
    baize::testing::TempDir home;
    const std::string environment = "-u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME='" +
                                    home.Path().string() + "' BAIZE_WEB_LOGIN_URL='" +
                                    peer.WebLoginUrl() + "' BAIZE_GUEST_SALT='" + salt + "'";
    for (int run = 0; run < 2; ++run) {
        const RunResult r = RunBaize("--headless --realtime --seconds 5", environment);
        EXPECT_EQ(r.code, 0) << r.output;
        // The peer's line carries the number of the run, 0 and then 1, so the second round cannot
        // be satisfied by the line of the first.
        const std::string social = "LOGIC " + std::to_string(run) + " set_social_info ";
        ASSERT_TRUE(peer.WaitForLine(social)) << r.output;
        EXPECT_NE(r.output.find("Connect to server: 127.0.0.1"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("S-1"), std::string::npos) << r.output;
        // The client is given the salt but must not print it.
        EXPECT_EQ(r.output.find(salt), std::string::npos) << r.output;
    }
    const auto logins = peer.LinesStartingWith("REQUEST POST /mobile/android-qdx-guest/ ");
    ASSERT_EQ(logins.size(), 2u);
    // The lines are compared as a whole, so the guest id and the rest of what the peer recorded
    // for the request must be the same in both runs.
    EXPECT_EQ(logins[1], logins[0]);
    std::smatch guest;
    // The pattern contains a parenthesis followed by a quote, which would end a plain raw string,
    // hence the delimiter "re". The captured group is "Guest" with 7 to 9 digits.
    ASSERT_TRUE(
        std::regex_search(logins[0], guest, std::regex(R"re("guest_id","(Guest[0-9]{7,9})")re")))
        << logins[0];
    // The id sent in the web login has to turn up again in the social info of the first run, which
    // ties the two steps to one guest.
    EXPECT_NE(peer.LinesStartingWith("LOGIC 0 set_social_info ").at(0).find(guest[1].str()),
              std::string::npos);
}

TEST_F(MainTest, AHeadlessRunBuildsTheLobbyAndItsLoginPanel) {
    const RunResult r = RunBaize("--headless --frames 600");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("ran 600 frames"), std::string::npos) << r.output;
    // The check works by absence: a run that prints either template name fails, and the whole
    // output is shown with the name.
    for (const char* name : {"Prefabs/Lobby/LobbyScene", "Prefabs/Lobby/Content/LoginPanel"}) {
        EXPECT_EQ(r.output.find(name), std::string::npos) << name << "\n" << r.output;
    }
}

TEST_F(MainTest, AHeadlessRunPreloadsTheLobbyCards) {
    const RunResult r = RunBaize("--headless --frames 600");
    EXPECT_EQ(r.code, 0) << r.output;
    // Again a check by absence, here for the card's base and for its front and back contents.
    for (const char* name : {"Prefabs/Lobby/ProperLobby/LobbyCardBase",
                             "Prefabs/Lobby/ProperLobby/StakeCardFrontContent",
                             "Prefabs/Lobby/ProperLobby/StakeCardBackContent"}) {
        EXPECT_EQ(r.output.find(name), std::string::npos) << name << "\n" << r.output;
    }
}

TEST_F(MainTest, BadInputIsRefused) {
    // A bad command line gives exit code 2, while a well-formed one whose script cannot be used
    // gives 1, as further down.
    EXPECT_EQ(RunBaize("--frames none").code, 2);
    EXPECT_EQ(RunBaize("--bogus").code, 2);
    baize::testing::TempDir dir;
    const auto script = dir.Path() / "bad.txt";
    std::ofstream(script) << "0 fly 1 2\n";
    const RunResult r = RunBaize("--headless --script '" + script.string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("line 1: unknown action 'fly'"), std::string::npos) << r.output;
}

// What the client does with input it cannot use: an exit code that is not 0 and a line that
// names the cause, never a report of success.
TEST_F(MainTest, FailuresAreNotReportedAsSuccess) {
    baize::testing::TempDir dir;
    const auto far = dir.Path() / "far.txt";
    std::ofstream(far) << "1e300 quit\n";
    const auto later = dir.Path() / "later.txt";
    std::ofstream(later) << "0 back\n2000000 quit\n";
    const auto bom = dir.Path() / "bom.txt";
    // The literal is split because a hex escape takes in as many hex digits as follow: joined, the
    // 0 of the first step would become part of \xBF. The byte order mark must not spoil that first
    // step.
    std::ofstream(bom) << "\xEF\xBB\xBF"
                          "0 back\n0.05 quit\n";
    const std::string folder = dir.Path().string();
    struct Case {
        std::string arguments;
        int code;
        std::string output;
    };
    // The output is a fragment that must occur somewhere in the run's text. /dev/full can be
    // opened but refuses the written data, whereas the path under "none" already fails for want of
    // a directory. The last case is the one that succeeds: 0.05 s is 3 steps after the first
    // frame, so 4 frames.
    const Case cases[] = {
        {"--headless --screenshot /dev/full", 1,
         "baize: screenshot '/dev/full' not written: No space left on device"},
        {"--headless --screenshot '" + folder + "/none/x.png'", 1,
         "not written: No such file or directory"},
        {"--script '" + folder + "'", 1,
         "baize: cannot read input script '" + folder + "': Is a directory"},
        {"--script ''", 2, "baize: --script needs a file"},
        {"--script '" + far.string() + "'", 1, "line 1: time must be a finite number"},
        {"--script '" + later.string() + "'", 1, "line 2: time must be"},
        {"--seconds 1e300", 2, "baize: --seconds '1e300' is too large"},
        {"--frames 99999999999", 2, "baize: --frames '99999999999' is too large"},
        {"--headless --script '" + bom.string() + "'", 0, "ran 4 frames"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunBaize(c.arguments);
        EXPECT_EQ(r.code, c.code) << c.arguments << "\n" << r.output;
        EXPECT_NE(r.output.find(c.output), std::string::npos) << c.arguments << "\n" << r.output;
        // The error text says "screenshot '", which does not contain the plural, so this trips
        // only on other output that speaks of screenshots.
        if (c.code != 0) {
            EXPECT_EQ(r.output.find("screenshots"), std::string::npos) << r.output;
        }
    }
}

}  // namespace

namespace {

// A file that is missing or cannot be opened gives an empty string, not an exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The loader's first sequence waits for the content host's answer in real time while a headless
// run's clock races ahead, so the focus steps come late enough for the global services to exist.
TEST_F(MainTest, FocusLossLeavesTheReminderPlanAndFocusGainEmptiesIt) {
    baize::testing::TempDir dir;
    // A home of its own, so the automatic login keeps off the user's settings too.
    const std::string data = "-u XDG_CONFIG_HOME HOME='" + dir.Path().string() +
                             "' XDG_DATA_HOME='" + (dir.Path() / "data").string() + "'";
    const auto plan = dir.Path() / "data" / "baize" / "notifications.json";
    const auto off = dir.Path() / "off.txt";
    std::ofstream(off) << "60 focus off\n";
    RunResult r = RunBaize("--headless --script '" + off.string() + "'", data);
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string written = ReadFile(plan);
    // The ids are searched with their JSON quotes, so a longer id that merely begins the same way
    // does not count.
    for (const char* id : {"\"reminder_0_1_0\"", "\"reminder_1_2_1\"", "\"reactivator_1\"",
                           "\"tutorial_reminder\""}) {
        EXPECT_NE(written.find(id), std::string::npos) << id << "\n" << written;
    }
    // No server has switched the daily bonus on.
    EXPECT_EQ(written.find("progressive_bonus"), std::string::npos) << written;
    EXPECT_NE(written.find("\"title\": \"We saved your seat\""), std::string::npos) << written;

    // Launched from a stored reminder: reported once the loader is done.
    const auto quiet = dir.Path() / "quiet.txt";
    std::ofstream(quiet) << "60 quit\n";
    // This run shares the data home of the first, whose stored plan is what the given id is looked
    // up in.
    r = RunBaize("--headless --notification reactivator_0 --script '" + quiet.string() + "'", data);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("the application was opened from 'reactivator_0'"), std::string::npos)
        << r.output;
    r = RunBaize("--headless --notification nothing_like_it --script '" + quiet.string() + "'",
                 data);
    EXPECT_NE(r.output.find("'nothing_like_it', which the stored plan does not hold"),
              std::string::npos)
        << r.output;

    // Off and on once the reminders are planned for: on a loaded machine the loader can outlast
    // any fixed script time, so the steps are fed live after the service's first line (at most
    // two minutes of waiting).
    std::filesystem::remove(plan);
    const std::string log = (dir.Path() / "off-on.log").string();
    // 600 rounds of 0.2 s make the two minutes, after which the steps are sent anyway. The doubled
    // backslashes leave \n for the shell's printf to turn into line ends.
    const std::string feed = "( i=0; while [ $i -lt 600 ] && ! grep -q 'Local notifications:' '" +
                             log +
                             "' 2>/dev/null; do sleep 0.2; i=$((i+1)); done; printf '+0.5 focus "
                             "off\\n+0.5 focus on\\n' )";
    // tee closes the loop: it copies the client's output into the log that the feed is watching
    // while the client reads its script from standard input. r.code is tee's status here, so the
    // end of the run is judged by the "ran" line instead.
    r = RunBaize("--headless --script - 2>&1 | tee '" + log + "'", data, feed);
    EXPECT_NE(r.output.find("Local notifications:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("baize: ran "), std::string::npos) << r.output;
    ASSERT_TRUE(std::filesystem::exists(plan)) << "the focus loss wrote no plan\n" << r.output;
    // Gaining focus leaves the file in place with an empty list; it does not delete it.
    EXPECT_EQ(ReadFile(plan), "{\n  \"scheduled\": []\n}\n");
}

}  // namespace
