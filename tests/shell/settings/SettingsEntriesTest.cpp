/*
 * Presses the entries of the settings panel and the settings window and checks what each one
 * stores, uploads, opens or reports. The fixture replaces the notification and player services
 * with recording ones, loads a small vocabulary and builds the panel from its template, already
 * open when a test begins. Entries act through signals, so most results are read from the
 * fixture's event list, the window stack, the model or the posted analytics. Further fixtures on
 * top of it cover the confirmation dialogs, the chains of links and the choice of the aiming
 * method.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tasks/CreateSettingsPreloaderTask.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "shell/AppShellFixture.h"
#include "shell/RecordingPlayerService.h"
#include "shell/entries/ChooseAimShootController.h"
#include "shell/entries/SettingsURLBehaviour.h"
#include "shell/flow/ShowChooseAimShootWindowCommand.h"
#include "shell/localnotifications/ILocalNotificationService.h"
#include "shell/settings/SettingsModel.h"
#include "shell/tooltip/ButtonTooltipController.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

using core::AppStates;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The notification switch's service: it counts how often the switch reads it.
class CountingNotifications : public ILocalNotificationService {
public:
    bool enabled = true;
    // Mutable because PushesEnabled is const but still has to count its calls.
    mutable int reads = 0;

    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void ScheduleNotification(const std::string&, std::time_t, const std::string&,
                              const std::string&) override {}
    void ScheduleNotificationRepeating(const std::string&, std::time_t, int, const std::string&,
                                       const std::string&) override {}
    void ScheduleNotificationRepeatingNTimes(const std::string&, std::time_t, int, int,
                                             const std::string&, const std::string&) override {}
    void SendNotification(const std::string&, const std::string&, const std::string&) override {}
    void CancelAllNotifications() override {}
    bool PushesEnabled() const override {
        ++reads;
        return enabled;
    }
    void SetPushesEnabled(bool value) override { enabled = value; }
};

// The settings panel of the loader and the window of its command, over a player service that
// records each settings upload.
class SettingsEntriesTest : public AppShellFixture {
protected:
    SettingsEntriesTest() {
        auto& injector = context.GetInjector();
        // The shell has already bound a service of its own, which has to go before the counting
        // one can take its place. CrossContext makes the replacement visible to the other contexts
        // too.
        injector.Unbind<ILocalNotificationService>();
        injector.BindValue<ILocalNotificationService>(notifications, inject::Scope::CrossContext);
        injector.BindValue<core::IPlayerService>(player, inject::Scope::CrossContext);
        // The model already exists or is created here, so the recorder is also assigned to it
        // directly and uploads go there in either case.
        Get<SettingsModel>()->PlayerService = player;
        // The texts have to be in the assets before Initialize reads them. The dialog tests
        // compare against these exact sentences.
        root.assets->AddText("Languages/vocabulary_en_us",
                             "IDS_OK=OK\nIDS_CANCEL=Cancel\nIDS_LOGOUT_WARNING=Log out?\n"
                             "IDS_DELETE_ACCOUNT_DESCRIPTION=Your account and progress will be "
                             "deleted.\n");
        Get<IVocabularyService>()->Initialize("en_US");
        canvas = &engine.GetScene().Instantiate(
            *engine.Templates().Find(core::CreateSettingsPreloaderTask::kTemplate));
        // The new objects get two frames to start before the signal; the panel then gets 0.6 s to
        // open.
        driver.RunFrames(2);
        // The panel's rows are pressed while it is shown.
        Get<core::SettingsButtonClickedSignal>()->Dispatch();
        Wait(0.6);
    }

    // The name must be that of an existing row, as the results of both lookups are used directly.
    engine::SceneObject& PanelRow(const char* name) {
        return *canvas->FindChild("SettingsPanel")->FindChild(name);
    }
    void Click(engine::SceneObject& row) {
        // The click handler is invoked directly, without pointer events, so a row can be pressed
        // no matter where it is on screen or what lies over it.
        row.GetComponentInChildren<engine::Button>(true)->OnClick().Invoke();
    }
    bool SwitchOn(engine::SceneObject& row) {
        return row.GetComponentInChildren<engine::Toggle>(true)->IsOn();
    }
    // Returns whatever is on top of the stack after a second, so call it with no other window
    // about to open. The reference is good only until that window is closed.
    engine::SceneObject& OpenWindow() {
        Get<core::OpenSettingsWindowSignal>()->Dispatch();
        Wait(1.0);
        return *Stack().TopObject();
    }
    engine::SceneObject& WindowRow(engine::SceneObject& window, const char* path) {
        return *window.FindChild(path);
    }
    SettingsModel& Settings() { return *Get<SettingsModel>(); }

    std::shared_ptr<RecordingPlayerService> player = std::make_shared<RecordingPlayerService>();
    std::shared_ptr<CountingNotifications> notifications =
        std::make_shared<CountingNotifications>();
    engine::SceneObject* canvas = nullptr;
};

// The switch and the model follow each press at once, while the upload is delayed. Two presses a
// second apart bring the chat back to where it was and leave a single upload 3.5 s after the first
// press.
TEST_F(SettingsEntriesTest, TheChatSwitchPressedTwiceQuicklyUploadsOnceAndChangesNothing) {
    engine::SceneObject& window = OpenWindow();
    engine::SceneObject& chat = WindowRow(window, "Frame/MainContent/Content/Chat");
    ASSERT_TRUE(SwitchOn(chat));
    Click(chat);
    EXPECT_FALSE(Settings().ChatEnabled);
    EXPECT_FALSE(SwitchOn(chat));
    Wait(1.0);
    Click(chat);
    EXPECT_TRUE(Settings().ChatEnabled);
    Wait(2.5);
    EXPECT_THAT(player->uploads, ElementsAre("111100"));
}

// The model changes without a press, as when settings arrive from elsewhere, and the row follows
// with no frame in between. The next press starts from the new value, so false becomes true.
TEST_F(SettingsEntriesTest, AValueLoadedWhileThePanelIsOpenShowsAtOnce) {
    engine::SceneObject& sound = PanelRow("Sound");
    ASSERT_TRUE(SwitchOn(sound));
    Settings().SoundEnabled.SetValue(false);
    EXPECT_FALSE(SwitchOn(sound));
    Click(sound);
    EXPECT_TRUE(Settings().SoundEnabled);
    EXPECT_TRUE(SwitchOn(sound));
}

TEST_F(SettingsEntriesTest, ThePushesSwitchReadsTheServiceOnlyAtStartAndAfterItsPresses) {
    engine::SceneObject* window = &OpenWindow();
    engine::SceneObject* pushes = &WindowRow(*window, "Frame/MainContent/Content/Pushes");
    EXPECT_TRUE(SwitchOn(*pushes));
    // The number of reads while the window starts is not fixed, only that there is at least one;
    // later checks compare with this count.
    const int atStart = notifications->reads;
    EXPECT_GE(atStart, 1);

    notifications->enabled = false;  // changed behind its back: not shown
    Wait(0.5);
    EXPECT_TRUE(SwitchOn(*pushes));
    EXPECT_EQ(notifications->reads, atStart);

    // The switch still shows on although the service is already off. The press writes the opposite
    // of what is shown, which is off; flipping the service's own value would have turned it on.
    Click(*pushes);  // the opposite of what it shows
    EXPECT_FALSE(notifications->enabled);
    EXPECT_FALSE(SwitchOn(*pushes));
    Click(*pushes);
    EXPECT_TRUE(notifications->enabled);
    EXPECT_TRUE(SwitchOn(*pushes));
    // The third press leaves pushes off, which is the value the reopened window has to show.
    Click(*pushes);

    CloseTop();
    Wait(1.0);
    // Opening again builds a new window, so both pointers have to be looked up afresh; the old
    // ones belong to the closed one.
    window = &OpenWindow();
    pushes = &WindowRow(*window, "Frame/MainContent/Content/Pushes");
    EXPECT_FALSE(SwitchOn(*pushes)) << "the value chosen last";
}

// inWindow says whether row is a path in the settings window or a name in the panel. kind and text
// describe the expected dialog, confirmed is the event that OK leaves in the list, and
// closesSettings tells whether the press itself already closes the settings.
struct DialogCase {
    const char* name;
    bool inWindow;
    const char* row;
    Window kind;
    const char* text;
    const char* confirmed;
    bool closesSettings;
};

class SettingsDialogTest : public SettingsEntriesTest,
                           public ::testing::WithParamInterface<DialogCase> {
protected:
    // The wait lets the dialog finish opening before a test looks at it.
    void Press() {
        const DialogCase& c = GetParam();
        if (c.inWindow) {
            Click(WindowRow(*window, c.row));
        } else {
            Click(PanelRow(c.row));
        }
        Wait(0.6);
    }
    // The title text of a MODAL dialog, the content text of the update window.
    std::string DialogText() {
        auto* dialog = TopDialog();
        if (dialog == nullptr) {
            return {};
        }
        auto* text = dialog->Object().GetComponentInChildren<engine::Text>(true);
        return text ? text->GetText() : std::string();
    }

    engine::SceneObject* window = nullptr;
};

// Cancel comes first and OK second on the same entry, which also shows that a cancelled dialog can
// be opened again.
TEST_P(SettingsDialogTest, CancelDispatchesNothingAndOkConfirms) {
    const DialogCase& c = GetParam();
    if (c.inWindow) {
        window = &OpenWindow();
        // The entry under test sits on another tab of the window, so that tab is switched on
        // first.
        window->FindChild("Frame/AboutTab")->GetComponent<engine::Toggle>()->SetIsOn(true);
        Wait(0.6);
    }
    for (const char* answer : {"Cancel", "OK"}) {
        events.clear();
        Press();
        ASSERT_NE(TopDialog(), nullptr);
        EXPECT_EQ(Stack().CurrentActiveWindow(), c.kind);
        EXPECT_EQ(DialogText(), c.text);
        EXPECT_THAT(DialogButtons(), ElementsAre("BlueButton:Cancel", "BlueButton:OK"));
        // A copy, because the list goes on growing. Its size marks where the effects of the press
        // end and those of the answer begin.
        const std::vector<std::string> beforeAnswer = events;
        // Pressing an entry must not confirm anything by itself: at most the settings close, and
        // only for the entries of the panel.
        EXPECT_EQ(beforeAnswer, c.closesSettings ? std::vector<std::string>{"close settings"}
                                                 : std::vector<std::string>{});
        ClickDialogButton(answer);
        Wait(0.6);
        // Only what the answer added. For the panel's Logout the full list after OK is "close
        // settings", "logout", and this leaves "logout".
        std::vector<std::string> after(events.begin() + beforeAnswer.size(), events.end());
        if (std::string(answer) == "Cancel") {
            EXPECT_THAT(after, IsEmpty());
        } else {
            EXPECT_THAT(after, ElementsAre(c.confirmed));
        }
        if (c.inWindow) {
            EXPECT_EQ(Stack().TopObject(), window) << "the settings window stays under it";
        }
    }
}

// The two entries for deleting an account end in the same event but differ on the way: the panel
// closes and shows an UPDATE_WINDOW with the long description, while the window stays open beneath
// a MODAL dialog.
INSTANTIATE_TEST_SUITE_P(
    ThreeDialogs, SettingsDialogTest,
    ::testing::Values(
        DialogCase{"Logout", false, "Logout", Window::MODAL, "Log out?", "logout", true},
        DialogCase{"DeleteAccount", false, "DeleteAccount", Window::UPDATE_WINDOW,
                   "Your account and progress will be deleted.", "delete account", true},
        DialogCase{"WindowDeleteAccount", true, "Frame/SocialContent/Content/DeleteAccount",
                   Window::MODAL, "Delete acount", "delete account", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A window entry whose list of addresses is given.
class LinkChainTest : public SettingsEntriesTest {
protected:
    SettingsURLBehaviour& Entry(std::vector<std::string> pages) {
        auto& object = engine.GetScene().CreateObject("Links");
        auto& entry = object.AddComponent<SettingsURLBehaviour>();
        entry.SnookerURL = std::move(pages);
        // One frame lets the new component start before it is clicked; the addresses are set
        // before that.
        driver.RunFrames(1);
        return entry;
    }
};

// The device accepts the first address, so the second is never tried, even after half a second.
TEST_F(LinkChainTest, TheFirstAddressThatOpensEndsTheChain) {
    Entry({"https://help.example.org/a", "https://help.example.org/b"}).Click();
    Wait(0.5);
    EXPECT_THAT(device->opened, ElementsAre("https://help.example.org/a"));
}

TEST_F(LinkChainTest, RefusedAndUnsafeAddressesAreSkipped) {
    testing::LogCapture log;
    // A refusing device still records the address it was asked to open, so opened lists the
    // attempts, and each refusal moves the chain to the next address.
    device->refuseAll = true;
    Entry({"javascript:alert(1)", "https://a.example.org/x\n; rm -rf ~", "https://b.example.org/",
           "mailto:help@example.org"})
        .Click();
    Wait(0.5);
    // The first address has another scheme and the second contains a line break, so neither is
    // tried. Both are passed over without ending the chain, and the two that remain are tried in
    // order.
    EXPECT_THAT(device->opened, ElementsAre("https://b.example.org/", "mailto:help@example.org"))
        << "only https and mailto without control characters reach the opener";
}

TEST_F(LinkChainTest, LeavingTheApplicationEndsTheChainAndAnEmptyListOpensNothing) {
    device->refuseAll = true;
    SettingsURLBehaviour& entry =
        Entry({"https://a.example.org/", "https://b.example.org/", "https://c.example.org/"});
    entry.Click();
    // The pause arrives directly after the click, as it does when another application comes to the
    // front. It counts as success even though the device refused, so b and c are not tried.
    engine.GetScene().BroadcastPause(true);
    Wait(0.5);
    EXPECT_THAT(device->opened, ElementsAre("https://a.example.org/"));

    device->opened.clear();
    Entry({}).Click();
    Wait(0.5);
    EXPECT_THAT(device->opened, IsEmpty());
}

// The aiming choice window as the flow command opens it.
class ChooseAimShootTest : public SettingsEntriesTest {
protected:
    // The command opens the window with some delay, so two seconds pass before the controller is
    // taken from the top of the stack.
    ChooseAimShootController& Open() {
        Get<core::ChooseAimShootSignal>()->Dispatch();
        Wait(2.0);
        auto* controller = Stack().TopWindowGetComponent<ChooseAimShootController>();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
};

TEST_F(ChooseAimShootTest, TheMouseAnswerStoresAndCloses) {
    GoTo(AppStates::GAME_SELECT);
    // Set to true first, so that the false below can only come from the answer.
    Settings().WebAiming.SetValue(true);
    Open().SetFlash();
    Wait(1.0);
    EXPECT_FALSE(Settings().WebAiming);
    EXPECT_EQ(Stack().TopObject(), nullptr);
    EXPECT_EQ(State(), AppStates::GAME_SELECT);
}

TEST_F(ChooseAimShootTest, TheTouchAnswerStartsTheTutorialOnlyForANewPlayer) {
    GoTo(AppStates::GAME_SELECT);
    // Marks the tutorial as finished, which makes this a returning player: the answer is stored
    // and the window closes, but the state stays and nothing is posted.
    Get<core::AppTutorialModel>()->FinishTutorial();
    Open().SetMobile();
    Wait(1.0);
    EXPECT_TRUE(Settings().WebAiming);
    EXPECT_EQ(Stack().TopObject(), nullptr);
    EXPECT_EQ(State(), AppStates::GAME_SELECT);
    EXPECT_EQ(PostsWith({"tutorial_status"}), 0);

    // Without the stored key the player counts as new again. WebAiming is reset as well, so that
    // the second answer has something to change.
    preferences->DeleteKey(std::string(core::AppTutorialModel::TutorialFinishedKey));
    Settings().WebAiming.SetValue(false);
    Open().SetMobile();
    Wait(1.0);
    EXPECT_TRUE(Settings().WebAiming);
    EXPECT_EQ(State(), AppStates::TUTORIAL);
    // Exactly one post in the whole test, since the first half sent none.
    EXPECT_EQ(PostsWith({"tutorial_status", "\"Tutorial_progress\":\"started\"",
                         "\"Start_type\":\"first_session\""}),
              1);
}

// The player is new, but this state has no transition into the tutorial. The aiming choice is kept
// all the same; only the start is given up, with a log line and no post.
TEST_F(ChooseAimShootTest, WithoutAWayIntoTheTutorialItIsLoggedAndNotStarted) {
    GoTo(AppStates::MATCHING_CUP_PLAYERS);
    testing::LogCapture log;
    Open().SetMobile();
    Wait(1.0);
    EXPECT_TRUE(Settings().WebAiming);
    EXPECT_EQ(State(), AppStates::MATCHING_CUP_PLAYERS);
    EXPECT_EQ(PostsWith({"tutorial_status"}), 0);
    EXPECT_TRUE(log.Contains("No START_TUTORIAL from MATCHING_CUP_PLAYERS"));
}

TEST_F(SettingsEntriesTest, TheTutorialEntryStartsTheTutorialWhereThereIsAWayIn) {
    GoTo(AppStates::GAME_SELECT);
    Click(PanelRow("Tutorial"));
    EXPECT_EQ(State(), AppStates::TUTORIAL);
    // The state change itself closes the windows as well.
    ASSERT_FALSE(events.empty());
    // The order of the last two events shows that the state changes first, which closes all
    // windows, and that the entry asks to close the settings after it.
    EXPECT_EQ(events.back(), "close settings");
    EXPECT_EQ(events[events.size() - 2], "close all");
    // Started by hand, the tutorial is reported as "manual", unlike the "first_session" that
    // follows the aiming choice.
    EXPECT_EQ(PostsWith({"tutorial_status", "\"Tutorial_progress\":\"started\"",
                         "\"Start_type\":\"manual\""}),
              1)
        << ::testing::PrintToString(AnalyticsPosts());
}

TEST_F(SettingsEntriesTest, TheTutorialEntryInTheCupBracketIsLoggedAndChangesNothing) {
    GoTo(AppStates::MATCHING_CUP_PLAYERS);
    testing::LogCapture log;
    Click(PanelRow("Tutorial"));
    EXPECT_EQ(State(), AppStates::MATCHING_CUP_PLAYERS);
    // Not even the settings are closed: without a way into the tutorial the entry stops before it
    // sends anything.
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(PostsWith({"tutorial_status"}), 0);
    EXPECT_TRUE(log.Contains("No START_TUTORIAL from MATCHING_CUP_PLAYERS"));
}

// The canvas's settings button with its tooltip part.
TEST_F(SettingsEntriesTest, TheSettingsButtonShowsItsTooltipOnTheFirstLobbyAndReportsClicks) {
    engine::SceneObject& button = *canvas->FindChild("SettingsButton");
    auto* tooltip = button.GetComponent<ButtonTooltipController>();
    ASSERT_NE(tooltip, nullptr);
    // The tooltip is tied to this signal and not to the state, so the test need not enter the
    // lobby.
    Get<core::FirstTimeLobbySeenSignal>()->Dispatch();
    Wait(0.6);
    ASSERT_TRUE(tooltip->TooltipVisible());
    ASSERT_NE(tooltip->Tooltip(), nullptr);
    const engine::SceneObject* panel = canvas->FindChild("SettingsPanel");
    // The fixture has already opened the panel, so the first click below closes it and the second
    // opens it again.
    ASSERT_TRUE(panel->ActiveSelf());

    Click(button);
    // Checked without a wait: the click hides the tooltip immediately and reports it along with
    // the button.
    EXPECT_FALSE(tooltip->TooltipVisible());
    EXPECT_EQ(PostsWith({"\"Event_name\":\"tooltip_status\"",
                         "\"Tooltip_ID\":\"start_tutorial_settings_button\""}),
              1)
        << ::testing::PrintToString(AnalyticsPosts());
    EXPECT_EQ(PostsWith({"\"Event_name\":\"button_clicked\"", "\"Button_ID\":\"settings\""}), 1);
    Wait(0.6);
    EXPECT_EQ(tooltip->Tooltip(), nullptr) << "destroyed at once, not faded";
    EXPECT_FALSE(panel->ActiveSelf()) << "the click toggled the panel shut";

    Click(button);
    // The tooltip count stays at 1 while the button count rises to 2, so a tooltip is reported
    // only by the click that ends it.
    EXPECT_EQ(PostsWith({"\"Event_name\":\"tooltip_status\""}), 1) << "no tooltip this time";
    EXPECT_EQ(PostsWith({"\"Event_name\":\"button_clicked\""}), 2);
    Wait(0.6);
    EXPECT_TRUE(panel->ActiveSelf());
}

}  // namespace
}  // namespace baize::shell
