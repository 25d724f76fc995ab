/*
 * Drives the table chat from both ends: button clicks on the local side and scripted server
 * messages on the opponent's. A click passes through the chat model's burst limit, goes out on the
 * connection and shows in the local bubble; an incoming message is checked for sender and key
 * before it reaches the other bubble. The fixture sets up both players, and each test adds the
 * panel, the bubbles or both. Timing matters throughout, because panels and bubbles change over
 * simulated frames.
 */
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/signals/MatchmakingSignals.h"
#include "engine/render/InputEvent.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/UiGeometry.h"
#include "table/chat/ChatBubbleController.h"
#include "table/chat/ChatBubbleView.h"
#include "table/chat/ChatButton.h"
#include "table/chat/ChatContent.h"
#include "table/chat/ChatMessages.h"
#include "table/chat/ChatModel.h"
#include "table/chat/SelectMessageButton.h"
#include "table/chat/SelectMessageDialogView.h"
#include "table/match/PlayerInformationModel.h"
#include "table/notices/NoticesFixture.h"

namespace baize::table::testing {
namespace {

class ChatTest : public NoticesFixture {
protected:
    // Gives the two players distinct ids, since the sender id decides which bubble a message
    // belongs to and whether it is accepted. Templates are registered here because AddPanel builds
    // its list from them.
    ChatTest() {
        root.connection->OpponentUserID = kOpponent;
        ChatContent::Register(root.engine.Templates());
        chat = Get<ChatModel>();
        me = Get<PlayerInformationModel>(PlayerInformationModel::kPlayerAvatarModel);
        them = Get<PlayerInformationModel>(PlayerInformationModel::kOpponentAvatarModel);
        me->UserID.SetValue(kMe);
        me->IsPlayer = true;
        them->UserID.SetValue(kOpponent);
        canvas = &root.engine.GetScene().CreateObject("Canvas", &view->Object());
        canvas->AddRectLayout().sizeDelta = {1920.0f, 1080.0f};
        canvas->AddComponent<engine::Canvas>();
    }

    // Frames run before the buttons are gathered. Tests use an index into messages as an index
    // into ChatMessages::kKeys, which the first test verifies.
    void AddPanel() {
        button = ChatContent::AddChatButton(*canvas).GetComponent<ChatButton>();
        auto& holder = ChatContent::AddMessagePanel(*canvas, root.engine.Templates());
        panel = holder.GetComponentInChildren<SelectMessageDialogView>(true);
        Frames(0.1);
        for (auto* b : panel->Object().GetComponentsInChildren<SelectMessageButton>(true)) {
            messages.push_back(b);
        }
    }
    void AddBubbles() {
        auto& mine = root.engine.GetScene().CreateObject("MyAvatar", canvas);
        mine.AddRectLayout();
        auto& theirs = root.engine.GetScene().CreateObject("TheirAvatar", canvas);
        theirs.AddRectLayout();
        myBubble = ChatContent::AddChatBubble(mine).GetComponent<ChatBubbleView>();
        theirBubble = ChatContent::AddChatBubble(theirs).GetComponent<ChatBubbleView>();
        // The two bubbles are built alike; the model given here is what makes one the local
        // player's and the other the opponent's.
        mine.GetComponent<ChatBubbleController>()->SetModel(me);
        theirs.GetComponent<ChatBubbleController>()->SetModel(them);
        Frame();
    }

    // Returns the message ids sent since the test began, in sending order, and checks on the way
    // that the local player is named as sender.
    std::vector<std::string> SentChats() const {
        std::vector<std::string> out;
        for (const auto& [name, body] : scripted->sent) {
            if (name == "chat_message") {
                auto json = nlohmann::json::parse(body);
                EXPECT_EQ(json.at("sender_id").get<int>(), kMe);
                out.push_back(json.at("message_id").get<std::string>());
            }
        }
        return out;
    }
    int Pops() const {
        int n = 0;
        for (const auto& p : root.PlayedSounds()) {
            n += p.name == "chat_pop" ? 1 : 0;
        }
        return n;
    }
    // An inactive bubble counts as empty, so text left over from an earlier message isn't mistaken
    // for one on show.
    static std::string BubbleKey(const ChatBubbleView& bubble) {
        return bubble.toScale.Get()->ActiveSelf() ? bubble.text.Get()->IDS() : "";
    }

