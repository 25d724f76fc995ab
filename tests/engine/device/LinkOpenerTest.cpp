/*
 * Checks which links may be handed to an external opener program and that an allowed link reaches
 * it unaltered. The fixture writes a small shell script that stands in for the opener and saves
 * its arguments to a file. Because that script runs as a separate process, tests wait for the file
 * before comparing it. For refused links the file must stay absent.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/device/DesktopDevice.h"
#include "engine/device/LinkOpener.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace baize::engine {
namespace {

// An opener that records its arguments: the count, then each one in brackets on its own line.
class RecordingOpener : public ::testing::Test {
protected:
    // The script writes to a temporary name and then renames it. The rename makes the record
    // appear in one step, so a waiting test can't read half of it.
    RecordingOpener() {
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\"$(dirname \"$0\")/argv.txt\"\n"
                                 "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do "
                                 "printf '[%s]\\n' \"$a\"; done; } > \"$out.tmp\" && "
                                 "mv \"$out.tmp\" \"$out\"\n";
        // Without the execute permission the script could not be started as a program.
        chmod(script.c_str(), 0755);
    }

    // Waits for the opener process to finish writing (it runs on its own).
    std::string RecordedArguments() {
        // The deadline keeps a script that never ran from hanging the test; the text read is then
        // empty and the comparison fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The directory must be declared before the two paths, since members are initialized in this
    // order and both paths are built from it. They are ready when the constructor body writes the
    // script.
    testing::TempDir dir;
    std::filesystem::path script = dir.Path() / "opener.sh";
    std::filesystem::path record = dir.Path() / "argv.txt";
};

TEST_F(RecordingOpener, ALinkWithShellCharactersArrivesAsOneUnchangedArgument) {
    // If a shell interpreted any part of the link, one of the touch commands would create this
    // file.
    const std::string pwned = (dir.Path() / "pwned").string();
    const std::string link = "https://example.org/rules?a=1;touch " + pwned + " b c&d=$(touch " +
                             pwned + ")|`touch " + pwned + "`'\"*";
    LinkOpener opener(script.string());
    ASSERT_TRUE(opener.Open(link));
    // The leading 1 is the argument count, which shows that the spaces didn't split the link.
    EXPECT_EQ(RecordedArguments(), "1\n[" + link + "]\n");
    EXPECT_FALSE(std::filesystem::exists(pwned));
}

TEST_F(RecordingOpener, MailtoLinksOpenThroughTheDevice) {
    DesktopDevice device(DesktopDevice::NoSystemFacts{});
    device.SetLinkOpener(LinkOpener(script.string()));
    const std::string link =
        "mailto:support@example.org?subject=[SUGGESTIONS]&body=42%2C%20Lucky%20Cue%0A%0AWrite";
    ASSERT_TRUE(device.OpenURL(link));
    EXPECT_EQ(RecordedArguments(), "1\n[" + link + "]\n");
}

TEST_F(RecordingOpener, RefusedLinksNeverStartTheProgram) {
    LinkOpener opener(script.string());
    testing::LogCapture log;
    // Besides other schemes, the list has option-like text, addresses with nothing after the
    // scheme, a missing double slash, a scheme that merely begins with http, a line break and a
    // leading space.
    for (const std::string link :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/", "-h",
          "--help https://example.org/", "", "mailto:", "https://", "https:example.org",
          "httpx://example.org", "https://example.org/\nrm -rf ~", "data:text/html,hi",
          " https://example.org/"}) {
        EXPECT_FALSE(opener.Open(link)) << link;
    }
    EXPECT_FALSE(std::filesystem::exists(record));
    EXPECT_TRUE(log.Contains("refused"));
    // No refused link ends up in the log.
    EXPECT_FALSE(log.Contains("passwd"));
}

TEST(LinkOpener, AllowsOnlyWebAndMailLinksWhateverTheirCase) {
    for (const char* link : {"http://example.org", "HTTPS://example.org/a?b=c d",
                             "MailTo:someone@example.org", "https://example.org/x;y"}) {
        EXPECT_TRUE(LinkOpener::IsAllowedLink(link)) << link;
    }
}

TEST(LinkOpener, AProgramThatCannotStartIsAFailure) {
    testing::TempDir dir;
    testing::LogCapture log;
    // One opener is given as a full path and the other as a bare name. Both failures must come
    // back to the caller as false, not just show up in the log.
    EXPECT_FALSE(LinkOpener((dir.Path() / "no-such-opener").string()).Open("https://example.org"));
    EXPECT_FALSE(LinkOpener("baize-no-such-opener-on-path").Open("https://example.org"));
    EXPECT_TRUE(log.Contains("cannot start"));
}

}  // namespace
}  // namespace baize::engine
