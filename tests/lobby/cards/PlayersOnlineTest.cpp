/*
 * Tests the parts that keep player numbers current, the periodic request for games info and the
 * labels that display the counts, and also the practice button. A stub connection supplies only a
 * status, which the tests change directly, and requests are counted in the fixture's `player`
 * object. Time is advanced through the driver, so the 15 s periods are checked just before and
 * just after they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CardsFixture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/cards/LobbyModeButtons.h"
#include "lobby/cards/PlayersOnline.h"
#include "net/vosk/IMessageHandler.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "support/LogCapture.h"

namespace baize::lobby::testing {
namespace {

using core::AppStates;
using net::ConnectionStatuses;

// The game-state connection in a chosen status; nothing is sent over it.
class StatusOnlyConnection final : public net::IMessageHandler {
public:
    // Public and changeable, so that one connection can serve all cases; it starts out ready.
    ConnectionStatuses status = ConnectionStatuses::CONNECTION_STATUS_READY;
    void Connect(const std::string&, const std::string&, bool, std::int32_t, const std::string&,
                 std::int32_t) override {}
    void Disconnect() override {}
    void PollMessages() override {}
    void AddMessageHandler(const std::string&, std::shared_ptr<net::MessageSignal>) override {}
    void RemoveMessageHandler(const std::string&) override {}
    void SendMessage(const std::string&, const std::string&) override {}
    ConnectionStatuses GetCurrentConnectionStatus() const override { return status; }
    // Stays ready whatever `status` says, so the cases differ in the detailed status alone.
    net::SimpleConnectionStatuses GetCurrentSimpleConnectionStatus() const override {
        return net::SimpleConnectionStatuses::CONNECTION_STATUS_READY;
    }
    bool AreRemainingMessagesInQueue() const override { return false; }
    net::VoskService::VoskIdentities Identity() const override { return {}; }
    net::ICorutineLauncher* CorutineLauncher() const override { return nullptr; }
    void SetCorutineLauncher(net::ICorutineLauncher*) override {}
};

class PlayersOnline : public CardsFixture {
protected:
    PlayersOnline() {
        // The member below is already built when this body runs. The injector and the test share
        // the same object, so a status set by the test is what the updater sees.
        context.GetInjector().BindValue<net::IMessageHandler>(connection,
                                                              inject::Scope::CrossContext);
    }
    std::shared_ptr<StatusOnlyConnection> connection = std::make_shared<StatusOnlyConnection>();
};

// A request goes out only when the state is one where the player is choosing and the connection is
// ready. The last case has a fitting state but is reconnecting, so it expects none.
TEST_F(PlayersOnline, GamesInfoIsAskedEvery15SecondsOnlyWhileChoosingAndConnected) {
    const struct Case {
        AppStates state;
        ConnectionStatuses status;
        int perMinute;
    } cases[] = {
        {AppStates::CUP_TABLE_SELECT, ConnectionStatuses::CONNECTION_STATUS_READY, 4},
        {AppStates::GAME_SELECT, ConnectionStatuses::CONNECTION_STATUS_READY, 4},
        {AppStates::MATCHING_PLAYERS, ConnectionStatuses::CONNECTION_STATUS_READY, 0},
        {AppStates::PLAYING_GAME, ConnectionStatuses::CONNECTION_STATUS_READY, 0},
        {AppStates::TABLE_SELECT, ConnectionStatuses::CONNECTION_STATUS_RECONNECTING, 0},
    };
    for (const Case& c : cases) {
        GoTo(c.state);
        connection->status = c.status;
        auto& holder = engine.GetScene().CreateObject("Updater");
        holder.AddComponent<NumberOfPlayersUpdater>();
        // Reset after the component is added, so only requests made from here on are counted.
        player->gamesInfo = 0;
        driver.RunFor(14.9);
        EXPECT_EQ(player->gamesInfo, 0) << static_cast<int>(c.state);
        // Brings the total to 60.05 s, just past the requests at 15, 30, 45 and 60 s, which makes
        // four. The extra 0.05 s keeps the last one from falling on the very end of the run.
        driver.RunFor(60.0 - 14.9 + 0.05);
        EXPECT_EQ(player->gamesInfo, c.perMinute) << static_cast<int>(c.state);
        // Gone with its component.
        engine.GetScene().DestroyImmediate(holder);
        // Another 30 s would bring two more requests if the timer had outlived its component.
        driver.RunFor(30.0);
        EXPECT_EQ(player->gamesInfo, c.perMinute) << static_cast<int>(c.state);
        BackToLogin();
    }
}

// The updater is added without a game. It has to report that in the log and leave the label alone,
// also when its period comes round.
TEST_F(PlayersOnline, ALabelWithoutAGameLogsAndKeepsItsText) {
    auto& object = engine.GetScene().CreateObject("Label", canvas.Get());
    object.AddRectLayout();
    auto& text = object.AddComponent<engine::Text>();
    text.SetText("initial");
    object.AddComponent<shell::VocabularyTextSetter>();
    ::baize::testing::LogCapture log;
    object.AddComponent<GameModePlayersOnlineUpdater>();
    // Goes past one 15 s period, so both the first update and a periodic one have had their
    // chance.
    driver.RunFor(16.0);
    EXPECT_TRUE(log.Contains("Undefined game type."));
    EXPECT_EQ(text.GetText(), "initial");
}

TEST_F(PlayersOnline, AStakeLabelCountsItsTableAndACountOfMinusOneShowsAsSuch) {
    auto& info = *Get<core::GamesInfoModel>();
    // The keys are stake ids. The label for stake 2 must show 9, and not the 40 of stake 3 or the
    // sum of 49.
    info.eightBallPlayers = {{2, 9}, {3, 40}};
    struct Case {
        std::optional<core::GameTypes> game;
        int stake;
        const char* shown;
    };
    for (const Case& c : {Case{core::GameTypes::Billiard8, 2, "Players online: 9"},
                          Case{core::GameTypes::Sinuca, 2, "Players online: -1"}}) {
        auto& object = engine.GetScene().CreateObject("Label", canvas.Get());
        object.SetActive(false);  // set up before it is first enabled, as a card does
        object.AddRectLayout();
        auto& text = object.AddComponent<engine::Text>();
        object.AddComponent<shell::VocabularyTextSetter>();
        auto& updater = object.AddComponent<StakePlayersOnlineUpdater>();
        // Both fields are set while the object is inactive, so they are in place when it is
        // enabled and counts for the first time.
        updater.gameType = c.game;
        updater.stakeId = c.stake;
        object.SetActive(true);
        driver.RunFrame();
        EXPECT_EQ(text.GetText(), c.shown);
    }
}

TEST_F(PlayersOnline, TwoPracticeClicksTrainOnce) {
    GoTo(AppStates::GAME_MODE_SELECT);
    auto& object = engine.GetScene().CreateObject("Practice", canvas.Get());
    object.AddRectLayout();
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<PracticeController>();
    driver.RunFrame();
    int changes = 0;
    // The subscription is held in a named variable, so that it lasts until the end of the test and
    // is not dropped at the end of this statement.
    auto counted = AppState().FSM().StateChanged.Subscribe(
        [&changes](core::AppFSM&, const core::AppStateChangedArgs&) { ++changes; });
    // Both clicks come without a frame between them, so the first must block the second at once
    // and cannot leave that to a later update.
    button.OnClick().Invoke();
    button.OnClick().Invoke();
    EXPECT_EQ(State(), AppStates::TRAINING);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(button.IsInteractable());
}

}  // namespace
}  // namespace baize::lobby::testing