    std::shared_ptr<ChatModel> chat;
    std::shared_ptr<PlayerInformationModel> me;
    std::shared_ptr<PlayerInformationModel> them;
    engine::SceneObject* canvas = nullptr;
    ChatButton* button = nullptr;
    SelectMessageDialogView* panel = nullptr;
    std::vector<SelectMessageButton*> messages;
    ChatBubbleView* myBubble = nullptr;
    ChatBubbleView* theirBubble = nullptr;
};

TEST_F(ChatTest, ThePanelListsTheCannedMessagesClippedToItsWindow) {
    AddPanel();
    ASSERT_EQ(messages.size(), ChatMessages::kKeys.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i]->MessageToSend, ChatMessages::kKeys[i]);
        EXPECT_EQ(messages[i]->label.Get()->IDS(), ChatMessages::kKeys[i]);
    }
    // Written each frame while the panel shows.
    chat->IsOpened.SetValue(true);
    // Gives the panel time to open before the clip rectangle is read from its materials.
    Frames(0.4);
    auto* window = panel->Object().FindChild("Viewport");
    engine::Vector3 corners[4];
    engine::UiGeometry::GetWorldCorners(*window, corners);
    for (auto* graphic : messages[2]->Object().GetComponentsInChildren<engine::Graphic>(true)) {
        EXPECT_EQ(graphic->Material().Name(), ChatContent::kClipMaterial);
        const auto lt = graphic->Material().GetVector(engine::SceneDrawer::kClipRectLeftTop);
        const auto rb = graphic->Material().GetVector(engine::SceneDrawer::kClipRectRightBottom);
        // Corners 0 and 2 are diagonal opposites, so these two vectors together must describe the
        // whole window.
        EXPECT_FLOAT_EQ(lt.x, corners[0].x);
        EXPECT_FLOAT_EQ(lt.y, corners[0].y);
        EXPECT_FLOAT_EQ(rb.x, corners[2].x);
        EXPECT_FLOAT_EQ(rb.y, corners[2].y);
    }
}

TEST_F(ChatTest, BurstsSendAtMostThreeAndEndOnlyAfterTenQuietSeconds) {
    AddPanel();
    struct Case {
        std::vector<double> tapsAfter;  // seconds after the previous tap
        int sent;
    };
    // A fresh model for each case.
    const std::vector<Case> cases = {
        {{0.0}, 1},
        {{0.0, 1.0, 1.0, 1.0}, 3},
        // Every refused tap restarts the pause.
        {{0.0, 5.0, 5.0, 5.0, 5.0, 5.0}, 3},
        // A pause of more than 10 s starts a new burst.
        {{0.0, 1.0, 1.0, 10.5, 1.0}, 5},
        // Exactly 10 s is not more than 10 s.
        {{0.0, 1.0, 1.0, 10.0}, 3},
    };
    for (const Case& c : cases) {
        // The model gets the time as an argument, so bursts can be tested without running frames.
        // The fixture's own chat model stays unused until the button part below.
        ChatModel model;
        double now = 100.0;
        int sent = 0;
        for (double gap : c.tapsAfter) {
            now += gap;
            // In the row of 5 s gaps, taps fall at 100, 105, 110, 115, 120 and 125. The first
            // three are sent; the one at 125 is refused although 15 s have passed since the last
            // sent one, because the last tap was 5 s ago. With the 10.5 s gap, the taps at 112.5
            // and 113.5 open a new burst, making five.
            sent += model.TrySend(now) ? 1 : 0;
        }
        EXPECT_EQ(sent, c.sent) << c.tapsAfter.size();
    }
    // Through the buttons: four taps within 10 s send three, each closes the panel and clicks.
    for (int i = 0; i < 4; ++i) {
        chat->IsOpened.SetValue(true);
        messages[static_cast<std::size_t>(i)]->OnClick();
        EXPECT_FALSE(chat->IsOpened.Value());
        Frames(1.0);
    }
    EXPECT_EQ(SentChats(), (std::vector<std::string>{ChatMessages::kKeys[0], ChatMessages::kKeys[1],
                                                     ChatMessages::kKeys[2]}));
    // The fourth click sends nothing, yet it still closes the panel and makes its click sound.
    EXPECT_EQ(clickCount, 4);
}

