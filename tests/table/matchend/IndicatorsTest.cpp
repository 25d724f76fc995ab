/*
 * Checks the table's turn, ball, score and blink indicators by changing the table model, stepping
 * frames and reading positions, texts and opacity back from the scene. Components are added to
 * bare objects under the fixture's view, and their references are filled by hand where a template
 * would do it. Model changes that pass through SetValue or the turn signal drive the indicators,
 * while the frames that follow carry the animations. The times stepped therefore matter: some
 * checks fall in the middle of a movement and others after its end.
 */
#include <string>
#include <vector>

#include "common/ui/TextureRepository.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "table/indicators/TurnIndicators.h"
#include "table/matchend/MatchEndFixture.h"
#include "table/models/TableModel.h"

namespace baize::table::testing {
namespace {

class IndicatorsTest : public MatchEndFixture {
protected:
    engine::SceneObject& Child(const char* name, engine::SceneObject* parent = nullptr) {
        return root.engine.GetScene().CreateObject(name, parent ? parent : &view->Object());
    }
    // The model is set before the signal goes out, so a listener that reads PlayerTurnID already
    // finds the new mover.
    void Turn(int player) {
        table->PlayerTurnID.SetValue(player);
        Get<StartTurnSignal>()->Dispatch(player);
    }
};

TEST_F(IndicatorsTest, TheNextBallIndicatorGoesToTheSideToMove) {
    table->PlayerTurnID.SetValue(kMe);
    auto& container = Child("Container");
    // The width gives the expected place on the other side: 400 less the starting 60 is 340.
    container.AddRectLayout().sizeDelta = {400.0f, 80.0f};
    auto& indicator = Child("Indicator", &container);
    auto& layout = indicator.AddRectLayout();
    layout.anchoredPosition = {60.0f, 10.0f};
    layout.sizeDelta = {40.0f, 30.0f};
    auto& select = container.AddComponent<BallSelectContainer>();
    select.nextBallIndicator = engine::Ref<engine::SceneObject>(&indicator);
    // Injection comes after the reference is set, so the component has its indicator from then on.
    select.InjectWith(Injector());
    Frames(0.6);
    EXPECT_FLOAT_EQ(layout.anchoredPosition.x, 60.0f);
    EXPECT_FLOAT_EQ(layout.anchoredPosition.y, 10.0f);

    Turn(kOpponent);
    // The move goes in three stages: at 0.3 s only y has risen, by 0.55 s x has reached 340, and
    // by 1.1 s y is back at 10.
    Frames(0.3);
    EXPECT_GT(layout.anchoredPosition.y, 10.0f);
    EXPECT_FLOAT_EQ(layout.anchoredPosition.x, 60.0f);
    Frames(0.25);
    EXPECT_FLOAT_EQ(layout.anchoredPosition.x, 340.0f);
    Frames(0.55);
    EXPECT_FLOAT_EQ(layout.anchoredPosition.y, 10.0f);

    // The same side again moves nothing.
    Turn(kOpponent);
    Frames(0.3);
    EXPECT_FLOAT_EQ(layout.anchoredPosition.y, 10.0f);
    EXPECT_FLOAT_EQ(layout.anchoredPosition.x, 340.0f);
}

TEST_F(IndicatorsTest, TheNextBallPicture) {
    // The repository reads its list when made, as from its template.
    auto& made = root.engine.Templates().Register("Test/NextBall", [](engine::SceneObject& o) {
        o.AddComponent<common::TextureRepository>().sprites.push_back(
            {"snooker4", "sprites/snooker4"});
    });
    auto& object = root.engine.GetScene().Instantiate(made, &view->Object());
    auto& image = object.AddComponent<engine::Image>();
    auto& sprites = *object.GetComponent<common::TextureRepository>();
    auto& next = object.AddComponent<NextBallController>();
    next.image = engine::Ref<engine::Image>(&image);
    next.repository = engine::Ref<common::TextureRepository>(&sprites);
    next.redBallSprite = "red";
    next.questionBallSprite = "question";
    Frame();
    // With the list emptied after the first frame, ball 4 can get its picture only from what the
    // repository took over earlier.
    sprites.sprites.clear();
    struct Case {
        int ball;
        std::string sprite;
        float alpha;
    };
    // The order of the cases matters. Ball 4 must bring the opacity back from 90/255, about 0.35,
    // to 1, and ball 9, which has no entry, must leave ball 4's picture in place.
    for (const Case& c : {Case{-1, "red", 1.0f}, Case{0, "question", 90.0f / 255.0f},
                          Case{4, "sprites/snooker4", 1.0f}, Case{9, "sprites/snooker4", 1.0f}}) {
        table->TargetedBall.SetValue(c.ball);
        EXPECT_EQ(image.Sprite(), c.sprite) << c.ball;
        EXPECT_FLOAT_EQ(image.Alpha(), c.alpha) << c.ball;
    }
}

class PointsTest : public IndicatorsTest {
protected:
    // Builds one display for each side, told apart by playerPoints, and keeps pointers to the
    // texts, which belong to the scene.
    PointsTest() {
        for (bool mine : {true, false}) {
            auto& object = Child("Points");
            auto& total = Child("Total", &object).AddComponent<engine::Text>();
            auto& current = Child("Break", &object).AddComponent<engine::Text>();
            auto& points = object.AddComponent<PointDisplayController>();
            points.playerPoints = mine;
            points.totalPointText = engine::Ref<engine::Text>(&total);
            points.currentPointText = engine::Ref<engine::Text>(&current);
            (mine ? myTotal : theirTotal) = &total;
            (mine ? myBreak : theirBreak) = &current;
        }
        // One frame passes before a test touches the model, so the displays are running when the
        // first points arrive.
        Frame();
    }
    engine::Text* myTotal = nullptr;
    engine::Text* myBreak = nullptr;
    engine::Text* theirTotal = nullptr;
    engine::Text* theirBreak = nullptr;
};

TEST_F(PointsTest, PointsCountUpAtAPointEveryPointFifteen) {
    // The break is a plain field and the total is an observable value, so the break must be in
    // place before the total announces its change.
    table->UserPointsBreak = 7;
    table->UserPoints.SetValue(7);
    // At 0.15 s a point, half a second shows about 3 of the 7 points. The full count takes 1.05 s,
    // just within the 1.1 s stepped in all.
    Frames(0.5);
    const int halfway = std::stoi(myTotal->GetText());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 7);
    Frames(0.6);
    EXPECT_EQ(myTotal->GetText(), "7");
    EXPECT_EQ(myBreak->GetText(), "(7)");
    EXPECT_EQ(theirTotal->GetText(), "");
}

TEST_F(PointsTest, AFallIsShownAtOnce) {
    table->UserPointsBreak = 3;
    table->UserPoints.SetValue(3);
    Frames(0.6);
    // No frame is stepped after the drop to 0, so the texts must change within SetValue itself.
    table->UserPointsBreak = 0;
    table->UserPoints.SetValue(0);
    EXPECT_EQ(myTotal->GetText(), "0");
    EXPECT_EQ(myBreak->GetText(), "(0)");
}

TEST_F(PointsTest, TheTurnPassingClearsOnlyTheNewMoversBreak) {
    table->UserPointsBreak = 5;
    table->UserPoints.SetValue(5);
    table->OpponentPointsBreak = 2;
    table->OpponentPoints.SetValue(2);
    Frames(1.0);
    // Both breaks are on show by now, (5) and (2), so the check can tell which of them the turn
    // clears.
    Turn(kOpponent);
    EXPECT_EQ(theirBreak->GetText(), "(0)");
    EXPECT_EQ(myBreak->GetText(), "(5)");
}

// Plain rounding up of halves would turn 2.5 into 3; only 3.5 goes up here, as 4 is its even
// neighbour.
TEST(PointRoundingTest, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(PointDisplayController::Rounded(2.5f), "2");
    EXPECT_EQ(PointDisplayController::Rounded(3.5f), "4");
    EXPECT_EQ(PointDisplayController::Rounded(3.4f), "3");
}

TEST_F(IndicatorsTest, TheButtonFadesBetweenGames) {
    auto& object = Child("Button");
    auto& image = Child("Image", &object).AddComponent<engine::Image>();
    auto& fader = object.AddComponent<BetweenGamesButtonActivator>();
    fader.toDisable = engine::Ref<engine::Image>(&image);
    Frames(0.6);
    EXPECT_FLOAT_EQ(image.Alpha(), 1.0f);
    table->IsBetweenGames.SetValue(true);
    // This stops partway through the fade; the next 0.3 s must finish it.
    Frames(0.3);
    EXPECT_GT(image.Alpha(), 0.0f);
    EXPECT_LT(image.Alpha(), 1.0f);
    Frames(0.3);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.0f);
    table->IsBetweenGames.SetValue(false);
    Frames(0.6);
    EXPECT_FLOAT_EQ(image.Alpha(), 1.0f);
}

TEST_F(IndicatorsTest, TheBlinkerHidesAndShows) {
    auto& object = Child("Blink");
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    auto& blinker = object.AddComponent<Blinker>();
    Frames(0.5);
    EXPECT_TRUE(blinker.Playing());
    EXPECT_LT(object.LocalScale().x, 1.0f);
    blinker.hide();
    EXPECT_FALSE(sprite.Enabled());
    EXPECT_FALSE(blinker.Playing());
    // The scale is read after hide, so the frames that follow test that it holds still, not which
    // value it stopped at.
    const float paused = object.LocalScale().x;
    Frames(0.3);
    EXPECT_FLOAT_EQ(object.LocalScale().x, paused);
    blinker.show();
    EXPECT_TRUE(sprite.Enabled());
    Frames(0.3);
    EXPECT_NE(object.LocalScale().x, paused);
}

}  // namespace
}  // namespace baize::table::testing
