/*
 * Plays rule exchanges between one client and a server running as a separate process, and checks
 * them against the lines that process prints. Open() describes the match as JSON, starts the peer,
 * builds the table with its notice panel and connects over loopback. A test then acts on the
 * prompts and waits with Pump() or Seen(), which keep running frames because sending and receiving
 * need the frame loop. Results are read from the peer's output, such as its ANSWER lines, and from
 * the client's own models and views.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/shop/ShopCueItemVO.h"
#include "core/shop/ShopModel.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/WindowSignals.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Screen.h"
#include "net/json/JSON.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/VocabularyService.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "support/PeerProcess.h"
#include "table/chat/ChatBubbleController.h"
#include "table/chat/ChatBubbleView.h"
#include "table/chat/ChatContent.h"
#include "table/chat/SelectMessageButton.h"
#include "table/match/MatchFixture.h"
#include "table/match/OnlineWindowTest.h"
#include "table/match/PlayerInformationModel.h"
#include "table/models/PocketDeclarationModel.h"
#include "table/notices/InGameNotificationController.h"
#include "table/notices/MakeAnswertController.h"
#include "table/notices/NoticeTemplates.h"
#include "table/notices/OnTableNotificationsView.h"
#include "table/notices/SendAnswerComponent.h"
#include "table/notices/TimedButton.h"
#include "table/pocket/PocketContent.h"
#include "table/pocket/PocketDeclarationMarker.h"
#include "table/pocket/Pulser.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using baize::testing::PeerProcess;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The scenario JSON and the expected lines spell these ids out as text ("77", "s77", "88"), so a
// change here has to be made there as well.
constexpr int kMe = 77;
constexpr int kPeer = 88;

// One client against the seat the reference server plays, with the rules pieces of the online
// table on the real table link.
class TableRulesEndToEnd : public testing::OnlineWindowTest {
protected:
    TableRulesEndToEnd() : OnlineWindowTest(kWidth, kHeight) {}

    // A room where this client (seat 0) moves first against the peer-played seat 1.
    void Open(const std::string& game, const nlohmann::json& extra, core::RealGameTypes real,
              core::GameTypes family,
              const nlohmann::json& scenarioExtra = nlohmann::json::object()) {
        nlohmann::json room = {{"game", game},  {"seats", {kMe, kPeer}}, {"first", 0},
                               {"move_cap", 6}, {"peer_seat", 1},        {"logic_wait", 2}};
        // The merge works on top-level keys: a new key such as "verdicts" is added, while a
        // repeated one such as "move_cap" replaces the default above.
        room.update(extra);
        // The value issued to user 77 is the same "s77" that Connect passes below, so the two must
        // stay equal.
        nlohmann::json scenario = {{"rooms", {{"T1", room}}}, {"issued", {{"77", "s77"}}}};
        // This merge is shallow too. A "profiles" entry lands beside "rooms", but an extra "rooms"
        // entry would replace the whole room built above.
        scenario.update(scenarioExtra);
        // The peer has to be running before Connect, which takes its port list from it.
        peer = std::make_unique<PeerProcess>(scenario.dump());
        a = std::make_unique<testing::OnlineTable>(false, kMe);
        auto& r = a->root.Injector();
        constexpr auto kCross = inject::Scope::CrossContext;
        r.BindSingleton<core::PlayButtonClickSoundSignal>(kCross);
        r.BindSingleton<core::OnGameEndedSignal>(kCross);
        a->root.assets->texts["Languages/vocabulary_en_us"] = "";
        vocabulary->AssetsRepository = a->root.assets;
        fonts->AssetsRepository = a->root.assets;
        vocabulary->Initialize("en_US");
        r.BindValue<shell::IVocabularyService>(
            std::static_pointer_cast<shell::IVocabularyService>(vocabulary), kCross);
        r.BindValue<shell::FontFallbackService>(fonts, kCross);
        // The fixture and the injector share this shop, so a test can fill the catalogue before
        // calling Open().
        r.BindValue<core::ShopModel>(shop, kCross);
        NoticeTemplates::Register(a->root.engine.Templates());
        ChatContent::Register(a->root.engine.Templates());
        // Set before the table opens, so the opponent is known from the start.
        a->root.connection->OpponentUserID = kPeer;
        a->OpenTable(real, family);
        // The view exists only after OpenTable, which is why the canvas and the panel are built
        // from here on.
        auto& table = a->view->Object();
        auto& scene = a->root.engine.GetScene();
        AddMainCamera();
        canvas = &scene.CreateObject("Canvas", &table);
        canvas->AddRectLayout().sizeDelta = {1920.0f, 1080.0f};
        auto& panelRoot =
            NoticeTemplates::AddNotificationPanel(*canvas, a->root.engine.Templates());
        panel = panelRoot.GetComponent<OnTableNotificationsView>();
        a->service->Connect("127.0.0.1", peer->PortList(), false, kMe, "T1", "s77", 1);
        // The peer answers from another process, so frames run until its opening data has set up
        // the physics. A failed assertion leaves Open() alone; the calling test then goes on to
        // its own next check.
        ASSERT_TRUE(Pump([&] { return a->service->IsPhysicsInitialized(); }));
    }

    // Frames until the condition holds, bounded by real time (the peer is another process).
    bool Pump(const std::function<bool()>& pred, double seconds = 10.0) {
        // The limit is real time on a steady clock: the default of 10.0 becomes 10000 ms.
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        // The condition is tested before a frame runs, so one that already holds costs no frame.
        while (!pred() && std::chrono::steady_clock::now() < end) {
            Frame();
            // Gives the peer process time to run. A frame advances the game by 0.02 s but sleeps
            // for just 2 ms, so game time can run well ahead of real time during a wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more, so a condition met by the last frame before the deadline still counts.
        return pred();
    }
    // Frames until the server printed the line (the connection sends from the frame loop).
    bool Seen(const std::string& prefix) {
        return Pump([&] { return peer->HasLine(prefix); });
    }
    // Takes a number of frames, not seconds: 50 frames are one second of game time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // The prompt on the panel once it has flipped in.
    engine::SceneObject* Prompt() {
        // Null at any step means there is no prompt: an empty panel, an ordinary notice without
        // the answer controller, or an answer side that is not active yet. A non-null result can
        // therefore be tapped.
        auto* content = panel->currentWindowContent.Get();
        auto* flip = content ? content->GetComponent<MakeAnswertController>() : nullptr;
        auto* answer = flip ? flip->Answer.Get() : nullptr;
        return answer && answer->ActiveInHierarchy() ? answer : nullptr;
    }
    SendAnswerComponent* Button(const char* name) {
        // Needs a prompt on the panel, so tests wait for Prompt() first. Buttons are told apart by
        // object name, and an unknown name gives null.
        auto* prompt = Prompt();
        for (auto* send : prompt->GetComponentsInChildren<SendAnswerComponent>(true)) {
            if (send->Object().Name() == name) {
                return send;
            }
        }
        return nullptr;
    }

    std::shared_ptr<shell::VocabularyService> vocabulary =
        std::make_shared<shell::VocabularyService>();
    std::shared_ptr<shell::FontFallbackService> fonts =
        std::make_shared<shell::FontFallbackService>();
    std::shared_ptr<core::ShopModel> shop = std::make_shared<core::ShopModel>();
    // Both pointers stay null until Open() fills them, and the scene owns what they point to.
    engine::SceneObject* canvas = nullptr;
    OnTableNotificationsView* panel = nullptr;
};

// In this brace syntax a list of pairs that start with a string becomes an object, so the result
// is "verdicts" holding an entry "0", which holds the five fields. The repeat_shot_locked field
// decides the default answer in the timeout test below.
const nlohmann::json kSnookerFoul = {{"verdicts",
                                      {{"0",
                                        {{"question", 1},
                                         {"free_ball", 1},
                                         {"repeat_shot_locked", 1},
                                         {"event", 77},
                                         {"event_side", 1}}}}}};

TEST_F(TableRulesEndToEnd, ASnookerFoulPromptIsAnsweredByATap) {
    Open("snooker", kSnookerFoul, core::RealGameTypes::Snooker, core::GameTypes::Snooker);
    ASSERT_TRUE(Pump([&] { return Prompt() != nullptr; }));
    auto* pass = Button("Pass");
    ASSERT_NE(pass, nullptr);
    pass->OnClick();
    // The last two numbers tell the tests' answers apart. A foul prompt answers with 2 and then
    // the choice, where Pass is 1 and Continue is 0.
    ASSERT_TRUE(Seen("ANSWER T1 0 0 2 1"));
    // The follow-up verdict arrives; the prompt has gone (a notice may follow it).
    ASSERT_TRUE(
        Pump([&] { return peer->LinesStartingWith("SENT T1 0 logic_status").size() >= 2; }));
    // Leaves the prompt 0.4 s of game time to close after the second verdict.
    Frames(20);
    auto* content = panel->currentWindowContent.Get();
    // Either outcome is accepted, an empty panel or some other notice, as long as the prompt's own
    // controller is gone.
    EXPECT_TRUE(content == nullptr ||
                !content->GetComponentInChildren<InGameNotificationController>(true));
    // The tap and the closing of the prompt must not both send an answer.
    EXPECT_EQ(peer->LinesStartingWith("ANSWER T1").size(), 1u);
}

TEST_F(TableRulesEndToEnd, ASnookerFoulPromptAnswersItselfWhenItsTimeRunsOut) {
    Open("snooker", kSnookerFoul, core::RealGameTypes::Snooker, core::GameTypes::Snooker);
    ASSERT_TRUE(Pump([&] { return Prompt() != nullptr; }));
    // Repeating is locked: Continue is the default. 10 s of frames at 0.02 s.
    Frames(520);
    ASSERT_TRUE(Seen("ANSWER T1 0 0 2 0"));
    // Another 0.6 s in which a second automatic answer would show up in the count below.
    Frames(30);
    EXPECT_EQ(peer->LinesStartingWith("ANSWER T1").size(), 1u);
}

TEST_F(TableRulesEndToEnd, TheUkColourChoiceSendsTheChosenColour) {
    Open("uk8", {{"verdicts", {{"0", {{"select_ball", 1}}}}}}, core::RealGameTypes::Billiard8UK,
         core::GameTypes::Billiard8UK);
    // The content is null until the notice arrives, so it is tested before the lookup. This choice
    // is found by its path in the window and does not go through Prompt().
    ASSERT_TRUE(Pump([&] {
        return panel->currentWindowContent.Get() != nullptr &&
               panel->currentWindowContent.Get()->FindChild("Box/Yellow");
    }));
    panel->currentWindowContent.Get()
        ->FindChild("Box/Yellow")
        ->GetComponent<SendAnswerComponent>()
        ->OnClick();
    // A colour choice answers with 1, and the Yellow button stands for 3.
    ASSERT_TRUE(Seen("ANSWER T1 0 0 1 3"));
}

TEST_F(TableRulesEndToEnd, ANineBallPushOutIsOfferedAndTaken) {
    Open("pool9", {{"verdicts", {{"0", {{"can_push_out", 1}}}}}}, core::RealGameTypes::Billiard9,
         core::GameTypes::Billiard9);
    ASSERT_TRUE(Pump([&] { return Prompt() != nullptr; }));
    Button("Yes")->OnClick();
    // A push-out answers with 3, and Yes is 1.
    ASSERT_TRUE(Seen("ANSWER T1 0 0 3 1"));
}

TEST_F(TableRulesEndToEnd, APocketCalledByTappingItsMarkerIsTheOnlyOneLeftPulsing) {
    Open("pool8", {{"verdicts", {{"0", {{"select_hole", 1}}}}}}, core::RealGameTypes::Billiard8,
         core::GameTypes::Billiard8);
    auto& scene = a->root.engine.GetScene();
    auto& pockets = scene.CreateObject("Pockets", &a->view->Object());
    // The anchors are named "0" to "5" and must exist before the markers are added, because the
    // markers are looked up below them by that name. They stand 1.2 apart from x = -3, which puts
    // pocket 3 at 0.6 and pocket 5 at 3.
    for (int id = 0; id < 6; ++id) {
        auto& anchor = scene.CreateObject(std::to_string(id), &pockets);
        anchor.SetLocalPosition({-3.0f + 1.2f * static_cast<float>(id), 2.0f, 0.0f});
    }
    PocketContent::AddPocketMarkers(pockets, 0.6f);
    std::vector<PocketDeclarationMarker*> markers;
    for (int id = 0; id < 6; ++id) {
        markers.push_back(pockets.FindChild(std::to_string(id) + "/PocketDeclaration")
                              ->GetComponent<PocketDeclarationMarker>());
    }
    auto model = a->Get<PocketDeclarationModel>();
    // The opening verdict asks the local player for a pocket.
    ASSERT_TRUE(Pump([&] { return model->SelectHole.Value(); }));
    // Two frames for the markers to follow the model. All six must be active first, or the final
    // check would prove nothing about the five that stop.
    Frames(2);
    for (auto* m : markers) {
        EXPECT_TRUE(m->IsActive());
    }
    // The real pointer on pocket 3.
    const engine::Vector3 at = camera->WorldToScreenPoint({-3.0f + 1.2f * 3, 2.0f, 0.0f});
    engine::InputEvent down;
    down.type = engine::InputEventType::PointerDown;
    // The camera measures y from the bottom of the window and pointer events from the top, hence
    // the flip: in a window 600 high, 450 becomes 150.
    down.position = {at.x, static_cast<float>(kHeight) - at.y};
    down.button = 1;
    engine::InputEvent up = down;
    up.type = engine::InputEventType::PointerUp;
    // Press and release go in separate frames, as a real click would.
    Frame({down});
    Frame({up});
    // A pocket call answers with 0 followed by the pocket id.
    ASSERT_TRUE(Seen("ANSWER T1 0 0 0 3"));
    // The request must be over before the markers are compared, since all of them are active while
    // it lasts.
    ASSERT_TRUE(Pump([&] { return !model->SelectHole.Value(); }));
    Frames(2);
    for (int id = 0; id < 6; ++id) {
        EXPECT_EQ(markers[static_cast<std::size_t>(id)]->IsActive(), id == 3) << id;
        // Being active and playing the pulse are separate states, so both are checked for each
        // pocket.
        EXPECT_EQ(markers[static_cast<std::size_t>(id)]->marker.Get()->IsPlaying(), id == 3) << id;
    }
}

TEST_F(TableRulesEndToEnd, ChatGoesBothWaysAndTheFaultyChatsAreDropped) {
    // Besides a proper reply, the peer is told to send two faulty chats, which must not reach the
    // players.
    Open(
        "pool8",
        {{"chat_reply", "IDS_CHAT_MSG_THANKS"}, {"faults", {"chat_as_receiver", "chat_free_text"}}},
        core::RealGameTypes::Billiard8, core::GameTypes::Billiard8);
    auto& scene = a->root.engine.GetScene();
    auto me = a->Get<PlayerInformationModel>(PlayerInformationModel::kPlayerAvatarModel);
    auto them = a->Get<PlayerInformationModel>(PlayerInformationModel::kOpponentAvatarModel);
    // The bubbles get these models below, so the user ids are what links a message's sender to an
    // avatar.
    me->UserID.SetValue(kMe);
    me->IsPlayer = true;
    them->UserID.SetValue(kPeer);
    auto& mine = scene.CreateObject("MyAvatar", canvas);
    mine.AddRectLayout();
    auto& theirs = scene.CreateObject("TheirAvatar", canvas);
    theirs.AddRectLayout();
    auto* myBubble = ChatContent::AddChatBubble(mine).GetComponent<ChatBubbleView>();
    auto* theirBubble = ChatContent::AddChatBubble(theirs).GetComponent<ChatBubbleView>();
    mine.GetComponent<ChatBubbleController>()->SetModel(me);
    theirs.GetComponent<ChatBubbleController>()->SetModel(them);
    auto& chatPanel = ChatContent::AddMessagePanel(*canvas, a->root.engine.Templates());
    // Declared before the listener that writes to it, so it outlives the subscription.
    std::vector<std::pair<int, std::string>> shown;
    auto listening = a->Get<core::DisplayChatMessage>()->AddListener(
        [&](int sender, const std::string& key) { shown.emplace_back(sender, key); });
    Frames(5);
    auto buttons = chatPanel.GetComponentsInChildren<SelectMessageButton>(true);
    ASSERT_FALSE(buttons.empty());
    buttons[0]->OnClick();
    ASSERT_TRUE(Seen("CHAT T1 0 IDS_CHAT_MSG_HELLO"));
    // Waits until the peer has really sent the free text. Without this, the check that it is not
    // shown could pass before the message was on its way.
    ASSERT_TRUE(Seen("CHAT_SENT T1 0 88 Meet me outside the club"));
    // The result is ignored on purpose: if a message is missing, the comparison below fails and
    // prints what did arrive.
    Pump([&] { return shown.size() >= 2; }, 3.0);
    // Extra frames in which a faulty chat that got through would still be added to the list.
    Frames(20);
    // An exact match in order: one message from each side and nothing from the two faults.
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{kMe, "IDS_CHAT_MSG_HELLO"},
                                                               {kPeer, "IDS_CHAT_MSG_THANKS"}}));
    EXPECT_EQ(myBubble->text.Get()->IDS(), "IDS_CHAT_MSG_HELLO");
    EXPECT_EQ(theirBubble->text.Get()->IDS(), "IDS_CHAT_MSG_THANKS");
}

TEST_F(TableRulesEndToEnd, AProfileUpdateReloadsTheOpponentsCueWithItsPersonalLevel) {
    auto oak = std::make_shared<shop::ShopCueItemVO>();
    oak->Id = "cue_oak";
    // Differs from the personal power of 0.2, so the final check shows which of the two values was
    // used.
    oak->PowerBonus = 0.05;
    shop->cueShopItemsModel.Add(oak);
    const nlohmann::json personal = {{"lvl", 3}, {"power", 0.2}, {"spin", 0.1}, {"aim", 0.3}};
    Open("pool8", {{"profile_updated_at_start", true}}, core::RealGameTypes::Billiard8,
         core::GameTypes::Billiard8, {{"profiles", {{"88", {{"personalized_cue", personal}}}}}});
    ASSERT_TRUE(Seen("PROFILE_UPDATED T1 1"));
    // The relayed update asks the game state for the opponent's profile.
    ASSERT_TRUE(Pump([&] { return !a->players->profiles.empty(); }));
    // The request must name the opponent, not the local player.
    EXPECT_EQ(a->players->profiles.back(), kPeer);
    // The game state's reply for that user, as the reference server writes it.
    std::ifstream file(std::string(BAIZE_SOURCE_DIR) + "/tests/peer/fixtures/player_profile.json");
    std::stringstream text;
    text << file.rdbuf();
    auto profile = nlohmann::json::parse(text.str());
    // The fixture file is a general profile, so the user and the personal values are replaced to
    // fit this match. The active cue comes from the file and has to be the one put in the shop
    // above.
    profile["user_id"] = kPeer;
    profile["personalized_cue"] = personal;
    a->Get<core::ParsePlayerProfileSignal>()->Dispatch(
        std::make_shared<const net::JSON>(net::JSON::Create(profile.dump())));
    // Read straight after the dispatch with no frame between, so the profile has to be applied
    // within the signal call.
    const auto& cue = a->table->OpponentCueID;
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->Id, "cue_oak");
    EXPECT_EQ(cue->Level, 3);
    EXPECT_DOUBLE_EQ(cue->PowerBonus, 0.2);
    // The profile's "aim" value becomes the cue's RulerBonus.
    EXPECT_DOUBLE_EQ(cue->RulerBonus, 0.3);
}

}  // namespace
}  // namespace baize::table