TEST_F(ChatTest, MyMessageShowsInMyBubbleWithoutThePopTheOpponentsWithIt) {
    AddPanel();
    AddBubbles();
    messages[0]->OnClick();
    Frames(0.1);
    EXPECT_EQ(BubbleKey(*myBubble), ChatMessages::kKeys[0]);
    EXPECT_EQ(BubbleKey(*theirBubble), "");
    // The local player's own message appears silently; the pop is reserved for the opponent's.
    EXPECT_EQ(Pops(), 0);
    Receive("chat_message", "{\"sender_id\":" + std::to_string(kOpponent) +
                                ",\"message_id\":\"IDS_CHAT_MSG_OOPS\"}");
    Frames(0.1);
    EXPECT_EQ(BubbleKey(*theirBubble), "IDS_CHAT_MSG_OOPS");
    EXPECT_EQ(Pops(), 1);
    // Mirrored: the opponent's bubble points the other way.
    EXPECT_FLOAT_EQ(theirBubble->toScale.Get()->Layout().pivot.x, 0.0f);
    EXPECT_FLOAT_EQ(myBubble->toScale.Get()->Layout().pivot.x, 1.0f);
    EXPECT_FLOAT_EQ(myBubble->background.Get()->LocalScale().x, -1.0f);
    // 3 s, then the 0.5 s fade.
    Frames(3.5);
    // About 3.7 s have passed since the click, which is more than the 3 s on show plus the fade.
    EXPECT_EQ(BubbleKey(*myBubble), "");
}

TEST_F(ChatTest, OnlyCannedMessagesFromTheOpponentShow) {
    AddBubbles();
    const std::vector<std::pair<int, std::string>> dropped = {
        {kMe, "IDS_CHAT_MSG_HELLO"},            // speaking as the local player
        {kOpponent, "you are a <b>loser</b>"},  // free text
        {kOpponent, "IDS_B_EVENT_START"},       // a key, but not a chat one
        {12345, "IDS_CHAT_MSG_HELLO"},          // a stranger
    };
    std::vector<std::string> heard;
    // Listening on the signal shows that a rejected message is stopped before it is announced, not
    // merely left undrawn by the bubbles.
    auto listening = Get<core::DisplayChatMessage>()->AddListener(
        [&](int, const std::string& key) { heard.push_back(key); });
    for (const auto& [sender, key] : dropped) {
        // Built through the JSON library so that arbitrary text is escaped correctly and the
        // rejection comes from its content, not from a parse error.
        Receive("chat_message", nlohmann::json{{"sender_id", sender}, {"message_id", key}}.dump());
    }
    Frames(0.1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(BubbleKey(*myBubble), "");
    EXPECT_EQ(BubbleKey(*theirBubble), "");
}

TEST_F(ChatTest, ChatOffHidesTheButtonClosesThePanelAndDropsMessages) {
    AddPanel();
    AddBubbles();
    EXPECT_TRUE(button->button.Get()->ActiveSelf());
    button->OpenChat();
    Frames(0.4);
    EXPECT_TRUE(panel->IsShown());
    // The button and the IsOpened flag react within this call, but the panel object needs the
    // following frames to finish hiding.
    root.settings->ChatEnabled.SetValue(false);
    EXPECT_FALSE(button->button.Get()->ActiveSelf());
    EXPECT_FALSE(chat->IsOpened.Value());
    Frames(0.4);
    EXPECT_FALSE(panel->Object().ActiveSelf());
    // With chat off, both directions are tried: a click on a message that is still reachable from
    // the test, and a message from the opponent.
    messages[0]->OnClick();
    Receive("chat_message", "{\"sender_id\":" + std::to_string(kOpponent) +
                                ",\"message_id\":\"IDS_CHAT_MSG_OOPS\"}");
    Frames(0.1);
    EXPECT_EQ(BubbleKey(*myBubble), "");
    EXPECT_EQ(BubbleKey(*theirBubble), "");
    root.settings->ChatEnabled.SetValue(true);
    EXPECT_TRUE(button->button.Get()->ActiveSelf());
}

TEST_F(ChatTest, ThePanelClosesOnMyTurnAndOnTheResults) {
    AddPanel();
    struct Case {
        const char* what;
        std::function<void()> event;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"opponent's turn",
         [this] {
             // The turn owner is written before the signal goes out, so a listener that reads the
             // table model sees the same player the signal names.
             table->PlayerTurnID.SetValue(kOpponent);
             Get<StartTurnSignal>()->Dispatch(kOpponent);
         },
         false},
        {"my turn",
         [this] {
             table->PlayerTurnID.SetValue(kMe);
             Get<StartTurnSignal>()->Dispatch(kMe);
         },
         true},
        {"results", [this] { Get<ShowResultsScreenSignal>()->Dispatch(); }, true},
    };
    for (const Case& c : cases) {
        chat->IsOpened.SetValue(true);
        Frames(0.4);
        c.event();
        // Checked without running a frame: closing has to happen during the dispatch.
        EXPECT_EQ(!chat->IsOpened.Value(), c.closes) << c.what;
        // The opponent's turn leaves the panel open, so it is closed here to give the next case
        // the same start.
        chat->IsOpened.SetValue(false);
        Frames(0.4);
    }
}

