/*
 * Checks which text a notice shows, when the panel slides in and out, and what the decision
 * prompts offer and send. A test raises a signal, runs simulated seconds with Frames, and then
 * reads the panel, the sent messages or the click count. Many tests first let the start notice
 * pass, because its replay would otherwise mix with the notice under test. The waits depend on
 * each other: a notice slides for 0.3 s, stands until 3 s after it was raised and slides out for
 * 0.3 s, so changing one of those times moves the checks after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "table/models/EBallType.h"
#include "table/notices/InGameNotificationController.h"
#include "table/notices/MakeAnswertController.h"
#include "table/notices/NoticesFixture.h"
#include "table/notices/SendAnswerComponent.h"
#include "table/notices/TimedButton.h"
#include "table/signals/SnookerFaulSignalData.h"

namespace baize::table::testing {
namespace {

using ::testing::ElementsAre;

// Sided texts for a few events only, so the fallback shows.
constexpr const char* kTexts =
    "IDS_B8_FAULT_OPEN_WHITE_IN_HOLE=White potted\n"
    "IDS_B8_FAULT_OPEN_WHITE_IN_HOLE_YS=You potted the white\n"
    "IDS_B8_FAULT_OPEN_WHITE_IN_HOLE_OS=Your opponent potted the white\n"
    "IDS_B8_FAULT_OPEN_BLACK_IN_HOLE_YS=You potted the black\n"
    "IDS_B8_FAULT_OPEN_BLACK_IN_HOLE_OS=Your opponent potted the black\n"
    "IDS_B8_EVENT_GAME_END_YS=You won\n"
    "IDS_B8_EVENT_GAME_END_OS=Your opponent won\n"
    "IDS_BS_FAULT_MISS_OS=Your opponent missed\n"
    "IDS_BS_FAULT_MISS_YS=You missed\n"
    "IDS_BS_CONTINUE=Continue\n"
    "IDS_BS_REPEAT=Repeat\n";

// Each test starts with the local player on side 0 and to move; a test that needs another view
// sets it before raising its notice.
class NotificationsTest : public NoticesFixture {
protected:
    NotificationsTest() : NoticesFixture(kTexts) {
        table->PlayerSide = 0;
        table->PlayerTurnID.SetValue(kMe);
    }

    // The signal is raised for side 1, the opponent of the local player, so event 77 reads as the
    // opponent's miss. It goes straight to SnookerFaulSignal and not through Notify.
    void Snooker(bool freeBall, bool repeatLocked, int event = 77) {
        auto data = std::make_shared<SnookerFaulSignalData>();
        data->FreeBall = freeBall;
        data->RepeatShotLocked = repeatLocked;
        data->EventID = event;
        Get<SnookerFaulSignal>()->Dispatch(data, 1);
    }

    // The panel after its start notice (the table's first, replayed) has come and gone.
    void AddSettledPanel() {
        AddPanel();
        // The replay comes at 1.5 s, stands for 3 s and slides out in 0.3 s, about 4.8 s in all,
        // so 5 s is just enough. A failed ASSERT below leaves only this helper; the calling test
        // goes on.
        Frames(5.0);
        ASSERT_TRUE(Shown().empty());
    }

    // Null when nothing shows and also when the content is a plain notice, so tests use it to see
    // that a prompt has gone.
    InGameNotificationController* Prompt() const {
        auto* content = panelView->currentWindowContent.Get();
        return content ? content->GetComponentInChildren<InGameNotificationController>(true)
                       : nullptr;
    }

    // Names of the visible buttons and of the one counting down.
    struct Offer {
        std::vector<std::string> visible;
        std::string counting;
    };
    // Needs a prompt on the panel, as Prompt() is used unchecked. The names come in the order of
    // Buttons(), and counting stays empty when no visible button is counting down.
    Offer Offered() const {
        Offer offer;
        for (TimedButton* button : Prompt()->Buttons()) {
            if (button->Object().ActiveSelf()) {
                offer.visible.push_back(button->Object().Name());
                if (button->Enabled()) {
                    offer.counting = button->Object().Name();
                }
            }
        }
        return offer;
    }
};

TEST_F(NotificationsTest, TextKeysAreToldFromTheLocalPlayersSide) {
    AddPanel();
    struct Case {
        int code;
        int side;
        int playerSide;
        const char* key;
    };
    // For most codes a side equal to PlayerSide gives _YS and the other side _OS: code 7 on side 0
    // is _YS for player side 0. Code 6 turns this round, so side 1 gives _YS for player side 0 and
    // _OS for player side 1. The sided key wins even where the vocabulary also has the plain one,
    // as it does for code 6.
    const Case cases[] = {
        // White in a pocket is told from the other side.
        {6, 0, 0, "IDS_B8_FAULT_OPEN_WHITE_IN_HOLE_OS"},
        {6, 1, 0, "IDS_B8_FAULT_OPEN_WHITE_IN_HOLE_YS"},
        {6, 1, 1, "IDS_B8_FAULT_OPEN_WHITE_IN_HOLE_OS"},
        {7, 0, 0, "IDS_B8_FAULT_OPEN_BLACK_IN_HOLE_YS"},
        {7, 1, 0, "IDS_B8_FAULT_OPEN_BLACK_IN_HOLE_OS"},
        // 107 has the game end's texts.
        {107, 0, 0, "IDS_B8_EVENT_GAME_END_YS"},
        // No sided text: the plain key.
        {2, 0, 0, "IDS_B8_FAULT_OPEN_WHITE_NO_HIT"},
        // Outside the codes.
        {109, 0, 0, "IDS_"},
        {-3, 0, 0, "IDS_"},
        // The player to move.
        {77, -1, 1, "IDS_BS_FAULT_MISS_YS"},
    };
    for (const Case& c : cases) {
        table->PlayerSide = c.playerSide;
        EXPECT_EQ(controller->TextKey(c.code, c.side), c.key) << c.code << " side " << c.side;
    }
    // With side -1 the key follows PlayerTurnID alone: the same call gave _YS while the local
    // player was to move.
    table->PlayerTurnID.SetValue(kOpponent);
    EXPECT_EQ(controller->TextKey(77, -1), "IDS_BS_FAULT_MISS_OS");
}

// Times are counted from the first Notify: 0.4 s is past the slide in, 2.9 s is just before the
// end, 3.25 s is inside the slide out and 3.55 s is after it.
TEST_F(NotificationsTest, ANoticeShowsForThreeSecondsAndARepeatOfItsCodeNotAtAll) {
    AddSettledPanel();
    Notify(7, 0);
    Frames(0.4);
    EXPECT_THAT(Shown(), ElementsAre("IDS_B8_FAULT_OPEN_BLACK_IN_HOLE_YS"));
    EXPECT_FLOAT_EQ(PanelX(), 0.0f);
    Frames(2.5);
    // Neither another side nor a new move id makes code 7 a new notice. Had one of these calls
    // restarted the timer, the panel would still be in place at 3.25 s.
    Notify(7, 1);
    table->GameMoveId = 9;
    Notify(7, 0);
    EXPECT_THAT(Shown(), ElementsAre("IDS_B8_FAULT_OPEN_BLACK_IN_HOLE_YS"));
    // 3 s up, then the 0.3 s slide to the right.
    Frames(0.35);
    EXPECT_GT(PanelX(), 0.0f);
    // The content stops counting as shown when the slide begins, while the panel is still moving;
    // its object is checked for only after the slide.
    EXPECT_TRUE(Shown().empty());
    Frames(0.3);
    EXPECT_FLOAT_EQ(PanelX(), -panelView->Width);
    EXPECT_EQ(Panel().ChildCount(), 0u);
}

TEST_F(NotificationsTest, AWhiteInHandNoticeHasTwoTextsAndSwallowsTheNextNotice) {
    AddSettledPanel();
    Notify(13, 1, true);
    Frames(0.4);
    // The second text speaks to the player who gets the white: the fault is on side 1, so the
    // local player reads _YS. That key keeps its suffix although kTexts has no such entry, unlike
    // the first key, which falls back to the plain one.
    EXPECT_THAT(Shown(),
                ElementsAre("IDS_B8_FAULT_CLOSE_WHITE_NO_HIT", "IDS_B8_EVENT_WHITE_IN_HAND_YS"));
    EXPECT_TRUE(controller->BlockNotification());
    Frames(3.5);
    // Swallowed whatever it is, even a code never seen.
    Notify(6, 0);
    Frames(0.4);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(controller->BlockNotification());
    // The same code shows this time, so a swallowed notice does not count as the last one when
    // repeats are dropped.
    Notify(6, 0);
    Frames(0.4);
    EXPECT_THAT(Shown(), ElementsAre("IDS_B8_FAULT_OPEN_WHITE_IN_HOLE_OS"));
}

TEST_F(NotificationsTest, TheFirstNoticeOfTheTableIsReplayedUnlessAlreadyHeard) {
    // Raised before the panel exists: shown 1.5 s after the panel starts.
    Notify(2, 0);
    AddPanel();
    // The two waits stand on either side of the 1.5 s delay: nothing at 1.3 s, the notice in place
    // at 1.9 s.
    Frames(1.3);
    EXPECT_TRUE(Shown().empty());
    Frames(0.6);
    EXPECT_THAT(Shown(), ElementsAre("IDS_B8_FAULT_OPEN_WHITE_NO_HIT"));
}

TEST_F(NotificationsTest, TheReplayIsDroppedWhenThePanelHeardTheFirstNoticeItself) {
    AddPanel();
    Notify(2, 0);
    // The notice itself is gone by 3.3 s. A replay at 1.5 s would stand until about 4.5 s, so an
    // empty panel at 3.8 s shows that there was none.
    Frames(3.8);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(first->Notification, NotificationTypes::B8_FAULT_OPEN_WHITE_NO_HIT);
    Frames(1.0);
    EXPECT_TRUE(Shown().empty());
}

// Codes 0 and 1 share the move texts here: once PlayerTurnID has changed they show whose turn it
// is, and code 1 without a change shows nothing.
TEST_F(NotificationsTest, NoEventTellsWhoMovesOnlyAfterATurnChange) {
    AddPanel();
    // The table's first notice, replayed: the break.
    Frames(1.9);
    EXPECT_THAT(Shown(), ElementsAre("IDS_B_EVENT_START"));
    Frames(3.5);
    // Same player at the table.
    Notify(1, 0);
    Frames(0.4);
    EXPECT_TRUE(Shown().empty());
    // A different code in between, then the turn goes over.
    Notify(2, 0);
    table->PlayerTurnID.SetValue(kOpponent);
    Frames(3.5);
    Notify(1, 1);
    Frames(0.4);
    EXPECT_THAT(Shown(), ElementsAre("IDS_GAMEPLAY_MOVE_OS"));
    // A second start later counts as a move notice.
    table->PlayerTurnID.SetValue(kMe);
    Frames(3.5);
    // Code 0 gave the start text on the first replay, but now that the turn has come back it gives
    // the local player's move text.
    Notify(0, 0);
    Frames(0.4);
    EXPECT_THAT(Shown(), ElementsAre("IDS_GAMEPLAY_MOVE_YS"));
}

TEST_F(NotificationsTest, TheTableCloseNoticeNamesTheLocalGroup) {
    AddSettledPanel();
    struct Case {
        int code;
        EBallType group;
        const char* key;
    };
    // The code picks the set of names and the local player's group picks the name: 17 with FULL
    // gives solids, 38 with FULL gives red. A group that is neither FULL nor HALF gives no key,
    // which ShownKey returns as "".
    const Case cases[] = {
        {17, EBallType::BALL_TYPE_FULL, "IDS_B8_EVENT_TABLE_CLOSE_SOLIDS"},
        {38, EBallType::BALL_TYPE_HALF, "IDS_B8UK_EVENT_TABLE_CLOSE_YELLOW"},
        {17, EBallType::BALL_TYPE_HALF, "IDS_B8_EVENT_TABLE_CLOSE_STRIPES"},
        {38, EBallType::BALL_TYPE_FULL, "IDS_B8UK_EVENT_TABLE_CLOSE_RED"},
        {17, EBallType::BALL_TYPE_WHITE, ""},
    };
    for (const Case& c : cases) {
        table->SetPlayerBalls(c.group);
        Notify(c.code, 0);
        Frames(0.4);
        EXPECT_EQ(ShownKey(), c.key) << c.code;
        Frames(3.5);
        // Another code, so the next case is not a repeat.
        Notify(2, 0);
        Frames(3.8);
    }
}

// The second notice is raised at 1.0 s, waits for the first to slide out until 1.3 s and then
// comes in. Its own 3 s run from there to about 4.3 s, so it must still show at 3.4 s, after the
// first one's end at 3 s, and be gone at 4.6 s.
TEST_F(NotificationsTest, ASecondNoticeSlidesTheFirstOutAndComesInAfterTheSlide) {
    AddSettledPanel();
    Notify(2, 0);
    Frames(1.0);
    Notify(7, 0);
    // The first slides out to the right.
    Frames(0.1);
    EXPECT_GT(PanelX(), -panelView->Width);
    EXPECT_TRUE(Shown().empty());
    Frames(0.3);
    EXPECT_THAT(Shown(), ElementsAre("IDS_B8_FAULT_OPEN_BLACK_IN_HOLE_YS"));
    // The first one's timer (at 3 s) no longer hides the second.
    Frames(2.0);
    EXPECT_THAT(Shown(), ElementsAre("IDS_B8_FAULT_OPEN_BLACK_IN_HOLE_YS"));
    Frames(1.2);
    EXPECT_TRUE(Shown().empty());
    Frames(0.4);
    EXPECT_EQ(Panel().ChildCount(), 0u);
}

TEST_F(NotificationsTest, SnookerPromptsOfferTheAllowedAnswersWithTheRightDefault) {
    AddSettledPanel();
    struct Case {
        bool freeBall;
        bool locked;
        std::vector<std::string> visible;
        std::string counting;
        std::string main;
    };
    // A free ball adds Nominate and replaces the event's text with its own. Repeat appears when
    // the repeat is not locked, and without a free ball it is then the default; in the other rows
    // Continue is.
    const std::vector<Case> cases = {
        {true, true, {"Continue", "Pass", "Nominate"}, "Continue", "IDS_BS_FREE_BALL"},
        {false, false, {"Continue", "Pass", "Repeat"}, "Repeat", "IDS_BS_FAULT_MISS_OS"},
        {false, true, {"Continue", "Pass"}, "Continue", "IDS_BS_FAULT_MISS_OS"},
    };
    for (const Case& c : cases) {
        // Every round raises event 77 again and still gets its prompt, so the rule that drops a
        // repeated notice code does not hold prompts back.
        Snooker(c.freeBall, c.locked);
        Frames(0.1);
        ASSERT_NE(Prompt(), nullptr);
        const Offer offer = Offered();
        EXPECT_EQ(offer.visible, c.visible);
        EXPECT_EQ(offer.counting, c.counting);
        EXPECT_THAT(Shown(), ElementsAre("IDS_MAKE_DECISION", c.main, "IDS_BS_ACTION_CHOOSE"));
        // The next notice is swallowed.
        EXPECT_TRUE(controller->BlockNotification());
        // The block is lifted during the dispatch itself; no frame has to run before the flag
        // reads false.
        Notify(2, 0);
        EXPECT_FALSE(controller->BlockNotification());
        Get<TimeoutSignal>()->Dispatch();
        Frames(0.4);
        EXPECT_EQ(Prompt(), nullptr);
    }
}

TEST_F(NotificationsTest, TheDefaultCountsDownInWholeSecondsAndAnswersSilently) {
    AddSettledPanel();
    Snooker(false, false);
    // The count-down runs once the prompt has flipped in (0.9 s).
    Frames(1.0);
    // Both pointers lead into the prompt's content, so they are read only while the prompt is
    // still up.
    auto* repeat = Prompt()->RepeatButton.Get();
    auto* label = repeat->text.Get();
    EXPECT_EQ(label->GetText(), "Repeat (9)");
    EXPECT_EQ(Prompt()->ContinueButton.Get()->text.Get()->GetText(), "Continue");
    // The count starts at about 0.9 s from 10. At 1.0 s some 9.9 s are left, shown as 9; at 10.5 s
    // some 0.4 s are left, shown as 0 but not yet sent; at 11.1 s the time is up and the answer
    // has gone.
    Frames(9.5);
    EXPECT_EQ(label->GetText(), "Repeat (0)");
    EXPECT_TRUE(SentAnswers().empty());
    Frames(0.6);
    EXPECT_THAT(SentAnswers(), ElementsAre(std::pair{2, 2}));
    // A tap raises the click sound signal, but an answer given by the timer does not.
    EXPECT_EQ(clickCount, 0);
    Frames(1.0);
    EXPECT_THAT(SentAnswers(), ElementsAre(std::pair{2, 2}));
    EXPECT_EQ(Prompt(), nullptr);
}

TEST_F(NotificationsTest, ATapJustBeforeTheTimeOutSendsOneAnswer) {
    AddSettledPanel();
    Snooker(true, true);
    Frames(1.0);
    auto* cont = Prompt()->ContinueButton.Get();
    // Stops within the last 0.1 s of the default's time. The limit of 1000 frames ends the loop if
    // the count-down never moves, and the ASSERT below then makes sure the time has not already
    // run out.
    for (int i = 0; i < 1000 && cont->remainingTime > 0.1f; ++i) {
        Frame();
    }
    ASSERT_GT(cont->remainingTime, 0.0f);
    auto* pass = Prompt()->PassButton.Get();
    pass->answer.Get()->OnClick();
    EXPECT_EQ(clickCount, 1);
    // The hide slides for 0.3 s; the default's count-down stopped with the tap.
    Frames(1.0);
    // The extra second is far longer than the 0.1 s that were left, so a timer still running would
    // have added Continue's answer, (2, 0). The message and the signal each carry the tapped
    // answer once.
    EXPECT_THAT(SentAnswers(), ElementsAre(std::pair{2, 1}));
    EXPECT_THAT(answered, ElementsAre(std::pair{2, 1}));
}

TEST_F(NotificationsTest, APromptOfNoTimeAnswersOnItsFirstFrame) {
    AddSettledPanel();
    Snooker(false, true);
    auto* cont = Prompt()->ContinueButton.Get();
    // Set while the prompt is still flipping in: the count-down has not begun yet, so it starts
    // from this value.
    cont->fullTime = 0.0f;
    Frames(0.9);
    EXPECT_TRUE(SentAnswers().empty());
    Frames(0.3);
    EXPECT_THAT(SentAnswers(), ElementsAre(std::pair{2, 0}));
}

TEST(TimedButtonLabel, RoundsTheSecondsLeftDown) {
    struct Case {
        float remaining;
        bool counting;
        const char* label;
    };
    // The fraction is cut off, so 9.99 gives 9 and 0.5 gives 0, and a time below zero also reads
    // 0. A button that is not counting shows its bare text whatever time is left.
    const Case cases[] = {{10.0f, true, "Go (10)"}, {9.99f, true, "Go (9)"}, {0.5f, true, "Go (0)"},
                          {0.0f, true, "Go (0)"},   {-1.0f, true, "Go (0)"}, {5.0f, false, "Go"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TimedButton::Label("Go", c.remaining, c.counting), c.label) << c.remaining;
    }
}

TEST_F(NotificationsTest, ButtonBackgroundsFollowHowManyButtonsShow) {
    AddSettledPanel();
    struct Case {
        bool freeBall;
        bool locked;
        std::vector<std::string> sprites;  // of the visible buttons, in order
    };
    // The first visible button gets gradient_0, the last gradient_1 and those between
    // gradient_box. A free ball with the repeat not locked shows all four buttons, so two lie
    // between.
    const std::vector<Case> cases = {
        {false, true, {"gradient_0", "gradient_1"}},
        {false, false, {"gradient_0", "gradient_box", "gradient_1"}},
        {true, false, {"gradient_0", "gradient_box", "gradient_box", "gradient_1"}},
    };
    for (const Case& c : cases) {
        Snooker(c.freeBall, c.locked);
        // No frame runs between the signal and this reading, so the backgrounds must be set while
        // the prompt is being built.
        std::vector<std::string> sprites;
        for (TimedButton* button : Prompt()->Buttons()) {
            if (button->Object().ActiveSelf()) {
                sprites.push_back(button->Object().GetComponent<engine::Image>()->Sprite());
            }
        }
        EXPECT_EQ(sprites, c.sprites);
        Get<TimeoutSignal>()->Dispatch();
        Frames(0.4);
    }
    // A lone button gets the whole box.
    Snooker(false, true);
    Prompt()->PassButton.Get()->Object().SetActive(false);
    // Called by hand after Pass is hidden, because the choice depends on which buttons are visible
    // at the time of the call.
    OnTableNotificationsController::ChangeBackgroundInButton(*Prompt());
    EXPECT_EQ(Prompt()->ContinueButton.Get()->Object().GetComponent<engine::Image>()->Sprite(),
              "gradient_box");
}

// The same signal is raised twice and only PlayerTurnID differs, so the empty panel after the
// first comes from the turn. Push-out answers go out in group 3, while the snooker prompts use
// group 2.
TEST_F(NotificationsTest, PushOutPromptsAreForThePlayerToMoveAndSendTheirAnswer) {
    AddSettledPanel();
    table->PlayerTurnID.SetValue(kOpponent);
    Get<PushoutSignal>()->Dispatch();
    Frames(0.4);
    EXPECT_TRUE(Shown().empty());
    table->PlayerTurnID.SetValue(kMe);
    Get<PushoutSignal>()->Dispatch();
    Frames(1.5);
    EXPECT_THAT(Shown(),
                ElementsAre("IDS_MAKE_DECISION", "IDS_B9_PUSHOUT_QUESTION", "IDS_YES", "IDS_NO"));
    auto* content = panelView->currentWindowContent.Get();
    auto* flip = content->GetComponent<MakeAnswertController>();
    // After 1.5 s the prompt has turned from its plain text to the answers: the text object is
    // inactive and the answers stand at their final height.
    EXPECT_FALSE(flip->SimpleText.Get()->ActiveSelf());
    EXPECT_FLOAT_EQ(flip->Answer.Get()->Layout().anchoredPosition.y,
                    MakeAnswertController::kAnswerY);
    flip->Answer.Get()->GetComponentInChildren<SendAnswerComponent>()->OnClick();
    // Leaves time for the 0.3 s slide out that follows an answer.
    Frames(0.5);
    EXPECT_THAT(SentAnswers(), ElementsAre(std::pair{3, 1}));
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace baize::table::testing
