/*
 * Sends end-of-game messages through the match-end fixture and checks what reaches the two result
 * models, the table state and the players' experience. One group of tests sends results documents:
 * the winner id sets both winner flags, the statistics are split by member id, and the state at
 * arrival decides whether play ends at once, ends later or not at all. The other group sends the
 * experience gains, which are added to each player's total and turned into levels by the
 * thresholds of the current game. Values carry over between messages within a test, so the order
 * of the state changes and messages is part of each scenario.
 */
#include <limits>
#include <string>
#include <vector>

#include "table/match/end/ResultsCommands.h"
#include "table/matchend/MatchEndFixture.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/TableModel.h"

namespace baize::table::testing {
namespace {

class ResultsTest : public MatchEndFixture {};

// Only an id equal to kMe makes the player the winner; the opponent's flag is the plain opposite.
// An id that is neither of the two, 12345, therefore counts as a win for the opponent.
TEST_F(ResultsTest, TheWinnerIdDecidesBothRibbons) {
    struct Case {
        int winner;
        bool mine;
    };
    for (const Case c : {Case{kMe, true}, Case{kOpponent, false}, Case{12345, false}}) {
        Results(c.winner);
        EXPECT_EQ(results->PlayerResultsModel->IsWinner, c.mine) << c.winner;
        EXPECT_EQ(results->OpponentResultsModel->IsWinner, !c.mine) << c.winner;
    }
}

TEST_F(ResultsTest, StatisticsByMemberWithMissingOnesZeroAndTheLastOtherMemberWinning) {
    // Member order is the document's key order: "99" comes after "88".
    Results(kMe, ",\"99\":{\"balls_potted\":2,\"faults_count\":4}");
    const auto& mine = *results->PlayerResultsModel;
    EXPECT_EQ(mine.BallsPocketed, 5);
    EXPECT_EQ(mine.LongestRun, 3);
    EXPECT_EQ(mine.Fouls, 1);
    EXPECT_EQ(mine.Points, 40);
    EXPECT_EQ(mine.MaxBreak, 22);
    EXPECT_FALSE(mine.PlayerConceded);
    const auto& theirs = *results->OpponentResultsModel;
    // The entry of "99" replaces the earlier opponent entry as a whole instead of merging with it.
    // Fields it leaves out read 0 or false, although the entry before it reports a concession, as
    // the second call shows.
    EXPECT_EQ(theirs.BallsPocketed, 2);
    EXPECT_EQ(theirs.Fouls, 4);
    EXPECT_EQ(theirs.LongestRun, 0);
    EXPECT_FALSE(theirs.PlayerConceded);

    Results(kMe);
    EXPECT_EQ(results->OpponentResultsModel->BallsPocketed, 7);
    EXPECT_TRUE(results->OpponentResultsModel->PlayerConceded);
}

TEST_F(ResultsTest, ResultsWhilePlayingEndThePlayAndStopBothClocks) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY});
    // A running clock, so that the -1 checked below proves the results stopped it.
    me->TurnTimeLeft.SetValue(12000);
    Results(kMe);
    EXPECT_EQ(State(), S::GAME_RESULTS);
    EXPECT_TRUE(table->IsBetweenGames.Value());
    EXPECT_EQ(me->TurnTimeLeft.Value(), -1);
    EXPECT_EQ(opponent->TurnTimeLeft.Value(), -1);
}

// The last status hands the next move out before the results arrive; the meter stays on screen
// over the result window, so the table input must go with the game.
TEST_F(ResultsTest, ResultsTakeTheTurnTheLastStatusHandedOut) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY});
    auto input = Get<InputEnabledModel>();
    FirstLayout();
    Status(kMe, 1);
    // Without this check a zero count below could also mean that the turn was never handed out.
    ASSERT_TRUE(input->IsEnabled());
    int disabled = 0;
    auto c = input->InputDisabled.Subscribe([&](InputEnabledModel&) { ++disabled; });
    Results(kOpponent);
    EXPECT_EQ(State(), S::GAME_RESULTS);
    EXPECT_FALSE(input->IsEnabled());
    EXPECT_EQ(disabled, 1);
}

