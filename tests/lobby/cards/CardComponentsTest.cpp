/*
 * Checks how lobby cards and their lists scale, flip, take clicks and place themselves. Scene
 * tests build objects under the fixture's canvas, change their layout or state, and let driver run
 * frames before they look at the result; an assertion with no frame in between checks what a call
 * does at once. The plain calculations, such as start positions and flip angles, are called
 * directly with tables of cases. Order matters in the scene tests: references, factors and log
 * captures are set up before the frame that uses them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CardsFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/cards/CardButtonController.h"
#include "lobby/cards/CardFlipper.h"
#include "lobby/cards/CardImageController.h"
#include "lobby/cards/CardPlacement.h"
#include "lobby/cards/CardScaler.h"
#include "lobby/cards/GameModeCard.h"
#include "lobby/cards/ImageTwoUV.h"
#include "lobby/cards/ListBehaviours.h"
#include "lobby/cards/LobbyScrollerInitializer.h"
#include "support/LogCapture.h"

namespace baize::lobby::testing {
namespace {

using engine::SceneObject;
using engine::Vector2;

// MakeCard() fills the four pointers, which are null until then, so a test calls it before
// touching them. A second call would point them at the newer card.
class CardComponents : public CardsFixture {
protected:
    // A 300 x 420 card centred on the canvas, with two faces and its button.
    SceneObject& MakeCard() {
        SceneObject& card = engine.GetScene().CreateObject("Card", canvas.Get());
        card.AddRectLayout().sizeDelta = {300, 420};
        front = &engine.GetScene().CreateObject("Front", &card);
        front->AddRectLayout();
        back = &engine.GetScene().CreateObject("Back", &card);
        back->AddRectLayout();
        back->SetActive(false);
        front->AddComponent<engine::Image>();
        card.AddComponent<engine::Button>();
        button = &card.AddComponent<CardButtonController>();
        flipper = &card.AddComponent<CardFlipper>();
        // Both faces and the button are wired before the frame below runs, so the flipper already
        // has them in its first frame.
        flipper->cardFrontface = engine::Ref<SceneObject>(*front);
        flipper->cardBackface = engine::Ref<SceneObject>(*back);
        flipper->buttonController = engine::Ref<CardButtonController>(*button);
        driver.RunFrame();
        return card;
    }

    SceneObject* front = nullptr;
    SceneObject* back = nullptr;
    CardButtonController* button = nullptr;
    CardFlipper* flipper = nullptr;
};

TEST_F(CardComponents, BothScalersEnlargeTheCentredCard) {
    SceneObject& card = MakeCard();
    auto& cardScaler = card.AddComponent<CardScaler>();
    // The gain is 0.1 at the centre and gone at 70 on either side, without dropping below scale 1
    // further out. It is not a straight line: at 35, half way, it is 0.0707107, or 0.1 times the
    // square root of one half, instead of 0.05.
    const struct Case {
        float x;
        float scale;
    } cases[] = {{0, 1.1f},  {35, 1.0707107f}, {-35, 1.0707107f},
                 {70, 1.0f}, {-80, 1.0f},      {500, 1.0f}};
    for (bool lobbyScaler : {false, true}) {
        if (lobbyScaler) {
            // The first scaler goes before the second arrives, so the measured scale comes from
            // one of them alone. cardScaler is a dangling reference from here on.
            engine.GetScene().DestroyImmediate(cardScaler);
            card.AddComponent<LobbyCardScaler>();
        }
        for (const Case& c : cases) {
            card.Layout().anchoredPosition = {c.x, 0};
            driver.RunFrame();
            EXPECT_NEAR(CardPlacement::HorizontalPosition(card), c.x, 1e-3f);
            EXPECT_NEAR(card.LocalScale().x, c.scale, 1e-4f) << c.x << " " << lobbyScaler;
            EXPECT_NEAR(card.LocalScale().y, c.scale, 1e-4f);
            EXPECT_FLOAT_EQ(card.LocalScale().z, 1.0f);
        }
    }
    // Switched off, the scale stays where it is.
    card.GetComponent<LobbyCardScaler>()->scaleCard = false;
    // The last case left the card at 500 with scale 1. At the centre a working scaler would raise
    // it to 1.1, so an unchanged 1 proves the switch.
    card.Layout().anchoredPosition = {0, 0};
    driver.RunFrame();
    EXPECT_NEAR(card.LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(CardComponents, ImageTwoUVNumbersTheCornersOfSixAndFourVertexLists) {
    const Vector2 bl{0, 0}, tl{0, 1}, tr{1, 1}, br{1, 0};
    const struct Case {
        size_t count;
        // Six vertices are two triangles, so tr and bl occur twice; four name each corner once,
        // clockwise from the bottom left. The preset (9, 9) lies outside the 0 to 1 range of the
        // corners, which makes an untouched vertex easy to tell.
        std::vector<Vector2> expected;
    } cases[] = {
        {6, {bl, tl, tr, tr, br, bl}},
        {4, {bl, tl, tr, br}},
        {5, {{9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}}},  // left alone
    };
    for (const Case& c : cases) {
        std::vector<engine::UiVertex> vertices(c.count);
        for (auto& v : vertices) {
            v.uv1 = {9, 9};
        }
        ImageTwoUV::ModifyVertices(vertices);
        for (size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(vertices[i].uv1, c.expected[i]) << c.count << " vertices, #" << i;
        }
    }
    // On an image's own quad.
    SceneObject& card = MakeCard();
    card.AddComponent<ImageTwoUV>();
    const engine::UiMesh mesh = front->GetComponent<engine::Image>()->BuildMesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].uv1, Vector2{});  // not on the image's object: unchanged
    front->AddComponent<ImageTwoUV>();
    const engine::UiMesh modified = front->GetComponent<engine::Image>()->BuildMesh();
    EXPECT_EQ(modified.vertices[2].uv1, tr);
}

TEST_F(CardComponents, FlipsToTheBackAndToTheFront) {
    SceneObject& card = MakeCard();
    // Disabled by default: nothing turns.
    flipper->FlipToBack();
    driver.RunFor(0.6);
    EXPECT_FALSE(flipper->IsFlipped());
    EXPECT_TRUE(front->ActiveSelf());

    flipper->SetFlipDisabled(false);
    flipper->FlipToBack();
    // The button is blocked before any frame has run, so a click cannot land while the card is
    // still turning. IsFlipped() changes only later in the turn.
    EXPECT_FALSE(button->IsActive().Value());  // at once
    driver.RunFor(0.2);
    EXPECT_TRUE(front->ActiveSelf());  // the first half turns the front away
    EXPECT_FALSE(flipper->IsFlipped());
    driver.RunFor(0.45);
    EXPECT_TRUE(flipper->IsFlipped());
    EXPECT_FALSE(front->ActiveSelf());
    EXPECT_TRUE(back->ActiveSelf());
    // With the back showing, the card still ends at a whole turn, not at 180 degrees. fmod makes 0
    // and 360 compare alike.
    EXPECT_NEAR(std::fmod(card.LocalEulerAngles().y + 360.0f, 360.0f), 0.0f, 0.01f);
    EXPECT_FALSE(button->IsActive().Value());

    // Unlike the way to the back, the flag and the button change inside the call, while the faces
    // swap during the frames that follow.
    flipper->FlipToFront();
    EXPECT_FALSE(flipper->IsFlipped());  // at once
    EXPECT_TRUE(button->IsActive().Value());
    driver.RunFor(0.65);
    EXPECT_TRUE(front->ActiveSelf());
    EXPECT_FALSE(back->ActiveSelf());
    EXPECT_NEAR(std::fmod(card.LocalEulerAngles().y + 360.0f, 360.0f), 0.0f, 0.01f);
}

TEST_F(CardComponents, ACardShowingItsBackTurnsToTheFrontWhenItsListMoves) {
    SceneObject& card = MakeCard();
    flipper->SetFlipDisabled(false);
    flipper->FlipToBack();
    driver.RunFor(0.7);
    ASSERT_TRUE(flipper->IsFlipped());
    // Waiting on a card at rest rules out a timed return: only the move below may turn it.
    driver.RunFor(0.5);
    EXPECT_TRUE(flipper->IsFlipped());  // still: nothing moved
    card.Layout().anchoredPosition = {-40, 0};
    driver.RunFrame();
    EXPECT_FALSE(flipper->IsFlipped());
    driver.RunFor(0.65);
    EXPECT_TRUE(front->ActiveSelf());
}

TEST_F(CardComponents, HalfFlipCorrectionIsTheSignedAngleAboutTheVerticalAxis) {
    // The ray's height is dropped before the angle is taken: (1, 0, 1) leans as far right as
    // ahead, giving 45 degrees, and (0, 1, 1) becomes straight ahead, giving 0. A vertical ray
    // leaves a zero vector, which has no angle, so the result must be 0 and not NaN.
    const struct Case {
        engine::Vector3 ray, forward;
        float degrees;
    } cases[] = {
        {{0, 0, 1}, {0, 0, 1}, 0.0f},     // straight ahead: our orthographic cameras
        {{1, 0, 1}, {0, 0, 1}, 45.0f},    // a card to the right
        {{-1, 0, 1}, {0, 0, 1}, -45.0f},  // to the left
        {{0, 1, 1}, {0, 0, 1}, 0.0f},     // above: no turn about the vertical axis
        {{0, 1, 0}, {0, 0, 1}, 0.0f},     // straight up: no direction in the plane
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CardPlacement::HalfFlipCorrection(c.ray, c.forward), c.degrees, 1e-3f)
            << c.ray.x << " " << c.ray.y << " " << c.ray.z;
    }
}

TEST_F(CardComponents, CardButtonGoesInactiveOnTheNextStateChange) {
    MakeCard();
    int clicks = 0;
    button->SetOnClickAction([&clicks] { ++clicks; });
    GoTo(core::AppStates::GAME_SELECT);
    EXPECT_FALSE(button->IsActive().Value());
    // The event is raised directly, with no pointer involved, and the inactive card must still not
    // run its action.
    button->CardButton()->OnClick().Invoke();
    EXPECT_EQ(clicks, 0);
}

TEST_F(CardComponents, ACardClickRunsItsActionSoundsAndTakesThePress) {
    SceneObject& card = MakeCard();
    int clicks = 0;
    button->SetOnClickAction([&clicks] { ++clicks; });
    events.clear();
    button->CardButton()->OnClick().Invoke();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events, std::vector<std::string>{"click"});
    EXPECT_EQ(Get<core::OnlyOnePressedButtonModel>()->ButtonPressed.Value().Get(), &card);
    // A locked card stays inactive whatever it is told.
    button->levelRequirementMeet = false;
    button->SetButtonInteractable(true);
    EXPECT_FALSE(button->IsActive().Value());
}

TEST_F(CardComponents, AModeCardWithoutItsCardImageNamesBothInTheLog) {
    SceneObject& lone = engine.GetScene().CreateObject("LoneModeCard", canvas.Get());
    lone.AddRectLayout();
    ::baize::testing::LogCapture log;
    // The capture is already open here, so the message is caught whether it comes from adding the
    // component or from the frame.
    lone.AddComponent<GameModeController>();
    driver.RunFrame();
    EXPECT_TRUE(log.Contains("CardImageController"));
    EXPECT_TRUE(log.Contains("LoneModeCard"));
    // Under a card with its image, nothing is logged.
    SceneObject& card = MakeCard();
    card.AddComponent<CardImageController>();
    SceneObject& content = engine.GetScene().CreateObject("ModeContent", &card);
    ::baize::testing::LogCapture quiet;
    // This object has no image controller of its own; the one on its parent card has to be enough.
    content.AddComponent<GameModeController>();
    driver.RunFrame();
    EXPECT_FALSE(quiet.Contains("CardImageController"));
}

TEST_F(CardComponents, ListStartPositionTable) {
    // The position is starting / (created - 1): 4 active, 5 created, start 2 gives 2 / 4 = 0.5,
    // where dividing by the active cards would give 2 / 3. Two active cards override this, so {2,
    // 3, 2} yields 0 although 2 / 2 is 1. With fewer than two created cards the result is 0.
    const struct Case {
        int active, created, starting;
        float position;
    } cases[] = {
        {2, 2, 1, 0.0f},                   // exactly two active cards start at the left end
        {2, 3, 2, 0.0f},                   // one of three hidden: two active
        {3, 3, 1, 0.5f}, {4, 5, 2, 0.5f},  // the created cards divide, hidden ones included
        {1, 1, 0, 0.0f},                   // one card: no division by zero
        {0, 0, 0, 0.0f}, {5, 5, 4, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(LobbyScrollerInitializer::StartPosition(c.active, c.created, c.starting),
                        c.position)
            << c.active << " " << c.created << " " << c.starting;
    }
}

TEST_F(CardComponents, ModeListScrollPositionForOddAndEvenCounts) {
    // Even counts give 1 / (n - 1), so 4 cards yield 1 / 3. The odd values fit 1.5 / n: 1.5 / 3 =
    // 0.5 and 1.5 / 5 = 0.3. One card and none are cases of their own at 0, where these formulas
    // would give 1.5 and -1.
    const struct Case {
        int cards;
        float position;
    } cases[] = {{3, 0.5f}, {5, 0.3f}, {2, 1.0f}, {4, 1.0f / 3.0f},
                 {6, 0.2f}, {1, 0.0f}, {0, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GameModeScrollerBehaviour::PositionFor(c.cards), c.position) << c.cards;
    }
}

TEST_F(CardComponents, CardSpacingFollowsTheScreenWidthClassTimesTheFactor) {
    SceneObject& row = engine.GetScene().CreateObject("Content", canvas.Get());
    row.AddRectLayout();
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    auto& separator = row.AddComponent<LobbyCardsSeparator>();
    // The base spacing is 100 on the wide screen and 90 on the narrow one, then multiplied: 100 *
    // 1.5 = 150 and 90 * 0.5 = 45.
    const struct Case {
        int width, height;
        float factor;
        float spacing;
    } cases[] = {
        {1920, 1080, 1.0f, 100.0f},  // 16:9 is wide
        {1024, 768, 1.0f, 90.0f},    // 4:3 is narrow
        {1920, 1080, 1.5f, 150.0f},
        {1024, 768, 0.5f, 45.0f},
    };
    for (const Case& c : cases) {
        screen = {c.width, c.height, 96.0f};
        // The factor goes onto the original before it is copied, because the copy is what the
        // check reads.
        separator.SpacingCorrectionFactor = c.factor;
        separator.InjectWith(context.GetInjector());
        // Starts are one-off: a fresh copy for each screen.
        auto& copy = engine.GetScene().Instantiate(row, canvas.Get());
        driver.RunFrame();
        EXPECT_FLOAT_EQ(copy.GetComponent<engine::HorizontalLayoutGroup>()->Spacing(), c.spacing)
            << c.width << "x" << c.height << " " << c.factor;
        engine.GetScene().DestroyImmediate(copy);
    }
    (void)layout;
}

TEST_F(CardComponents, AListNarrowerThanItsViewCannotScroll) {
    for (float contentWidth : {800.0f, 2000.0f}) {
        SceneObject& view = engine.GetScene().CreateObject("List", canvas.Get());
        view.AddRectLayout().sizeDelta = {1000, 400};
        SceneObject& content = engine.GetScene().CreateObject("Content", &view);
        auto& l = content.AddRectLayout();
        // Anchored and pivoted at the view's left edge, the content grows to the right: 2000 wide,
        // it overhangs the 1000 wide view by 1000, while 800 leaves nothing to scroll.
        l.anchorMin = l.anchorMax = {0.0f, 0.5f};
        l.pivot = {0.0f, 0.5f};
        l.sizeDelta = {contentWidth, 400};
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        scroll.SetContent(&content);
        scroll.SetAxes(true, false);
        // Starting at the right end makes the 0 checked below the behaviour's own work and not a
        // default.
        scroll.SetHorizontalNormalizedPosition(1.0f);
        view.AddComponent<LobbyScrollerBehaviour>().scrollRect =
            engine::Ref<engine::ScrollRect>(scroll);
        driver.RunFrame();
        driver.RunFrame();
        EXPECT_EQ(scroll.Enabled(), contentWidth > 1000.0f) << contentWidth;
        if (contentWidth > 1000.0f) {
            EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.0f, 1e-4f);  // the left end
        }
    }
}

}  // namespace
}  // namespace baize::lobby::testing
