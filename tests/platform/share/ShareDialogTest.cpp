/*
 * Follows a shared link from its encoding to the program that opens it. The desktop dialog encodes
 * the page address and hands it to the device's link opener, here a shell script that writes down
 * the arguments it received. The titles, texts and picture stay in the dialog's own record. A
 * scripted dialog, which runs a reaction of the test's choosing, is checked as well.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/device/DesktopDevice.h"
#include "platform/share/DesktopShareDialog.h"
#include "platform/share/PercentEncoding.h"
#include "platform/share/ScriptedShareDialog.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace baize::platform {
namespace {

TEST(PercentEncodeLink, EncodesOnlyWhatCannotStandInAnAddress) {
    struct Case {
        const char* link;
        const char* encoded;
    };
    // Characters with a role in an address, such as ? & = + and #, stay as they are. A percent
    // sign stays only before two hex digits: %41 is kept, while %zz becomes %25zz and a final %4
    // becomes %254. Text outside ASCII is encoded byte by byte, so the two bytes of é give %C3%A9.
    for (const Case& c : {
             Case{"https://www.baize.example/", "https://www.baize.example/"},
             Case{"https://a.example/p?q=1&r=a+b#top", "https://a.example/p?q=1&r=a+b#top"},
             Case{"https://a.example/a b", "https://a.example/a%20b"},
             Case{"https://a.example/<x>\"y\"", "https://a.example/%3Cx%3E%22y%22"},
             Case{"https://a.example/caf\xC3\xA9", "https://a.example/caf%C3%A9"},
             Case{"https://a.example/%41%zz%4", "https://a.example/%41%25zz%254"},
             Case{"https://a.example/\n`x`|{y}", "https://a.example/%0A%60x%60%7C%7By%7D"},
         }) {
        EXPECT_EQ(PercentEncodeLink(c.link), c.encoded) << c.link;
    }
}

// A desktop whose link opener records its arguments.
class DesktopShareDialogTest : public ::testing::Test {
protected:
    DesktopShareDialogTest() {
        // Writes the argument count and then each argument in brackets, so a split or additional
        // argument would show. The record is built under a temporary name and moved into place, so
        // a reader that sees argv.txt sees all of it.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\"$(dirname \"$0\")/argv.txt\"\n"
                                 "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do "
                                 "printf '[%s]\\n' \"$a\"; done; } > \"$out.tmp\" && "
                                 "mv \"$out.tmp\" \"$out\"\n";
        // Without the execute permission the script could not be started as a program.
        chmod(script.c_str(), 0755);
        device->SetLinkOpener(engine::LinkOpener(script.string()));
    }

    // The opener runs as its own process and may finish after ShareLink returns, so this polls for
    // its record. After ten seconds it gives up and returns an empty string, which fails the
    // comparison instead of hanging the test.
    std::string RecordedArguments() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Declared before the two paths, which are built from it.
    baize::testing::TempDir dir;
    std::filesystem::path script = dir.Path() / "opener.sh";
    std::filesystem::path record = dir.Path() / "argv.txt";
    std::shared_ptr<engine::DesktopDevice> device =
        std::make_shared<engine::DesktopDevice>(engine::DesktopDevice::NoSystemFacts{});
};

TEST_F(DesktopShareDialogTest, OpensOnlyTheEncodedPageAndKeepsTheTextsInItsRecord) {
    DesktopShareDialog dialog(device);
    // The title holds a command that would create the file "pwned" if a shell ever expanded it,
    // and the page has a space that would split it into two arguments.
    const ShareLinkContent content{"https://www.baize.example/play now",
                                   "Snooker $(touch " + (dir.Path() / "pwned").string() + ")",
                                   "Come \"play\" & win; `id`",
                                   "https://cdn.baize.example/Share/qdx_1"};
    dialog.ShareLink(content);
    // Exactly one argument arrives, the page with its space as %20.
    EXPECT_EQ(RecordedArguments(), "1\n[https://www.baize.example/play%20now]\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "pwned"));
    ASSERT_EQ(dialog.Shared().size(), 1u);
    EXPECT_EQ(dialog.Shared().front(), content);
}

TEST_F(DesktopShareDialogTest, APageThatCannotBeOpenedIsLoggedAndStillRecorded) {
    baize::testing::LogCapture log;
    DesktopShareDialog dialog(device);
    // A file address is not opened: the script leaves no record and the failure is logged, yet the
    // share itself still counts.
    dialog.ShareLink({"file:///etc/passwd", "t", "d", "p"});
    EXPECT_TRUE(log.Contains("could not be opened"));
    EXPECT_EQ(dialog.Shared().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(record));
}

TEST(ScriptedShareDialog, RecordsEachShareBeforeItsScriptedReaction) {
    ScriptedShareDialog dialog;
    size_t seenInReaction = 0;
    // The reaction reads the record while it runs. Seeing a size of 1 proves the share was stored
    // first.
    dialog.OnShare = [&](const ShareLinkContent&) { seenInReaction = dialog.Shared().size(); };
    dialog.ShareLink({"https://a.example/", "t", "d", "p"});
    EXPECT_EQ(seenInReaction, 1u);
    EXPECT_EQ(dialog.Shared().front().contentTitle, "t");
}

}  // namespace
}  // namespace baize::platform
