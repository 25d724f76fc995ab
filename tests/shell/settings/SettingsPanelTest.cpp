/*
 * Drives the settings user interface through signals, clicks and timed waits, and checks what is
 * visible before, during and after its animations. The first fixture copies the settings canvas
 * from its template and follows the panel and the dimmed field behind it, which open and close
 * together. The second covers single entries whose visibility depends on application state, login
 * and platform. The third opens the full settings window and looks at its rows and tabs. Signals,
 * the window stack and the recorded events come from the shared shell fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/state/ChangeStateSignal.h"
#include "core/tasks/CreateSettingsPreloaderTask.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "shell/AppShellFixture.h"
#include "shell/entries/SwitchEntries.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/settings/DisableInPlayMode.h"
#include "shell/settings/OpenSettingsWindowCommand.h"
#include "shell/settings/SettingActiveStateController.h"
#include "shell/settings/SettingsIconInitializer.h"
#include "shell/settings/SettingsModel.h"
#include "shell/settings/SettingsOutsideField.h"
#include "shell/settings/SettingsPanel.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

using core::AppStates;

// The settings canvas as the loader makes it: a copy of its template, injected by nothing but
// its own context.
class SettingsPanelTest : public AppShellFixture {
protected:
    SettingsPanelTest() {
        canvas = &engine.GetScene().Instantiate(
            *engine.Templates().Find(core::CreateSettingsPreloaderTask::kTemplate));
        driver.RunFrames(2);
        panelObject = canvas->FindChild("SettingsPanel");
        panel = panelObject->GetComponent<SettingsPanel>();
        fieldObject = canvas->FindChild("OutsideField");
        field = fieldObject->GetComponent<SettingsOutsideField>();
    }

    // The same signal opens and closes: what a click does depends on whether the settings are
    // shown, so a test has to know the state it starts from.
    void ClickSettingsButton() { Get<core::SettingsButtonClickedSignal>()->Dispatch(); }
    engine::Image& Dim() { return *fieldObject->GetComponent<engine::Image>(); }
    float PanelY() { return panelObject->Layout().anchoredPosition.y; }
    void ClickRow(const char* name) {
        panelObject->FindChild(name)->GetComponent<engine::Button>()->OnClick().Invoke();
    }

    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* panelObject = nullptr;
    SettingsPanel* panel = nullptr;
    engine::SceneObject* fieldObject = nullptr;
    SettingsOutsideField* field = nullptr;
};

TEST_F(SettingsPanelTest, TheButtonSlidesThePanelInWithTheFieldDimmedBehindIt) {
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_FALSE(field->Clickable());
    EXPECT_FALSE(Dim().Enabled());
    const float hidden = PanelY();

    ClickSettingsButton();
    // Longer than the slide and the fades, so the values below are the final ones; a wait of 0.2 s
    // elsewhere lands in the middle.
    Wait(0.6);
    EXPECT_TRUE(panelObject->ActiveSelf());
    EXPECT_TRUE(panel->isShown);
    EXPECT_FLOAT_EQ(PanelY(), -174.9f);
    EXPECT_FLOAT_EQ(panelObject->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_TRUE(field->Clickable());
    EXPECT_TRUE(fieldObject->GetComponent<engine::CanvasGroup>()->BlocksRaycasts());
    EXPECT_NEAR(Dim().Alpha(), 0.552f, 1e-5f);

    ClickSettingsButton();
    Wait(0.6);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_FLOAT_EQ(PanelY(), hidden);
}

TEST_F(SettingsPanelTest, TwoQuickClicksEndHiddenAndTheFieldUnclickable) {
    const float hidden = PanelY();
    ClickSettingsButton();
    Wait(0.2);
    // The hide starts from a half-shown panel. It still has to reach the original position and
    // switch off the dimming image, not just make it transparent.
    ClickSettingsButton();
    Wait(0.6);
    EXPECT_FALSE(panel->isShown);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_FLOAT_EQ(PanelY(), hidden);
    EXPECT_FALSE(field->Clickable());
    EXPECT_FALSE(fieldObject->GetComponent<engine::CanvasGroup>()->BlocksRaycasts());
    EXPECT_FLOAT_EQ(Dim().Alpha(), 0.0f);
    EXPECT_FALSE(Dim().Enabled());

    // A show that interrupts a hide keeps the panel active at its end.
    ClickSettingsButton();
    Wait(0.6);
    ClickSettingsButton();
    Wait(0.2);
    // The interrupted hide must drop its closing step, or it would deactivate the panel that this
    // click shows again.
    ClickSettingsButton();
    Wait(0.6);
    EXPECT_TRUE(panelObject->ActiveSelf());
    EXPECT_FLOAT_EQ(PanelY(), -174.9f);
    EXPECT_TRUE(field->Clickable());
}

TEST_F(SettingsPanelTest, ATapOnTheFieldClosesPanelAndField) {
    ClickSettingsButton();
    Wait(0.6);
    // Drops what opening recorded, so the comparison below proves that one tap gives exactly one
    // close signal.
    events.clear();
    fieldObject->GetComponent<engine::Button>()->OnClick().Invoke();
    Wait(0.6);
    EXPECT_EQ(events, std::vector<std::string>{"close settings"});
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_FALSE(field->Clickable());
    EXPECT_FALSE(Dim().Enabled());
    // Both toggle again in step afterwards.
    ClickSettingsButton();
    Wait(0.6);
    // A click toggles, so if the tap had closed only one of the two, this click would open one and
    // close the other.
    EXPECT_TRUE(panel->isShown);
    EXPECT_TRUE(field->Clickable());
}

TEST_F(SettingsPanelTest, ScreensThatCoverItAndTheBackKeyCloseItFirst) {
    // Puts window openings into the same event list as the closings, which makes their order
    // comparable.
    Record<core::ShowWindowSignal>("show window");
    struct Closer {
        const char* name;
        std::function<void()> dispatch;
    };
    const Closer closers[] = {
        {"shop", [this] { Get<core::ShowShopSignal>()->Dispatch(); }},
        {"shop page",
         [this] { Get<core::ShopSelectedFromTopbarSignal>()->Dispatch(shop::ShopType::GOLD); }},
        {"profile",
         [this] {
             Get<core::OpenPlayerProfileSignal>()->Dispatch(7, rewards::PROFIL_TAB_TYPE::Profile);
         }},
        {"feedback", [this] { Get<core::OpenFeedbackWindowSignal>()->Dispatch(); }},
        {"back press", [this] { Get<core::BackButtonPressedSignal>()->Dispatch(); }},
        {"hide", [this] { Get<core::HideSettingsSignal>()->Dispatch(); }},
        {"settings window", [this] { Get<core::OpenSettingsWindowSignal>()->Dispatch(); }},
    };
    // Each pass reopens the panel with a toggling click, so it depends on the pass before having
    // closed it; the assertion stops the test if it did not.
    for (const Closer& closer : closers) {
        SCOPED_TRACE(closer.name);
        ClickSettingsButton();
        Wait(0.6);
        ASSERT_TRUE(panel->isShown);
        events.clear();
        // No frame runs between this call and the next checks: the closing is announced and
        // isShown falls at once, and only the slide takes time.
        closer.dispatch();
        // Contains, not equality, because the last entry also records a window.
        EXPECT_THAT(events, ::testing::Contains("close settings"));
        EXPECT_FALSE(panel->isShown);
        Wait(0.6);
        EXPECT_FALSE(panelObject->ActiveSelf());
        EXPECT_FALSE(field->Clickable());
    }
    // The settings window opened after the settings had closed.
    EXPECT_EQ(events, (std::vector<std::string>{"close settings", "show window"}));
}

TEST_F(SettingsPanelTest, TheOpenWindowEntryHidesWhileTheWindowIsOpen) {
    ClickSettingsButton();
    Wait(0.6);
    engine::SceneObject* entry = panelObject->FindChild("MoreSettings");
    ClickRow("MoreSettings");
    Wait(0.6);
    ASSERT_EQ(Stack().Count(), 1);
    EXPECT_EQ(Stack().CurrentActiveWindow(), Window::OTHER);
    EXPECT_TRUE(Stack().Windows().back()->IsFullScreen());
    EXPECT_TRUE(Get<SettingsModel>()->SettingsDisplayed);
    EXPECT_FALSE(entry->ActiveSelf());
    EXPECT_FALSE(panel->isShown);

    CloseTop();
    Wait(1.0);
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_FALSE(Get<SettingsModel>()->SettingsDisplayed);
    EXPECT_TRUE(entry->ActiveSelf());
}

TEST_F(SettingsPanelTest, TheConcedeEntryShowsOnlyAtTheTable) {
    // The rows start with the panel's first showing and follow the state from then on.
    ClickSettingsButton();
    Wait(0.6);
    engine::SceneObject* concede = panelObject->FindChild("Concede");
    EXPECT_FALSE(concede->ActiveSelf());
    GoTo(AppStates::PLAYING_GAME);
    EXPECT_TRUE(concede->ActiveSelf());
    // No wait follows, so the row has to change within the transition itself.
    AppState().FSM().ChangeState(core::AppTransitions::END_PLAY);
    EXPECT_FALSE(concede->ActiveSelf());
}

TEST_F(SettingsPanelTest, ThePanelsMediatorGoesWithIt) {
    // From here on the fixture's pointers into the canvas are dead and must not be used. The panel
    // reacts to both signals below, so a listener left behind would run on a destroyed object.
    engine.GetScene().Destroy(*canvas);
    driver.RunFrame();
    ClickSettingsButton();
    Get<core::CloseSettingsSignal>()->Dispatch();
    Wait(0.6);
    SUCCEED() << "no listener of the destroyed panel is left";
}

// An entry shown by application state, on an object of its own.
class SettingActiveStateTest : public AppShellFixture {
protected:
    // The entry is returned before its first frame. The caller sets its lists and flags first and
    // then runs a frame, in which they are applied.
    SettingActiveStateController& Entry() {
        auto& object = engine.GetScene().CreateObject("Entry");
        return object.AddComponent<SettingActiveStateController>();
    }
};

// The active list goes before the inactive one, and both before the default: a state in both lists
// shows the entry, and one only in the inactive list hides it although the default is on. The
// guest-only flag and the disabled platforms can still hide an entry that a list would show.
TEST_F(SettingActiveStateTest, AStateInItsListsOrTheDefaultDecides) {
    using L = common::LoginTypes;
    struct Case {
        const char* name;
        std::vector<AppStates> active;
        std::vector<AppStates> inactive;
        bool byDefault;
        bool guestOnly;
        L login;
        std::vector<std::string> disabled;
        bool shown;
    };
    const auto S = AppStates::GAME_SELECT;
    // The two platform rows count on the run calling its platform Linux.
    const Case cases[] = {
        {"in both lists", {S}, {S}, false, false, L::NONE, {}, true},
        {"only inactive", {}, {S}, true, false, L::NONE, {}, false},
        {"neither, default on", {}, {AppStates::LOGIN}, true, false, L::NONE, {}, true},
        {"neither, default off", {AppStates::LOGIN}, {}, false, false, L::NONE, {}, false},
        {"guest only, guest", {S}, {}, false, true, L::GUEST, {}, true},
        {"guest only, other login", {S}, {}, false, true, L::FACEBOOK, {}, false},
        {"guest only, not logged in", {S}, {}, true, true, L::NONE, {}, false},
        {"this platform disabled", {S}, {}, true, false, L::NONE, {"Linux"}, false},
        {"another platform disabled", {S}, {}, true, false, L::NONE, {"Android"}, true},
    };
    // The state is reached before the entries exist, so each entry must read the current state
    // when it starts rather than wait for a change.
    GoTo(S);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Get<core::LoginModel>()->LoginType.SetValue(c.login);
        auto& entry = Entry();
        entry.activeStates = c.active;
        entry.inactiveStates = c.inactive;
        entry.isActiveByDefault = c.byDefault;
        entry.isGuestOnly = c.guestOnly;
        entry.disabledPlatforms = c.disabled;
        driver.RunFrame();
        EXPECT_EQ(entry.Object().ActiveSelf(), c.shown);
    }
}

TEST_F(SettingActiveStateTest, ItFollowsEveryChangeOfState) {
    auto& entry = Entry();
    // The present state is not in the list, so the entry starts hidden by its default; entering
    // the listed state shows it and going back hides it again.
    entry.activeStates = {AppStates::GAME_MODE_SELECT};
    driver.RunFrame();
    EXPECT_FALSE(entry.Object().ActiveSelf());
    GoTo(AppStates::GAME_MODE_SELECT);
    EXPECT_TRUE(entry.Object().ActiveSelf());
    AppState().FSM().ChangeState(core::AppTransitions::GO_BACK);
    EXPECT_FALSE(entry.Object().ActiveSelf());
}

TEST_F(SettingActiveStateTest, PlayModeHidesOrGreysEntriesOutAndFatalErrorShowsThem) {
    auto& hidden = engine.GetScene().CreateObject("Hidden");
    hidden.AddComponent<DisableInPlayMode>();
    auto& greyed = engine.GetScene().CreateObject("Greyed");
    auto& image = greyed.AddComponent<engine::Image>();
    auto& button = greyed.AddComponent<engine::Button>();
    auto& label = engine.GetScene().CreateObject("Label", &greyed).AddComponent<engine::Text>();
    auto& grey = greyed.AddComponent<DisableInteractableInPlayMode>();
    grey.Enable = engine::Color::White();
    grey.Disable = engine::Color::FromRgba8(10, 20, 30);
    driver.RunFrame();

    const struct {
        AppStates state;
        bool playing;
    } cases[] = {{AppStates::PLAYING_GAME, true}, {AppStates::GAME_RESULTS, true},
                 {AppStates::TRAINING, true},     {AppStates::FATAL_ERROR, false},
                 {AppStates::GAME_SELECT, false}, {AppStates::TUTORIAL, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(core::EnumName(c.state));
        // Only the signal is sent; the state machine is not moved, so the entries are judged by
        // the new state in the arguments. The fatal error follows training, so it has to bring
        // back entries that are hidden at that moment.
        Get<core::ChangeStateSignal>()->Dispatch(
            core::AppStateChangedArgs(c.state, AppStates::LOGIN, core::AppTransitions::REFRESH));
        EXPECT_EQ(hidden.ActiveSelf(), !c.playing);
        const engine::Color expected = c.playing ? grey.Disable : grey.Enable;
        EXPECT_EQ(image.GetColor(), expected);
        EXPECT_EQ(label.GetColor(), expected);
        EXPECT_EQ(button.Interactable(), !c.playing);
    }
}

TEST_F(SettingActiveStateTest, AnEntryWithoutAnIconIsReportedOnceAndStillSet) {
    auto& entry = engine.GetScene().CreateObject("Chat");
    auto& text = engine.GetScene().CreateObject("Text", &entry);
    auto& setter = text.AddComponent<VocabularyTextSetter>();
    auto& background = engine.GetScene().CreateObject("Background", &entry);
    auto& backgroundImage = background.AddComponent<engine::Image>();
    // Used directly on hand-made children: text and background are there, the icon is not. The
    // missing icon must not end the setup early, so the caption and the background are still
    // checked after the one error.
    SettingsIconInitializer initializer;
    initializer.IDS = "IDS_SETTINGS_CHAT";
    initializer.showBackground = false;
    testing::LogCapture log;
    initializer.Initialize(entry);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].message, "Settings entry Chat has no Icon");
    EXPECT_EQ(setter.IDS(), "IDS_SETTINGS_CHAT");
    EXPECT_FALSE(backgroundImage.Enabled());
}

// The settings window as its command opens it.
class SettingsWindowTest : public AppShellFixture {
protected:
    // Opens the window through the signal and takes it from the top of the stack. The pointer is
    // null if nothing opened, which the first test asserts.
    SettingsWindowTest() {
        Get<core::OpenSettingsWindowSignal>()->Dispatch();
        Wait(0.6);
        window = Stack().TopObject();
    }
    engine::SceneObject& Find(const char* path) { return *window->FindChild(path); }

    engine::SceneObject* window = nullptr;
};

TEST_F(SettingsWindowTest, ItsEntriesAreSpawnedWithIconCaptionAndBehaviour) {
    ASSERT_NE(window, nullptr);
    Wait(1.0);  // the placeholders are gone
    EXPECT_TRUE(Get<SettingsModel>()->SettingsDisplayed);
    engine::SceneObject& list = Find("Frame/MainContent/Content");
    std::vector<std::string> rows;
    // Takes every child in order, so a leftover placeholder or a row out of place would fail the
    // comparison.
    for (size_t i = 0; i < list.ChildCount(); ++i) {
        rows.push_back(list.Child(i).Name());
    }
    EXPECT_THAT(rows, ::testing::ElementsAre("Sound", "Chat", "AutoReconnect", "LeftHand",
                                             "WebAiming", "Pushes"));
    engine::SceneObject& chat = Find("Frame/MainContent/Content/Chat");
    EXPECT_NE(chat.GetComponent<SettingsChatBehaviour>(), nullptr);
    EXPECT_EQ(chat.FindChild("Text")->GetComponent<VocabularyTextSetter>()->IDS(),
              "IDS_SETTINGS_CHAT");
    EXPECT_FALSE(chat.FindChild("Background")->GetComponent<engine::Image>()->Enabled());
    EXPECT_TRUE(Find("Frame/SocialContent/Content/Rate")
                    .FindChild("Background")
                    ->GetComponent<engine::Image>()
                    ->Enabled());
}

TEST_F(SettingsWindowTest, TheSelectedTabCannotBePressedAgainAndItsPageFadesIn) {
    engine::SceneObject& main = Find("Frame/MainContent");
    engine::SceneObject& social = Find("Frame/SocialContent");
    auto* mainTab = Find("Frame/GameTab").GetComponent<engine::Toggle>();
    auto* socialTab = Find("Frame/AboutTab").GetComponent<engine::Toggle>();
    EXPECT_TRUE(main.ActiveSelf());
    EXPECT_FALSE(social.ActiveSelf());
    EXPECT_FALSE(mainTab->Interactable());
    EXPECT_TRUE(socialTab->Interactable());

    socialTab->SetIsOn(true);
    // At 0.1 s the new page is active but its fade is still held back; at 0.6 s the fade is over
    // and the old page is off.
    Wait(0.1);
    EXPECT_TRUE(social.ActiveSelf());
    EXPECT_FLOAT_EQ(social.GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);  // still waiting
    Wait(0.5);
    EXPECT_FALSE(main.ActiveSelf());
    EXPECT_FLOAT_EQ(social.GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_TRUE(mainTab->Interactable());
    EXPECT_FALSE(socialTab->Interactable());
    // Its list is longer than the page and starts at its top.
    auto* scroll = social.GetComponent<engine::ScrollRect>();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

}  // namespace
}  // namespace baize::shell
