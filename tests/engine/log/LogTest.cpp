/*
 * Checks what reaches the log and what is masked on the way. The Log tests write lines while a
 * LogCapture is alive and then inspect the captured level, channel and message. The redaction
 * tests mostly call the Redactor directly, covering values masked because of the name before them
 * and secrets masked because they were registered. Switches, levels and secrets are set through
 * static calls, so the tests undo their own changes.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/Redactor.h"
#include "support/LogCapture.h"

namespace baize::engine {
namespace {

using testing::LogCapture;

TEST(Log, WritesLevelsAndChannels) {
    LogCapture capture;
    Log::Info("count=", 3);
    LogChannel net("net");
    net.Warning("slow");
    Log::Error("bad");
    const auto lines = capture.Lines();
    // An ASSERT stops the test here on a wrong count, so the indexing below stays within bounds.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].channel, "engine");
    EXPECT_EQ(lines[0].message, "count=3");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].channel, "net");
    EXPECT_EQ(lines[2].level, LogLevel::Error);
}

TEST(Log, OutputSwitchDropsLines) {
    LogCapture capture;
    Log::SetEnabled(false);
    Log::Info("hidden");
    Log::SetEnabled(true);
    Log::Info("shown");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].message, "shown");
}

TEST(Log, MinimumLevel) {
    LogCapture capture;
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Info("dropped");
    Log::Warning("kept");
    // Info lines are let through again before the test ends, as the level is not tied to this
    // capture.
    Log::SetMinimumLevel(LogLevel::Info);
    ASSERT_EQ(capture.Lines().size(), 1u);
}

TEST(Log, ConcurrentWritersLoseNothing) {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop variable changes while the
        // threads run.
        threads.emplace_back([t] {
            LogChannel channel("worker");
            for (int i = 0; i < 250; ++i) {
                channel.Info("t", t, " i", i);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Four threads with 250 lines each give 1000. Counting after the joins means no writer is
    // still running.
    EXPECT_EQ(capture.Lines().size(), 1000u);
}

struct RedactCase {
    const char* input;
    const char* expected;
};

// GoogleTest finds this overload by argument lookup and names a failing case by its input text.
void PrintTo(const RedactCase& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

class RedactNamed : public ::testing::TestWithParam<RedactCase> {};

TEST_P(RedactNamed, MasksSensitiveValues) {
    EXPECT_EQ(Redactor::Redact(GetParam().input), GetParam().expected);
}

// A value ends at '&', a space or its closing quote, so the text around it stays. In the ticket
// case the escaped quote belongs to the value and must not end the mask early.
INSTANTIATE_TEST_SUITE_P(
    Cases, RedactNamed,
    ::testing::Values(
        RedactCase{"connect host=a.b sid=abc123&group=7", "connect host=a.b sid=***&group=7"},
        RedactCase{R"({"sid":"s-1","user_id":5})", R"({"sid":"***","user_id":5})"},
        RedactCase{R"({"ticket": "T\"Q", "n":1})", R"({"ticket": "***", "n":1})"},
        RedactCase{"PLAYER_SID: 9f8e7d", "PLAYER_SID: ***"},
        RedactCase{"APPLE_TOKEN=xyz end", "APPLE_TOKEN=*** end"},
        RedactCase{"sessionId=42", "sessionId=***"},
        RedactCase{"access_token=a.b.c", "access_token=***"},
        // Not sensitive: words that merely contain the letters, names without a value.
        RedactCase{"inside: the room", "inside: the room"},
        RedactCase{"Session start requested", "Session start requested"},
        RedactCase{"ticket", "ticket"}, RedactCase{"sid=", "sid="}));

TEST(Redactor, RegisteredSecretMaskedAnywhere) {
    LogCapture capture;
    Redactor::RegisterSecret("S3CR3T-SESSION");
    Log::Info("joined with S3CR3T-SESSION twice S3CR3T-SESSION");
    Redactor::ForgetSecret("S3CR3T-SESSION");
    // The secret was forgotten before this read, so the expected masks show that the text was
    // replaced when the line was logged.
    EXPECT_EQ(capture.Lines().at(0).message, "joined with *** twice ***");
    EXPECT_FALSE(capture.Contains("S3CR3T"));
}

TEST(Redactor, OverlappingSecretsLeaveNoPartVisible) {
    struct Case {
        std::vector<const char*> secrets;
        const char* input;
        const char* expected;
    };
    // Overlapping matches are expected to merge before masking. In "abcdefghi" the first secret
    // covers positions 0 to 5 and the second 3 to 8, so one mask replaces 0 to 8. Replacing them
    // one after the other would leave "ghi" or "abc" visible.
    const std::vector<Case> cases = {
        // One secret a prefix of another: the longer match must not be cut by the shorter.
        {{"sess-1234", "sess-1234567890"}, "resuming sess-1234567890", "resuming ***"},
        {{"sess-1234", "sess-1234567890"}, "a sess-1234 b sess-1234567890", "a *** b ***"},
        // Overlapping in part, either way round.
        {{"abcdef", "defghi"}, "x abcdefghi y", "x *** y"},
        {{"1234567890", "0000123"}, "id 00001234567890.", "id ***."},
        // A secret that overlaps itself.
        {{"abab"}, "ababab", "***"},
        // Touching matches become one mask; separate matches stay separate.
        {{"sess-1234"}, "sess-1234sess-1234 and sess-1234", "*** and ***"},
        // Named masking still applies around a masked secret.
        {{"sess-1234567890"}, "sid=sess-1234567890&token=zz", "sid=***&token=***"},
    };
    for (const auto& c : cases) {
        for (const char* secret : c.secrets) {
            Redactor::RegisterSecret(secret);
        }
        EXPECT_EQ(Redactor::Redact(c.input), c.expected) << c.input;
        // Secrets are dropped after each case, otherwise they would also mask text in the cases
        // that follow.
        Redactor::ForgetAllSecrets();
    }
}

TEST(Redactor, ShortSecretsIgnored) {
    Redactor::RegisterSecret("ab");
    // Were the two-letter secret honoured, both words would be damaged, giving "***out ***ba".
    EXPECT_EQ(Redactor::Redact("about abba"), "about abba");
    Redactor::ForgetAllSecrets();
}

TEST(Redactor, DescribeConnectionKeepsHostAndGroup) {
    Redactor::RegisterSecret("10.0.0.99-secret");
    EXPECT_EQ(Redactor::DescribeConnection("game.example", 7000, "g1"),
              "game.example:7000 group=g1");
    Redactor::ForgetAllSecrets();
}

}  // namespace
}  // namespace baize::engine
