/*
 * Feeds server replies about cues, items and currency purchases into the started client and checks
 * the inventory, the active table items and the signals that follow. A reply enters in one of two
 * ways: Route sends it by name through the recording connection, and Reply dispatches its text on
 * the reply signal directly. The listeners of the fixture write each cue signal down as a pair of
 * old and new ids, in selections or purchases, so a test can tell which of the two was sent and in
 * what order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RequestsClient.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/shop/ActiveCuesVO.h"
#include "core/shop/ShopModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/ShopSignals.h"
#include "inject/ICommandBinder.h"
#include "session/SessionHarness.h"
#include "support/LogCapture.h"

namespace baize::session::requests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds ids instead of cue objects, so the matchers compare by text; the defaulted equality is
// what ElementsAre uses.
struct CueChange {
    std::string oldId;
    std::string newId;
    bool operator==(const CueChange&) const = default;
};

// The purchase and item replies as they arrive on the game-state connection, with a cue
// catalogue of three cues and the player on the first.
class PurchaseRepliesTest : public RequestsClient {
protected:
    // Seeds the catalogue, the table items and the inventory. The balance of 77 differs from the
    // 1500 in the fixture's player info, so a test can see whether a reply was applied or left the
    // inventory alone.
    PurchaseRepliesTest() {
        for (const char* id : {"CUE_1", "CUE_106", "CUE_3"}) {
            auto cue = std::make_shared<shop::ShopCueItemVO>();
            cue->Id = id;
            Get<core::ShopModel>()->cueShopItemsModel.Add(cue);
        }
        auto& table = Get<core::ShopModel>()->ShopTableItems;
        // Each list gets one item, with an id that the player info also names as owned; the table
        // item test depends on this match.
        for (auto [list, id] : {std::pair{&table.Frames, "frame_3"},
                                {&table.Cloths, "cloth_2"},
                                {&table.Prints, "print_1"}}) {
            auto item = std::make_shared<core::TableItem>();
            item->ID = id;
            list->push_back(item);
        }
        Inventory().ActiveCue = "CUE_1";
        Inventory().Gamechips.SetValue(77);
        selected = Get<core::SelectedCueUpdatedSignal>()->AddListener(
            [this](std::shared_ptr<shop::ActiveCuesVO> cues) { selections.push_back(Ids(cues)); });
        bought = Get<core::BoughtCueUpdatedSignal>()->AddListener(
            [this](std::shared_ptr<shop::ActiveCuesVO> cues) { purchases.push_back(Ids(cues)); });
    }

    core::PlayerInventoryModel& Inventory() {
        return Get<core::PlayerGamestateModel>()->PlayerInventoryModel();
    }
    // Counts the command runs the binder still holds. Zero after a reply means that its run was
    // released and is not waiting for a later signal.
    std::size_t Pending() {
        return inject::Context::FirstContext()->GetCommandBinder().PendingRuns();
    }
    // A reply whose name the shop's payment services register: dispatched on its signal.
    template <class S>
    void Reply(const std::string& text) {
        Get<S>()->Dispatch(text);
    }
    // Reads both cues without a null check, so it needs a signal that carries an old and a current
    // cue.
    static CueChange Ids(const std::shared_ptr<shop::ActiveCuesVO>& cues) {
        return {cues->oldActiveCue->Id, cues->currentActiveCue->Id};
    }
    // Starts from a complete player info and changes the active cue alone, so the rest of the
    // reply stays readable.
    static std::string WithActiveCue(const char* cue) {
        auto info = fixture::PlayerInfo();
        info["player_info"]["active_cue"] = cue;
        return info.dump();
    }

    std::vector<CueChange> selections;
    std::vector<CueChange> purchases;
    engine::Connection selected;
    engine::Connection bought;
};

TEST_F(PurchaseRepliesTest, ACueSelectionTellsTheOldAndTheNewActiveCue) {
    gamestate->Route("select_cue", WithActiveCue("CUE_106"));
    // Selecting the cue that is already active still sends the signal, with the same id as old and
    // new.
    gamestate->Route("select_cue", WithActiveCue("CUE_106"));
    EXPECT_THAT(selections,
                ElementsAre(CueChange{"CUE_1", "CUE_106"}, CueChange{"CUE_106", "CUE_106"}));
    EXPECT_EQ(Inventory().Gamechips.Value(), 1500) << "balances come from the reply";
    EXPECT_EQ(Pending(), 0u);
    EXPECT_THAT(purchases, IsEmpty());
}

TEST_F(PurchaseRepliesTest, ACuePurchaseTellsTheBoughtCueAndAnErrorChangesNothing) {
    testing::LogCapture capture;
    // The error reply also carries a balance of 5. The balance staying at 77 shows that the player
    // info beside an error is not applied.
    Reply<core::OnBuyCueMessageSignal>(R"({"error":"not enough gold","player_info":{"coins":5}})");
    EXPECT_TRUE(capture.Contains("OnBuyCueMessageCommand ERROR!"));
    EXPECT_EQ(Inventory().ActiveCue, "CUE_1");
    EXPECT_EQ(Inventory().Gamechips.Value(), 77);
    Reply<core::OnBuyCueMessageSignal>(WithActiveCue("CUE_3"));
    EXPECT_THAT(purchases, ElementsAre(CueChange{"CUE_1", "CUE_3"}));
    EXPECT_THAT(selections, IsEmpty());
}

TEST_F(PurchaseRepliesTest, ACueMissingFromTheCatalogueGivesNoCueSignal) {
    // The inventory takes the id as the server sent it, but with no catalogue entry there is no
    // cue object to announce. The run must still be released.
    gamestate->Route("select_cue", WithActiveCue("CUE_404"));
    EXPECT_EQ(Inventory().ActiveCue, "CUE_404");
    EXPECT_THAT(selections, IsEmpty());
    EXPECT_EQ(Pending(), 0u);
}

TEST_F(PurchaseRepliesTest, AFailingCueReplyIsReleasedAndALaterUpdateGivesNoCueSignal) {
    testing::LogCapture capture;
    auto info = fixture::PlayerInfo();
    // Without the balance field the player info cannot be applied, which makes both cue replies
    // below fail.
    info["player_info"].erase("coins");
    gamestate->Route("select_cue", info.dump());
    EXPECT_EQ(Pending(), 0u);
    Reply<core::OnBuyCueMessageSignal>(info.dump());
    EXPECT_EQ(Pending(), 0u);
    EXPECT_TRUE(capture.Contains("the player info was not updated"));
    // Sent by hand: a failed run that was still listening for the update would announce its cue
    // here. The single selection checked below, still starting from CUE_1, shows that none did.
    Get<core::PlayerInfoUpdatedSignal>()->Dispatch();
    gamestate->Route("select_cue", WithActiveCue("CUE_3"));  // a sound reply still works after
    EXPECT_THAT(selections, ElementsAre(CueChange{"CUE_1", "CUE_3"}));
    EXPECT_THAT(purchases, IsEmpty());
    EXPECT_EQ(Inventory().Gamechips.Value(), 1500);
}

TEST_F(PurchaseRepliesTest, TableItemRepliesRefreshTheActiveFrameClothAndPrint) {
    auto& table = Get<core::ShopModel>()->ShopTableItems;
    // An error reply leaves the active frame unset; the full player info that follows sets frame,
    // cloth and print together.
    Reply<core::OnBuyTableItemMessageSignal>(R"({"error":"no"})");
    EXPECT_EQ(table.ActualFrame.Value(), nullptr);
    Reply<core::OnBuyTableItemMessageSignal>(fixture::PlayerInfo().dump());
    ASSERT_NE(table.ActualFrame.Value(), nullptr);
    EXPECT_EQ(table.ActualFrame.Value()->ID, "frame_3");
    EXPECT_EQ(table.ActualCloth.Value()->ID, "cloth_2");
    EXPECT_EQ(table.ActualPrint.Value()->ID, "print_1");
    EXPECT_EQ(Inventory().TableItems, (std::vector<std::string>{"cloth_2", "frame_3", "print_1"}));
}

TEST_F(PurchaseRepliesTest, UnreadableItemRepliesAreLoggedWithTheirText) {
    testing::LogCapture capture;
    // A readable object, so it must not be logged. The next reply is valid JSON but an array, and
    // the last is not JSON at all; both are logged with their text.
    Reply<core::OnBuyItemMessageSignal>(R"({"item":"tricks_5","status":"ok"})");
    Reply<core::OnBuyItemMessageSignal>("[1,2]");
    Reply<core::OnBuyTableItemMessageSignal>("not json");
    EXPECT_EQ(Inventory().Gamechips.Value(), 77);
    EXPECT_EQ(Inventory().ActiveCue, "CUE_1");
    EXPECT_TRUE(capture.Contains("Parse OnBuyItemMessageCommand [1,2]"));
    // The opening brace picks out the first reply, because the logged array begins with a bracket.
    EXPECT_FALSE(capture.Contains("Parse OnBuyItemMessageCommand {"));
    EXPECT_TRUE(capture.Contains("Parse OnBuyTableItemMessageCommand not json"));
}

TEST_F(PurchaseRepliesTest, PurchaseConfirmationsHandTheirTextOnUnchanged) {
    std::vector<std::string> texts;
    // One recorder serves all four signals, so the final check covers the order as well as the
    // texts.
    auto record = [&](const std::string& text) { texts.push_back(text); };
    auto a = Get<core::GamechipsPurchasedSignal>()->AddListener(record);
    auto b = Get<core::GoldPurchasedSignal>()->AddListener(record);
    auto c = Get<core::ScratchCardsPurchasedSignal>()->AddListener(record);
    auto d = Get<core::TricksPurchasedSignal>()->AddListener(record);
    const std::string text = R"({"item_id":"x", "client_data":{"purchase_place":"shop"}})";
    // The trailing space here and the line break below would be lost if the text were parsed and
    // written out again. The reply that is not JSON must get through as well.
    Reply<core::OnGamechipsPurchasedMessageSignal>(text + " ");
    Reply<core::OnGoldPurchasedMessageSignal>(text + "\n");
    Reply<core::OnScratchCardsPurchasedMessageSignal>("not json");
    Reply<core::OnTricksPurchasedMessageSignal>(text);
    EXPECT_THAT(texts, ElementsAre(text + " ", text + "\n", "not json", text));
}

}  // namespace
}  // namespace baize::session::requests