TEST_F(ResultsTest, ResultsWhileJoiningEndThePlayOnlyWhenPlayFollows) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE});
    Results(kMe);
    // While the table is still connecting, the results only mark the pause between games. The end
    // of play waits for BEGIN_PLAY, which then leads on to GAME_RESULTS instead of staying in
    // PLAYING_GAME.
    EXPECT_EQ(State(), S::CONNECTING_TO_TABLE);
    EXPECT_TRUE(table->IsBetweenGames.Value());
    Go({T::BEGIN_PLAY});
    EXPECT_EQ(State(), S::GAME_RESULTS);

    // The listener went with that change: a later game is not ended by it.
    Go({T::PLAY_AGAIN});
    EXPECT_EQ(State(), S::PLAYING_GAME);
}

TEST_F(ResultsTest, ResultsWhileJoiningAndThenLeavingEndNothing) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE});
    Results(kMe);
    // Going back to the lobby drops the waiting end of play. If it survived, the next game would
    // be ended by the results of the last one as soon as it began.
    Go({T::GO_TO_LOBBY});
    Go({T::CONNECT_TO_TABLE, T::BEGIN_PLAY});
    EXPECT_EQ(State(), S::PLAYING_GAME);
}

TEST_F(ResultsTest, ResultsElsewhereOnlyMarkBetweenGames) {
    Go({T::GO_TO_LOBBY});
    // The clocks are stopped in every state the results can arrive in here, even where no play is
    // running that could end.
    me->TurnTimeLeft.SetValue(5000);
    Results(kMe);
    EXPECT_EQ(State(), S::GAME_SELECT);
    EXPECT_TRUE(table->IsBetweenGames.Value());
    EXPECT_EQ(me->TurnTimeLeft.Value(), -1);
}

TEST_F(ResultsTest, BadResultsStopTheChainAndLeaveTheModels) {
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY});
    // A marker value: if a bad document were written to the model before being refused, the 9
    // would be gone.
    results->PlayerResultsModel->BallsPocketed = 9;
    const std::string me_ = std::to_string(kMe);
    // One broken rule per document: no winner, no statistics, statistics that are a list, a winner
    // id given as text, an id one above the int range, a count of 1e12, fractional points, and a
    // member that is not an object. The last three carry a valid winner id, so a fault deep in the
    // statistics must also refuse the whole document before the state or the between-games flag
    // changes.
    for (const std::string& body : {
             std::string(R"({"stats":{}})"),
             std::string(R"({"winner_id":77})"),
             std::string(R"({"winner_id":77,"stats":[]})"),
             std::string(R"({"winner_id":"77","stats":{}})"),
             std::string(R"({"winner_id":2147483648,"stats":{}})"),
             R"({"winner_id":77,"stats":{")" + me_ + R"(":{"balls_potted":1e12}}})",
             R"({"winner_id":77,"stats":{")" + me_ + R"(":{"points":1.5}}})",
             R"({"winner_id":77,"stats":{")" + me_ + R"(":5}})",
         }) {
        Receive("results", body);
        EXPECT_EQ(State(), S::PLAYING_GAME) << body;
        EXPECT_FALSE(table->IsBetweenGames.Value()) << body;
        EXPECT_EQ(results->PlayerResultsModel->BallsPocketed, 9) << body;
    }
}

class ExperienceTest : public MatchEndFixture {
protected:
    ExperienceTest() {
        root.Injector().Get<core::AppStateModel>()->SetCurrentGame(core::GameTypes::Billiard8);
        // Entry n is the experience needed for level n + 1: in the tests below a total of 1100
        // gives level 2, while 2600 and 3010 give level 3. The thresholds are looked up by game,
        // so the current game set above has to match this key.
        config->TableXPRequired[core::GameTypes::Billiard8] = {0, 1000, 2500};
        levelUps = root.Injector().Get<core::PlayerLevelUpSignal>()->AddListener(
            [this](int n) { ups.push_back(n); });
    }
    // Holds the number of levels gained per report, not the level reached. It is declared before
    // the connection, so it is destroyed after it.
    std::vector<int> ups;
    engine::Connection levelUps;
};

