/*
 * These tests cover the marks laid over balls: the snooker nomination view, the 8-ball group mark,
 * the pulsing highlight, and a selector that drops pieces from the practice table. The fixtures
 * attach real controllers to ball views, change the shared TableModel and InputEnabledModel, and
 * run frames so that fades and delayed updates take effect. A tap travels from the input
 * controller through SendAnswerOnClick to the nomination signal. Some changes show at once and
 * others only on the next frame, so where a frame is run is part of what is tested. Controllers
 * are started by StartAfterPool once their references are set, and removed by OnReturnToPool.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/spawn/TemplateSpawner.h"
#include "common/ui/HierarchyTinter.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "table/hand/BallTableFixture.h"
#include "table/models/EBallType.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/TableModel.h"
#include "table/rules/IGhostBallWrong.h"
#include "table/select/EightBallSelectBallController.h"
#include "table/select/MultiplayerOnlySelector.h"
#include "table/select/PulsingBallHighlightController.h"
#include "table/select/RadialWave.h"
#include "table/select/SelectBallController.h"
#include "table/select/SendAnswerOnClick.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using engine::SceneObject;
using ::testing::ElementsAre;

// Sixteen balls in a row; the local player to move with input on.
class BallSelectionTest : public testing::BallTableFixture {
protected:
    BallSelectionTest() {
        std::vector<engine::Vector2> places;
        for (int id = 0; id < 16; ++id) {
            // Ids 0 to 7 stand at y 1 and ids 8 to 15 at y -1, with steps of 0.6 in x. Ball 10,
            // for example, is at x -4 + 0.6 * 2 = -2.8.
            places.push_back({-4.0f + 0.6f * static_cast<float>(id % 8), id < 8 ? 1.0f : -1.0f});
        }
        SetUpBalls(places);
        for (int id = 0; id < 16; ++id) {
            // Views are added in id order, so views[id] is the view of that ball. The tests rely
            // on this index.
            views.push_back(&AddBall(id));
        }
        model = Get<TableModel>();
        input = Get<InputEnabledModel>();
        model->PlayerTurnID.SetValue(support::TableRoot::kLocalPlayerId);
        input->SetIsEnabled(true);
    }

    std::vector<BallController*> views;
    std::shared_ptr<TableModel> model;
    std::shared_ptr<InputEnabledModel> input;
};

// The snooker colours 1 to 6 carry the nomination view, its tap collider with its own handler.
class NominationTest : public BallSelectionTest {
protected:
    // Plain pointers into one view object. They are no longer usable once that view has gone back
    // to its pool.
    struct Overlay {
        SelectBallController* controller;
        engine::SpriteRenderer* sprite;
        engine::WorldText* text;
        engine::CircleCollider2D* tap;
    };

    void AddOverlays() {
        for (int id = 1; id <= 6; ++id) {
            auto& object = Create("SelectBallView", &views[id]->Object());
            auto& sprite = object.AddComponent<engine::SpriteRenderer>();
            auto& text = object.AddComponent<engine::WorldText>();
            auto& tap = object.AddComponent<engine::CircleCollider2D>();
            tap.SetRadius(0.3f);
            auto& handler = Add<InputController>(object);
            // The handler needs its collider before StartAfterPool, and the answer component below
            // needs the handler.
            handler.myCollider = engine::Ref<engine::Collider2D>(tap);
            handler.StartAfterPool();
            auto& answer = Add<SendAnswerOnClick>(object);
            answer.inputController = engine::Ref<InputController>(handler);
            auto& controller = Add<SelectBallController>(object);
            controller.spriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
            controller.textMesh = engine::Ref<engine::WorldText>(text);
            controller.collider = engine::Ref<engine::Collider2D>(tap);
            // Started last, when the sprite, the text and the tap collider are all in place for it
            // to switch on or off.
            controller.StartAfterPool();
            overlays[id] = {&controller, &sprite, &text, &tap};
        }
        // Half a second lets the opening fade finish, so the first check sees settled colours.
        Frame({}, 0.5);
    }
    // Besides collecting the shown ids, this checks that the sprite's alpha is exactly 1 or 0.
    // Call it only after enough frame time for a fade to end.
    std::set<int> Offered() const {
        std::set<int> out;
        for (const auto& [id, o] : overlays) {
            // Shown means lit and tappable together.
            EXPECT_EQ(o.controller->IsShown(), o.tap->Enabled()) << id;
            EXPECT_FLOAT_EQ(o.sprite->GetColor().a, o.controller->IsShown() ? 1.0f : 0.0f) << id;
            if (o.controller->IsShown()) {
                out.insert(id);
            }
        }
        return out;
    }

    std::map<int, Overlay> overlays;
};

TEST_F(NominationTest, NominableColoursLightUpWithTheirNumbers) {
    // Bit n stands for ball id n, so this mask allows balls 2 and 5.
    model->BallsThatCanBeNominated = (1 << 2) | (1 << 5);
    // A target other than 0 means no question is open, so nothing is offered even though the mask
    // is already filled.
    model->TargetedBall.SetValue(3);
    AddOverlays();
    EXPECT_TRUE(Offered().empty());
    // The server asks.
    model->TargetedBall.SetValue(0);
    Frame({}, 0.15);
    // In mid-fade the alpha need only lie between 0.2 and 0.8. After the next 0.2 seconds it must
    // have arrived at 1.
    EXPECT_NEAR(overlays[2].sprite->GetColor().a, 0.5f, 0.3f);
    Frame({}, 0.2);
    EXPECT_EQ(Offered(), (std::set<int>{2, 5}));
    // The label is the ball id plus one: ball 2 reads 3 and ball 5 reads 6.
    EXPECT_EQ(overlays[2].text->Text(), "3");
    EXPECT_EQ(overlays[5].text->Text(), "6");
    EXPECT_FLOAT_EQ(overlays[2].text->GetColor().a, 1.0f);
    // Ball 3 is missing from the mask, so its number stays invisible along with its sprite.
    EXPECT_FLOAT_EQ(overlays[3].text->GetColor().a, 0.0f);
}

TEST_F(NominationTest, OffersFollowTheQuestionTheTurnAndTheInput) {
    // The mask allows 1, 4 and 6. LowerBall is 4, which leaves 1 and 6 on offer.
    model->BallsThatCanBeNominated = (1 << 1) | (1 << 4) | (1 << 6);
    model->FreeBall = true;
    model->LowerBall = 4;
    AddOverlays();
    // Free ball: no numbers; the lower ball is never offered.
    EXPECT_EQ(Offered(), (std::set<int>{1, 6}));
    EXPECT_FLOAT_EQ(overlays[1].text->GetColor().a, 0.0f);
    input->SetIsEnabled(false);
    Frame({}, 0.5);
    EXPECT_TRUE(Offered().empty());
    input->SetIsEnabled(true);
    Frame({}, 0.5);
    EXPECT_EQ(Offered(), (std::set<int>{1, 6}));
    // Answered: the question closes with the next input change.
    model->TargetedBall.SetValue(6);
    Frame({}, 0.5);
    EXPECT_TRUE(Offered().empty());
    // Not the player's turn.
    model->TargetedBall.SetValue(0);
    model->PlayerTurnID.SetValue(5);
    // Input is already on, so it is turned off and on again to produce a change. The offers are
    // then worked out anew with player 5 to move.
    input->SetIsEnabled(false);
    input->SetIsEnabled(true);
    Frame({}, 0.5);
    EXPECT_TRUE(Offered().empty());
}

TEST_F(NominationTest, ATapOnAnOfferNominatesItsBall) {
    model->BallsThatCanBeNominated = 1 << 3;
    AddOverlays();
    std::vector<int> nominated;
    listeners += Get<AfterBallNominationSignal>()->AddListener(
        [&nominated](int id) { nominated.push_back(id); });
    const engine::Vector3 at = views[3]->Object().Position();
    // Press and lift go in separate frames, as a real tap would, and the answer is expected after
    // the lift.
    Frame({Press(at.x, at.y)});
    Frame({Lift(at.x, at.y)});
    EXPECT_THAT(nominated, ElementsAre(3));
    // Released away from the ball: no answer.
    Frame({Press(at.x, at.y)});
    // One unit to the side is well outside the tap radius of 0.3, so the list still holds only the
    // first answer.
    Frame({Lift(at.x + 1, at.y)});
    EXPECT_THAT(nominated, ElementsAre(3));
    // The ball goes back to its pool: the view goes with it.
    overlays[3].controller->OnReturnToPool();
    // The view is looked for only after a frame has passed since its return to the pool.
    Frame();
    EXPECT_EQ(views[3]->Object().FindChild("SelectBallView"), nullptr);
}

class EightBallMarksTest : public BallSelectionTest {
protected:
    void AddMarks() {
        for (int id = 1; id < 16; ++id) {
            // The black ball belongs to neither group and gets no mark, which leaves fourteen
            // marks in all.
            if (id == 8) {
                continue;
            }
            auto& object = Create("EightBallSelectBallView", &views[id]->Object());
            auto& controller = Add<EightBallSelectBallController>(object);
            // The sprite must be assigned before StartAfterPool, which brings the mark into its
            // first state.
            controller.SpriteRenderer =
                engine::Ref<engine::SpriteRenderer>(object.AddComponent<engine::SpriteRenderer>());
            controller.StartAfterPool();
            marks[id] = &controller;
        }
    }
    // Reads the logical state and not the colour, so it can be called without waiting for a fade.
    std::set<int> Marked() const {
        std::set<int> out;
        for (const auto& [id, m] : marks) {
            if (m->IsMarked()) {
                out.insert(id);
            }
        }
        return out;
    }
    std::map<int, EightBallSelectBallController*> marks;
};

TEST_F(EightBallMarksTest, TheOwnGroupIsMarkedOnTheOwnTurn) {
    // Balls 3 and 12 go before the marks start. That is why 3 is missing from the full set and 12
    // from the half set in the cases below.
    root.physics->At(3).eliminated = true;
    root.physics->At(12).eliminated = true;
    AddMarks();
    struct Case {
        EBallType group;
        bool myTurn;
        std::set<int> marked;
    };
    // A mark needs both a group of its own and the player's turn. The same group with the opponent
    // to move must leave the table unmarked.
    const Case cases[] = {
        {EBallType::BALL_TYPE_UNKNOWN, true, {}},
        {EBallType::BALL_TYPE_FULL, true, {1, 2, 4, 5, 6, 7}},
        {EBallType::BALL_TYPE_HALF, true, {9, 10, 11, 13, 14, 15}},
        {EBallType::BALL_TYPE_HALF, false, {}},
        {EBallType::BALL_TYPE_FULL, false, {}},
        {EBallType::BALL_TYPE_BLACK, true, {}},
    };
    for (const Case& c : cases) {
        model->PlayerTurnID.SetValue(c.myTurn ? support::TableRoot::kLocalPlayerId : 5);
        // No frame runs between this change and the check: turn and group changes take effect at
        // once, unlike input changes.
        model->SetPlayerBalls(c.group);
        EXPECT_EQ(Marked(), c.marked) << static_cast<int>(c.group) << c.myTurn;
    }
}

TEST_F(EightBallMarksTest, InputChangesAreLookedAtOnTheNextFrame) {
    model->SetPlayerBalls(EBallType::BALL_TYPE_FULL);
    AddMarks();
    EXPECT_EQ(Marked().size(), 7u);
    input->SetIsEnabled(false);
    // Still seven marks, because the input change waits for the next frame. Balls 1 to 7 make up
    // the full group here.
    EXPECT_EQ(Marked().size(), 7u);
    Frame();
    EXPECT_TRUE(Marked().empty());
    input->SetIsEnabled(true);
    Frame();
    EXPECT_EQ(Marked().size(), 7u);
    // Gives the fade-in time to finish, so the alpha can be compared with exactly 1.
    Frame({}, 0.4);
    EXPECT_FLOAT_EQ(marks[1]->SpriteRenderer->GetColor().a, 1.0f);
    // Back to the pool before the next frame: nothing runs on the gone view.
    input->SetIsEnabled(false);
    // The input change above is still waiting when this view leaves, so the following frame must
    // cope with a controller that has gone.
    marks[1]->OnReturnToPool();
    Frame();
    EXPECT_EQ(views[1]->Object().FindChild("EightBallSelectBallView"), nullptr);
}

// The lesson wants ball 2.
struct WantedBall : IGhostBallWrong {
    // Tests change this between frames to move the highlight without making a new rule object.
    int wanted = 2;
    bool IsMoveValid(int ballId) override { return ballId == wanted; }
};

class PulseTest : public BallSelectionTest {
protected:
    // The same object is bound in the injector, so a change made here is what the pulse
    // controllers see.
    std::shared_ptr<WantedBall> rules = std::make_shared<WantedBall>();

    PulseTest() {
        if (injector->HasBinding<IGhostBallWrong>()) {
            injector->Unbind<IGhostBallWrong>();
        }
        injector->BindValue<IGhostBallWrong>(rules, inject::Scope::Local);
        root.engine.Templates().Register(PulsingBallHighlightController::kWavePath,
                                         [](SceneObject& o) {
                                             o.AddComponent<engine::SpriteRenderer>();
                                             o.AddComponent<common::HierarchyTinter>();
                                             auto& wave = o.AddComponent<RadialWave>();
                                             // A wave lives for 0.5 seconds and fades during the
                                             // last 0.25. It is therefore gone before the next one
                                             // is due a second later.
                                             wave.time = 0.5f;
                                             wave.timeToFadeOut = 0.25f;
                                         });
    }
    PulsingBallHighlightController& Pulse(int id) {
        auto& object = Create("PulsingBallHighlight", &views[id]->Object());
        auto& pulse = Add<PulsingBallHighlightController>(object);
        // The pulse needs both the view, for its position, and the physics ball, for the id it
        // puts to the rule.
        pulse.SetBall(views[id]->Object(), physics->Balls[static_cast<size_t>(id)]);
        return pulse;
    }
    int Waves() const {
        return static_cast<int>(container->GetComponentsInChildren<RadialWave>(true).size());
    }
    // Waves made during the next seconds, second by second.
    std::vector<int> WavesPerSecond(int seconds) {
        // Counts rises in the number of waves over ten frames of 0.1 seconds. A drop is ignored,
        // so 1, 0, 1 counts as one new wave. This works because an old wave ends well before the
        // next begins, and the two cannot cancel out within a frame.
        std::vector<int> out;
        int made = 0;
        for (int s = 0; s < seconds; ++s) {
            int before = made;
            for (int f = 0; f < 10; ++f) {
                const int was = Waves();
                Frame({}, 0.1);
                made += std::max(0, Waves() - was);
            }
            out.push_back(made - before);
        }
        return out;
    }
};

TEST_F(PulseTest, AWaveASecondForTheWantedBallWhileTheBallsRest) {
    Pulse(2);
    // Ball 3 gets a pulse too but is not the wanted ball, so a single wave is expected from the
    // pair.
    Pulse(3);
    Frame();
    ASSERT_EQ(Waves(), 1);
    RadialWave* wave = container->GetComponentInChildren<RadialWave>(true);
    EXPECT_FLOAT_EQ(wave->endScale, 0.3f);
    const engine::Vector3 ball = views[2]->Object().LocalPosition();
    EXPECT_FLOAT_EQ(wave->Object().LocalPosition().x, ball.x);
    // The wave takes its x from the ball but has a fixed depth of its own.
    EXPECT_FLOAT_EQ(wave->Object().LocalPosition().z, -1.0f);
    EXPECT_EQ(WavesPerSecond(3), (std::vector<int>{1, 1, 1}));
    // Moving balls silence the pulse until the stop signal, after which it returns to one wave a
    // second.
    Get<SimulationStartSignal>()->Dispatch();
    EXPECT_EQ(WavesPerSecond(2), (std::vector<int>{0, 0}));
    Get<SimulationStopSignal>()->Dispatch();
    EXPECT_EQ(WavesPerSecond(2), (std::vector<int>{1, 1}));
    // Ball 5 has no pulse component, and balls 2 and 3 are no longer wanted, so no waves appear at
    // all.
    rules->wanted = 5;
    EXPECT_EQ(WavesPerSecond(2), (std::vector<int>{0, 0}));
}

TEST_F(PulseTest, NoPulseOutlivesItsComponent) {
    auto& pulse = Pulse(2);
    Frame();
    root.engine.GetScene().DestroyImmediate(pulse.Object());
    // 0.6 seconds outlasts the wave that was already running, so any wave counted afterwards would
    // have come from the destroyed pulse.
    Frame({}, 0.6);
    EXPECT_EQ(WavesPerSecond(3), (std::vector<int>{0, 0, 0}));
}

TEST_F(PulseTest, TheWaveGrowsFadesAndGoes) {
    const auto* wavePath = root.engine.Templates().Find(PulsingBallHighlightController::kWavePath);
    // Instantiated directly, without a pulse controller, so that the wave's own timing is tested
    // alone.
    SceneObject& object = root.engine.GetScene().Instantiate(*wavePath, container);
    object.GetComponent<RadialWave>()->endScale = 2.0f;
    auto* tinter = object.GetComponent<common::HierarchyTinter>();
    // A frame of zero length lets the wave begin without using up any of its time.
    Frame({}, 0.0);
    Frame({}, 0.2);
    // After 0.2 of 0.5 seconds the scale has passed 1 on its way to 2, and the tint is still full
    // because fading begins at 0.25.
    EXPECT_GT(object.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(tinter->RawTint().a, 1.0f);
    Frame({}, 0.175);
    // 0.125 s into the quarter-second fade.
    EXPECT_NEAR(tinter->RawTint().a, 0.5f, 0.3f);
    EXPECT_LT(tinter->RawTint().a, 1.0f);
    // The time now adds up to 0.575 seconds, past the wave's end at 0.5. One more frame leaves
    // room for its removal.
    Frame({}, 0.2);
    Frame();
    EXPECT_EQ(container->GetComponentInChildren<RadialWave>(true), nullptr);
}

TEST(MultiplayerOnlySelectorTest, ClearsItsSpawnerOnlyOnThePracticeTable) {
    using T = core::AppTransitions;
    engine::Engine engine;
    const auto& piece = engine.Templates().Register("Test/Piece", [](SceneObject&) {});
    // The transitions to run from a fresh state machine, and whether the spawner should still hold
    // its template afterwards.
    struct Case {
        std::vector<T> path;
        bool kept;
    };
    const Case cases[] = {
        {{T::GO_TO_LOBBY, T::SELECT_GAME, T::BEGIN_TRAINING}, false},
        {{T::START_TUTORIAL}, true},
        {{T::GO_TO_LOBBY, T::CONNECT_TO_TABLE}, true},
    };
    for (const Case& c : cases) {
        auto& object = engine.GetScene().CreateObject("Spawner");
        auto& spawner = object.AddComponent<common::TemplateSpawner>();
        spawner.SetTemplateToInstantiate(&piece);
        auto& selector = object.AddComponent<MultiplayerOnlySelector>();
        // A new model for each case makes its path start from the initial state. It is assigned
        // directly, so this test needs no injector.
        selector.AppStateModel = std::make_shared<core::AppStateModel>();
        for (T t : c.path) {
            selector.AppStateModel->FSM().ChangeState(t);
        }
        selector.Apply();
        // Only training clears the template. The tutorial and an online table both keep it.
        EXPECT_EQ(spawner.TemplateToInstantiate() != nullptr, c.kept);
    }
}

}  // namespace
}  // namespace baize::table
