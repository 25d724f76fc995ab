/*
 * Checks when the game status record is uploaded and what its fields hold. Results that end a game
 * in play hold the record back until the player's data has been refreshed, while results that
 * arrive in another state send it at once. The fixture fixes chips, cue and stake, so the records
 * can be compared with known values.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "core/models/PlayerGamestateModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "table/matchend/MatchEndFixture.h"
#include "table/models/TableModel.h"

namespace baize::table::testing {
namespace {

class GameStatusTest : public MatchEndFixture {
protected:
    GameStatusTest() {
        auto& inventory = root.player->PlayerInventoryModel();
        // Only the low 32 bits are reported.
        inventory.Gamechips.SetValue((std::int64_t{1} << 32) + 7);
        inventory.ActiveCue = "cue_maple";
        auto config = std::make_shared<core::TableConfigData>();
        config->Turn = 30;
        config->Cost = 50;
        table->TableConfig.SetValue(config);
        Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY});
        // Take also removes what it returns, so this drops whatever was uploaded on the way into
        // play and the tests start from nothing.
        uploads->Take("game_status");
    }

    void Refreshed() { root.Injector().Get<core::PlayerInfoUpdatedSignal>()->Dispatch(); }
};

TEST_F(GameStatusTest, AtTheResultsTheStatusWaitsForThePlayersRefreshAndGoesOnce) {
    struct Case {
        std::string body;
        std::string result;
        std::string winType;
    };
    const std::string me = std::to_string(kMe);
    const std::string them = std::to_string(kOpponent);
    // The stats are keyed by the loser's id. A win counts as a surrender when the loser's stats
    // say resigned and as regular otherwise; a loss has no win type and reports a dash.
    const std::vector<Case> cases = {
        {"{\"winner_id\":" + me + ",\"stats\":{\"" + them + "\":{\"resigned\":1}}}", "won",
         "surrender"},
        {"{\"winner_id\":" + me + ",\"stats\":{\"" + them + "\":{\"balls_potted\":3}}}", "won",
         "regular"},
        {"{\"winner_id\":" + them + ",\"stats\":{\"" + me + "\":{\"balls_potted\":3}}}", "lost",
         "-"},
    };
    for (const Case& c : cases) {
        Receive("results", c.body);
        ASSERT_EQ(State(), S::GAME_RESULTS) << c.body;
        // Nothing may go out yet, although the results state has been reached; the record waits
        // for the refresh signal on the next line.
        EXPECT_TRUE(uploads->Take("game_status").empty()) << c.body;
        Refreshed();
        const auto sent = uploads->Take("game_status");
        ASSERT_EQ(sent.size(), 1u) << c.body;
        EXPECT_EQ(RecordField(sent[0], "Game_stage"), "ended");
        EXPECT_EQ(RecordField(sent[0], "Game_result"), c.result) << c.body;
        EXPECT_EQ(RecordField(sent[0], "Win_type"), c.winType) << c.body;
        EXPECT_EQ(RecordField(sent[0], "Stake"), "50");
        EXPECT_EQ(RecordField(sent[0], "GC_state"), "7");
        EXPECT_EQ(RecordField(sent[0], "Cue_used"), "cue_maple");
        EXPECT_EQ(RecordField(sent[0], "Match_type"), "regular");
        // One refresh, one record.
        Refreshed();
        EXPECT_TRUE(uploads->Take("game_status").empty()) << c.body;
        // Returns to play so that the next results message ends a game again.
        Go({T::PLAY_AGAIN});
    }
}

TEST_F(GameStatusTest, ResultsOutsideTheResultsStateSendAtOnce) {
    // Joining: the game ends only once play begins, so the status goes at once, without a stage.
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE});
    // The state stays at connecting, so there is no refresh to wait for and the record is there
    // straight away, with dashes for stage and win type.
    Results(kOpponent);
    ASSERT_EQ(State(), S::CONNECTING_TO_TABLE);
    const auto sent = uploads->Take("game_status");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(RecordField(sent[0], "Game_stage"), "-");
    EXPECT_EQ(RecordField(sent[0], "Win_type"), "-");
}

}  // namespace
}  // namespace baize::table::testing