TEST_F(ExperienceTest, GainsAreAddedAndLevelsFollowTheThresholds) {
    me->Xp.SetValue(950);
    me->Level.SetValue(1);
    opponent->Xp.SetValue(2400);
    opponent->Level.SetValue(2);
    // The player goes from 950 to 1100 and passes 1000; the opponent goes from 2400 to 2600 and
    // passes 2500.
    GamestateResults(R"({"xp_gained":150,"xp_gained_opponent":200})");
    EXPECT_EQ(results->PlayerResultsModel->XPGained.Value(), 150);
    EXPECT_EQ(results->OpponentResultsModel->XPGained.Value(), 200);
    EXPECT_EQ(me->Xp.Value(), 1100);
    EXPECT_EQ(me->Level.Value(), 2);
    EXPECT_EQ(opponent->Xp.Value(), 2600);
    EXPECT_EQ(opponent->Level.Value(), 3);
    // The opponent's level-up is not the player's.
    EXPECT_EQ(ups, std::vector<int>{1});
}

TEST_F(ExperienceTest, TwoLevelsAtOnceAreOneReport) {
    me->Xp.SetValue(10);
    me->Level.SetValue(1);
    // 10 + 3000 = 3010 passes both 1000 and 2500, so the level jumps from 1 to 3 and the signal
    // fires once with 2.
    GamestateResults(R"({"xp_gained":3000,"xp_gained_opponent":0})");
    EXPECT_EQ(me->Level.Value(), 3);
    EXPECT_EQ(ups, std::vector<int>{2});
}

TEST_F(ExperienceTest, AFamilyWithoutThresholdsKeepsTheLevels) {
    // With no thresholds to compare against, experience still grows, 950 + 5000 = 5950, but the
    // level is left as it was.
    config->TableXPRequired.clear();
    me->Xp.SetValue(950);
    me->Level.SetValue(1);
    GamestateResults(R"({"xp_gained":5000,"xp_gained_opponent":1})");
    EXPECT_EQ(me->Xp.Value(), 5950);
    EXPECT_EQ(me->Level.Value(), 1);
    EXPECT_TRUE(ups.empty());
}

TEST_F(ExperienceTest, AMissingOrBadGainChangesNothing) {
    me->Xp.SetValue(950);
    results->PlayerResultsModel->XPGained.SetValue(0);
    // Both gains must be present and fit an int before either is applied: the first document has a
    // usable gain for the player, yet nothing is added. 4294967296 is 2^32, which would turn into
    // 0 if it were cut to 32 bits.
    for (const char* body : {R"({"xp_gained":150})", R"({"xp_gained_opponent":150})",
                             R"({"xp_gained":"150","xp_gained_opponent":1})",
                             R"({"xp_gained":4294967296,"xp_gained_opponent":1})", "[]"}) {
        GamestateResults(body);
        EXPECT_EQ(results->PlayerResultsModel->XPGained.Value(), 0) << body;
        EXPECT_EQ(me->Xp.Value(), 950) << body;
    }
    EXPECT_TRUE(ups.empty());
}

TEST_F(ExperienceTest, ExperienceNearTheIntLimitSaturates) {
    // Only 10 below the limit, so a plain int addition would overflow. The sum stops at the
    // maximum, and the level stops at 3, the last one the thresholds define.
    me->Xp.SetValue(std::numeric_limits<int>::max() - 10);
    GamestateResults(R"({"xp_gained":2147483647,"xp_gained_opponent":0})");
    EXPECT_EQ(me->Xp.Value(), std::numeric_limits<int>::max());
    EXPECT_EQ(me->Level.Value(), 3);
}

}  // namespace
}  // namespace baize::table::testing
