/*
 * Tests how a player calls a pocket and nominates a ball in an online match. The tests set values
 * on the declaration and table models, then look at which markers pulse or which buttons show, and
 * read the replies out of the messages sent. PocketTest opens the match and can lay out six
 * pockets. NominationRowTest builds on it with a row of ball buttons and a listener for
 * nominations, and AddPockets or AddRow has to run before the markers or buttons can be used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "table/match/MatchFixture.h"
#include "table/models/PocketDeclarationModel.h"
#include "table/pocket/HitAreaController.h"
#include "table/pocket/NominatedBallController.h"
#include "table/pocket/PocketContent.h"
#include "table/pocket/PocketDeclarationMarker.h"
#include "table/pocket/Pulser.h"
#include "table/signals/TableSignals.h"

namespace baize::table::testing {
namespace {

class PocketTest : public ::testing::Test, public OnlineTable {
protected:
    PocketTest() {
        Open();
        model = Get<PocketDeclarationModel>();
        // The player's own turn is the default here; the row offers nothing on the opponent's, as
        // a later test shows.
        table->PlayerTurnID.SetValue(kMe);
    }

    // Six pocket anchors as the table piece lays them out, with their markers.
    void AddPockets() {
        auto& scene = root.engine.GetScene();
        auto& pockets = scene.CreateObject("Pockets", &view->Object());
        // The anchors are named "0" to "5" because the lookup below finds them by that name. They
        // have to exist before the markers are added beneath them.
        for (int id = 0; id < 6; ++id) {
            auto& anchor = scene.CreateObject(std::to_string(id), &pockets);
            anchor.SetLocalPosition({static_cast<float>(id), 0.0f, 0.0f});
        }
        PocketContent::AddPocketMarkers(pockets, 0.2f);
        for (int id = 0; id < 6; ++id) {
            auto* root_ = pockets.FindChild(std::to_string(id) + "/PocketDeclaration");
            // Filled in id order, so markers[3] and hits[3] both belong to pocket 3.
            markers.push_back(root_->GetComponent<PocketDeclarationMarker>());
            hits.push_back(root_->GetComponent<HitAreaController>());
        }
        Frame();
    }

    // Besides collecting the pulsing pockets, each call checks that a marker's sprite is enabled
    // exactly while its pulse plays.
    std::set<int> Pulsing() const {
        std::set<int> out;
        for (int id = 0; id < 6; ++id) {
            auto* pulse = markers[static_cast<std::size_t>(id)]->marker.Get();
            auto* sprite = pulse->spriteRenderer.Get();
            EXPECT_EQ(pulse->IsPlaying(), sprite->Enabled()) << id;
            if (pulse->IsPlaying()) {
                out.insert(id);
            }
        }
        return out;
    }

    // Picks the answers out of everything sent, in sending order, as pairs of group and answer.
    // Pocket calls arrive with group 0 and ball nominations with group 1.
    std::vector<std::pair<int, int>> SentAnswers() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& [name, body] : scripted->sent) {
            if (name == "answer") {
                auto json = nlohmann::json::parse(body);
                out.emplace_back(json.at("group").get<int>(), json.at("answer").get<int>());
            }
        }
        return out;
    }

    std::shared_ptr<PocketDeclarationModel> model;
    std::vector<PocketDeclarationMarker*> markers;
    std::vector<HitAreaController*> hits;
};

TEST_F(PocketTest, ATapCallsItsPocketOnlyWhileACallIsAsked) {
    AddPockets();
    EXPECT_TRUE(Pulsing().empty());
    hits[2]->MouseDown->Invoke();
    EXPECT_TRUE(SentAnswers().empty());
    model->SelectHole.SetValue(true);
    EXPECT_EQ(Pulsing(), (std::set<int>{0, 1, 2, 3, 4, 5}));
    hits[3]->MouseDown->Invoke();
    EXPECT_EQ(SentAnswers(), (std::vector<std::pair<int, int>>{{0, 3}}));
    // A called pocket that changes while the call is still asked is not shown.
    model->SelectedHoleID.SetValue(1);
    EXPECT_EQ(Pulsing().size(), 6u);
    // The verdict: no call asked any more, pocket 3 called.
    model->SelectedHoleID.SetValue(3);
    model->SelectHole.SetValue(false);
    EXPECT_TRUE(Pulsing().empty());
    // Pocket 3 was already set while the call was still open, and closing the call did not show
    // it. Moving to -1 and back gives the markers a change to react to once no call is asked.
    model->SelectedHoleID.SetValue(-1);
    model->SelectedHoleID.SetValue(3);
    EXPECT_EQ(Pulsing(), (std::set<int>{3}));
    hits[3]->MouseDown->Invoke();
    // Still one answer, the one from the open call: the tap after the verdict sent nothing.
    EXPECT_EQ(SentAnswers().size(), 1u);
}

TEST_F(PocketTest, StoppingAPulsePutsColourAndScaleBack) {
    AddPockets();
    auto* pulse = markers[0]->marker.Get();
    auto* sprite = pulse->spriteRenderer.Get();
    // Taken before the first pulse, as the resting colour to compare with after the stop.
    const auto colour = sprite->GetColor();
    model->SelectHole.SetValue(true);
    Frames(1.0);
    EXPECT_LT(sprite->GetColor().a, colour.a * 0.75f);
    EXPECT_GT(pulse->Object().LocalScale().x, 1.5f);
    // The loop restarts rather than stopping at its end.
    Frames(1.2);
    // About 2.2 seconds have now passed since the call was asked.
    EXPECT_GT(sprite->GetColor().a, 0.0f);
    EXPECT_TRUE(pulse->IsPlaying());
    model->SelectHole.SetValue(false);
    // No frame runs after the stop, so the colour and scale have to be put back at once and not by
    // an animation.
    EXPECT_FLOAT_EQ(sprite->GetColor().a, colour.a);
    EXPECT_FLOAT_EQ(pulse->Object().LocalScale().x, 1.0f);
}

class NominationRowTest : public PocketTest {
protected:
    void AddRow() {
        auto& canvas = root.engine.GetScene().CreateObject("Canvas", &view->Object());
        canvas.AddRectLayout().sizeDelta = {1920.0f, 1080.0f};
        auto& row = PocketContent::AddNominationRow(canvas);
        for (auto* ball : row.GetComponentsInChildren<NominatedBallController>(true)) {
            // The tests rely on this order: the first button is ball 2, so buttons[3] is ball 5.
            buttons.push_back(ball);
        }
        // The buttons hide when they start.
        Frames(0.6);
        nominations = Get<AfterBallNominationSignal>()->AddListener(
            [this](int index) { nominated.push_back(index); });
    }
    std::set<int> Offered() const {
        std::set<int> out;
        for (auto* ball : buttons) {
            if (ball->IsShown()) {
                out.insert(ball->ballId);
            }
        }
        return out;
    }
    // SelectBall is set last because it is the value the row reacts to; the mask, free ball and
    // lower ball have to be in place by then. Bits and lower count from 0 while ball ids count
    // from 1, so 1 << 4 asks for ball 5.
    void Ask(int mask, bool freeBall = false, int lower = 0) {
        table->BallsThatCanBeNominated = mask;
        table->FreeBall = freeBall;
        table->LowerBall = lower;
        table->SelectBall.SetValue(true);
    }

    std::vector<NominatedBallController*> buttons;
    std::vector<int> nominated;
    engine::Connection nominations;
};

TEST_F(NominationRowTest, TheRowOffersTheNominableBallsThatAreNotSnooked) {
    AddRow();
    struct Case {
        int mask;
        bool freeBall;
        int lower;
        std::set<int> offered;
    };
    // In the second row lower is 1, which is ball 2, so just ball 5 of the pair remains. 0x7e sets
    // bits 1 to 6 and therefore offers balls 2 to 7.
    const std::vector<Case> cases = {
        {(1 << 1) | (1 << 4), false, 0, {2, 5}},
        // The snooked ball stays hidden even with its bit set.
        {(1 << 1) | (1 << 4), true, 1, {5}},
        {0, false, 0, {}},
        {0x7e, false, 0, {2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        Ask(c.mask, c.freeBall, c.lower);
        EXPECT_EQ(Offered(), c.offered) << c.mask;
        // Switching off between cases is needed as well as checked: the next Ask has to change the
        // value again for the row to pick up its new mask.
        table->SelectBall.SetValue(false);
        EXPECT_TRUE(Offered().empty());
        Frames(0.6);
    }
}

TEST_F(NominationRowTest, OnTheOpponentsTurnNothingIsOffered) {
    AddRow();
    table->PlayerTurnID.SetValue(kOpponent);
    // The same mask offers six balls on the player's own turn.
    Ask(0x7e);
    EXPECT_TRUE(Offered().empty());
}

TEST_F(NominationRowTest, ATapNominatesAndAnswersAndAHiddenButtonDoesNothing) {
    AddRow();
    Ask(1 << 4);
    Frames(0.6);
    auto* five = buttons[3];
    ASSERT_EQ(five->ballId, 5);
    // Numbers show unless the ball is free; the ball has faded in and bumps.
    EXPECT_TRUE(five->number.Get()->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(five->ballImage.Get()->Alpha(), 1.0f);
    Frames(0.3);
    EXPECT_GT(five->ballImage.Get()->Object().LocalScale().x, 1.01f);
    // This is ball 2, whose bit is not in the mask, so its button is hidden and the press has to
    // be ignored.
    buttons[0]->OnClick();
    EXPECT_TRUE(nominated.empty());
    five->OnClick();
    // The signal carries the bit index 4, not the ball id 5, and so do LastSelectedBall and the
    // answer.
    EXPECT_EQ(nominated, std::vector<int>{4});
    EXPECT_EQ(table->LastSelectedBall, 4);
    EXPECT_EQ(SentAnswers(), (std::vector<std::pair<int, int>>{{1, 4}}));
}

TEST_F(NominationRowTest, AFreeBallShowsNoNumbers) {
    AddRow();
    // Bit 2 offers ball 3, and a lower of 5 rules out ball 6, so the button under test stays on
    // offer.
    Ask(1 << 2, true, 5);
    Frames(0.6);
    auto* three = buttons[1];
    EXPECT_TRUE(three->IsShown());
    EXPECT_TRUE(three->ballImage.Get()->Object().ActiveSelf());
    EXPECT_FALSE(three->number.Get()->Object().ActiveSelf());
}

}  // namespace
}  // namespace baize::table::testing