TEST_F(ChatTest, AClickOutsideClosesThePanelButADragFromInsideDoesNot) {
    AddPanel();
    chat->IsOpened.SetValue(true);
    Frames(0.4);
    engine::Vector3 corners[4];
    engine::UiGeometry::GetWorldCorners(panel->Object(), corners);
    const engine::Vector2 inside{(corners[0].x + corners[2].x) / 2.0f,
                                 (corners[0].y + corners[2].y) / 2.0f};
    const engine::Vector2 outside{corners[2].x + 200.0f, inside.y};
    // Window events have their origin at the top-left.
    constexpr int kHeight = 1080;
    auto press = [this](engine::Vector2 at, bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEventType::PointerDown : engine::InputEventType::PointerUp;
        // Flips y between the two origins: a canvas point at y 800 becomes 1080 - 800 = 280 in
        // window coordinates.
        e.position = {at.x, static_cast<float>(kHeight) - at.y};
        e.button = 1;
        // Press and release get a frame apiece, and the event is queued before the frame that
        // should see it.
        engine::Input::BeginFrame({e}, kHeight);
        root.engine.RunFrame(kFrame);
    };
    // Inside to outside: a scroll of the list.
    press(inside, true);
    // Where the press began decides the outcome, so releasing outside after pressing inside keeps
    // the panel open.
    press(outside, false);
    EXPECT_TRUE(chat->IsOpened.Value());
    // A click inside.
    press(inside, true);
    press(inside, false);
    EXPECT_TRUE(chat->IsOpened.Value());
    // A click outside.
    press(outside, true);
    press(outside, false);
    EXPECT_FALSE(chat->IsOpened.Value());
}

TEST_F(ChatTest, ANewMessageReplacesTheBubbleAfterItsHideAndAPause) {
    AddBubbles();
    auto say = [this](const char* key) {
        Receive("chat_message",
                "{\"sender_id\":" + std::to_string(kOpponent) + ",\"message_id\":\"" + key + "\"}");
    };
    say("IDS_CHAT_MSG_HELLO");
    Frames(1.0);
    // Arrives 1.0 s after the first message, while that one is still on show. Hiding takes 0.5 s
    // and the pause 0.6 s, so the new text is due at 2.1 s.
    say("IDS_CHAT_MSG_THANKS");
    // Hide (0.5 s) and 0.6 s pause before the new one.
    Frames(1.0);
    // At 2.0 s the bubble may be in either stage of the change, so the check just rules out the
    // new text.
    EXPECT_NE(BubbleKey(*theirBubble), "IDS_CHAT_MSG_THANKS");
    Frames(0.3);
    EXPECT_EQ(BubbleKey(*theirBubble), "IDS_CHAT_MSG_THANKS");
    // The first one's auto-hide no longer fires: shown 3 s from its own start.
    Frames(2.5);
    // At 4.8 s the first message's own 3 s limit is long past, and the second one, begun at 2.1 s,
    // still has until 5.1 s.
    EXPECT_EQ(BubbleKey(*theirBubble), "IDS_CHAT_MSG_THANKS");
    Frames(1.0);
    // At 5.8 s the second message has passed its 3 s and the 0.5 s fade, which ended at about 5.6
    // s.
    EXPECT_EQ(BubbleKey(*theirBubble), "");
    // One pop per message, so the replacement must sound its own.
    EXPECT_EQ(Pops(), 2);
}

}  // namespace
}  // namespace baize::table::testing
