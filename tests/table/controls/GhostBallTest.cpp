/*
 * Drives the aiming aids on a small hand-built table and checks where the ghost ball stands, how
 * long the aim lines are and where they point, and which sprites show. The fixture sets up the
 * area, cushions, cue ball, cue and ghost; a test adds the lines, assists or ruler it needs, turns
 * the cue with Aim and reads the result after that one frame. The switches, such as laser sight or
 * aim assist, sit in shared models, so one change reaches several aids. New components get a frame
 * to start before StartAfterPool is called by hand.
 */
#include <cmath>

#include "ControlsFixture.h"
#include "core/models/TableConnectionModel.h"
#include "engine/world/SpriteRenderer.h"
#include "table/aiming/AimingController.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/balls/WhiteBallController.h"
#include "table/cloth/TableDecorations.h"
#include "table/ghost/AimAsistLines.h"
#include "table/ghost/AimAssistControllers.h"
#include "table/ghost/GhostBallController.h"
#include "table/ghost/GhostBallView.h"
#include "table/ghost/RullerView.h"
#include "table/models/AimAssistModel.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/rules/IGhostBallWrong.h"
#include "table/scene/Scale3Component.h"

namespace baize::table::controls {
namespace {

constexpr float kRadius = 0.25f;

// Forbids one ball as the first contact.
class ForbidBall : public IGhostBallWrong {
public:
    // -1 matches no ball the tests create, so each move is valid until a test sets an id here.
    int forbidden = -1;
    bool IsMoveValid(int ballId) override { return ballId != forbidden; }
};

// A bar of ends 0.1 wide and a middle 1 wide.
Scale3Component& AddBar(engine::SceneObject& object, engine::Scene& scene) {
    auto piece = [&](const char* name, float width) {
        auto& o = scene.CreateObject(name);
        o.SetParent(&object, false);
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.SetSize({width, 0.1f});
        return engine::Ref<engine::SpriteRenderer>(&r);
    };
    auto& bar = object.AddComponent<Scale3Component>();
    bar.LeftEnd = piece("Left", 0.1f);
    // A middle of width 1 makes its local x scale equal to its length in units, which the ruler
    // test relies on when it reads the scale directly.
    bar.Middle = piece("Middle", 1.0f);
    bar.RightEnd = piece("Right", 0.1f);
    return bar;
}

// An aim area of 12.2 x 6 around the origin, a cushion along each long side of it, the cue
// ball at the origin and a cue pointing along +x; the ruler rests at the cue ball.
class GhostBallTest : public ControlsFixture {
protected:
    // The order matters: the physics engine gets its ball count before Ball writes to a slot, and
    // the aiming controller and the ghost view are bound before later components ask the injector
    // for them. The closing frame settles the ghost at the starting heading, so update counts in
    // the tests begin from a known state.
    GhostBallTest() {
        root.physics->SetBallCount(16);
        auto& areaObject = Create("AimArea");
        // Half the width is 6.1, slightly more than the cushion faces at 6.05. A ghost resting on
        // a cushion has its centre at 5.8 and reaches 6.05, so it still lies inside the area; a
        // narrower area would turn cushion contacts into no contact.
        areaObject.AddComponent<engine::BoxCollider2D>().SetSize({12.2f, 6});
        aim = &Add<AimingController>(areaObject);
        injector->BindValue<AimingController>(*aim);
        Cushion({7.05f, 0}, {2, 8});  // face at x 6.05
        Cushion({-7.05f, 0}, {2, 8});
        Cushion({0, 4}, {16, 2});  // face at y 3
        cueBall = &Ball(0, 0, 0);
        cueBall->Object().AddComponent<WhiteBallController>();

        cueObject = &Create("Cue");
        cueObject->SetLocalEulerAngles({0, 0, 123});  // every test's first aim is a change
        Get<TableModel>()->ActuallCue = engine::Ref<engine::SceneObject>(cueObject);
        auto& ghostObject = Create("GhostBall");
        // The depth has to survive placement: the first test expects z to be still -0.1 after the
        // ghost has moved to a ball.
        ghostObject.SetLocalPosition({0, 0, -0.1f});
        auto& circle = ghostObject.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(kRadius);
        ghost = &Add<GhostBallView>(ghostObject);
        ghost->circleCollider = engine::Ref<engine::CircleCollider2D>(&circle);
        injector->BindValue<GhostBallView>(*ghost);
        Get<InputEnabledModel>()->IsCueNextToBall.SetValue(true);
        rule = std::make_shared<ForbidBall>();
        Frame();
    }

    void Cushion(engine::Vector2 at, engine::Vector2 size, float degrees = 0) {
        auto& o = Create("Cushion");
        o.SetLocalPosition({at.x, at.y, 0});
        o.SetLocalEulerAngles({0, 0, degrees});
        o.AddComponent<engine::BoxCollider2D>().SetSize(size);
        o.AddComponent<BandController>();
        cushions.push_back(&o);
    }
    // Writes the position into the physics slot first and then attaches a view to that slot
    // through its model. No frame is run here, so callers run one before aiming at the new ball.
    // The slots were sized to 16 in the constructor, which bounds the id.
    BallController& Ball(int id, float x, float y) {
        root.physics->At(id).x = x;
        root.physics->At(id).y = -y;  // the view mirrors y
        auto& o = Create(id == 0 ? "White" : "Ball");
        o.AddComponent<engine::CircleCollider2D>().SetRadius(kRadius);
        auto& view = o.AddComponent<BallController>();
        view.InjectWith(*injector);
        view.SetModel(BallModel::GetFromId(id, *Get<PhysicsEngine>()));
        return view;
    }
    // The cue at a point, turned to a heading in degrees; then one frame.
    void Aim(float x, float y, float degrees) {
        cueObject->SetLocalPosition({x, y, 0});
        cueObject->SetLocalEulerAngles({0, 0, degrees});
        Frame();
    }
    // Builds a line object around its own bar. With the default maxLineWidth of 2, a full line
    // measures 2 between its ends and 2.2 in total.
    template <class Line>
    Line& AddLine(const char* name, float maxWidth = 2) {
        auto& o = Create(name);
        auto& bar = AddBar(o, root.engine.GetScene());
        auto& line = Add<Line>(o);
        line.line = engine::Ref<Scale3Component>(&bar);
        line.maxLineWidth = maxWidth;
        return line;
    }
    // Sets the power-up flag before the component starts, gives it one frame to start, and only
    // then calls StartAfterPool. The lineObject must already carry the line, so AddLine comes
    // first.
    template <class Controller>
    Controller& AddAssist(engine::SceneObject& lineObject, bool needsPowerUp) {
        auto& controller = Add<Controller>(lineObject);
        controller.needsPowerUp = needsPowerUp;
        Frame();
        controller.StartAfterPool();
        return controller;
    }
    // Holds only for bars made by AddBar, whose ends are 0.1 each: a total width of 2.2 gives a
    // length of 2.0.
    static float LineLength(const AimAsistLine& line) {
        return line.line->Width() - 0.2f;  // without the two ends
    }
    // World angle in degrees. Comparisons between two headings go through std::remainder, because
    // a plain difference could be off by 360.
    static float Heading(const AimAsistLine& line) { return line.line->Object().EulerAngles().z; }

    AimingController* aim = nullptr;
    BallController* cueBall = nullptr;
    engine::SceneObject* cueObject = nullptr;
    GhostBallView* ghost = nullptr;
    std::shared_ptr<ForbidBall> rule;
    // Kept so that a derived test can move all cushions out of the way.
    std::vector<engine::SceneObject*> cushions;
};

// The ghost is the cue ball at the moment of contact, so its centre lies two radii from the object
// ball: for a ball at x 3 that is 3 - 0.5 = 2.5. The two lines share the motion, so a full hit
// gives everything to the object ball and a thin cut nearly everything to the cue ball.
TEST_F(GhostBallTest, StraightHitAndThinCutSizeTheTwoBallLines) {
    auto& cueLine = AddLine<GhostBallAimAsist>("CueBallLine");
    auto& objectLine = AddLine<HitBallAimAsist>("ObjectBallLine");
    AddAssist<BallAimAssistController>(cueLine.Object(), false);
    AddAssist<BallAimAssistController>(objectLine.Object(), false);
    BallController& one = Ball(1, 3, 0);
    Frame();

    Aim(0, 0, 0);
    ASSERT_EQ(ghost->HitBall(), &one);
    EXPECT_NEAR(ghost->Object().Position().x, 2.5f, 1e-4);
    EXPECT_NEAR(ghost->Object().Position().y, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(ghost->Object().Position().z, -0.1f);
    EXPECT_NEAR(LineLength(objectLine), 2.0f, 1e-3);  // along the line of centres, full length
    EXPECT_NEAR(Heading(objectLine), 0.0f, 1e-2);
    EXPECT_NEAR(LineLength(cueLine), 0.0f, 1e-3);
    // A line of zero length is still shown; hiding is a separate state.
    EXPECT_FALSE(cueLine.IsHide());

    // A thin cut from below: the cue ball's line nearly full, the object ball's nearly none.
    Aim(0, -0.49f, 0);
    ASSERT_EQ(ghost->HitBall(), &one);
    EXPECT_GT(LineLength(cueLine), 1.6f);
    EXPECT_LT(LineLength(objectLine), 0.4f);
    // The cue ball deflects downwards, perpendicular to the line of centres.
    EXPECT_NEAR(std::fabs(std::remainder(Heading(cueLine) - Heading(objectLine), 360.0f)), 90.0f,
                0.5f);
}

// The rebound mirrors the heading at the cushion's normal: 45 degrees against a vertical face
// becomes 135, a turn of 90. Only cushions with a normal along an axis give a contact.
TEST_F(GhostBallTest, CushionAt45DegreesReboundsAt90AndCornersGiveNoContact) {
    auto& bandLine = AddLine<HitBandAimAsist>("BandLine");
    bandLine.angleScale = false;
    AddAssist<BandAimAssistController>(bandLine.Object(), false);
    // The centre stops at x 5.8, so it travels 2.8 in x and as much in y, ending at y 0.3, well
    // away from the corners.
    Aim(3, -2.5f, 45);
    ASSERT_TRUE(ghost->HasHitBand());
    EXPECT_NEAR(ghost->Object().Position().x, 6.05f - kRadius, 1e-4);
    EXPECT_NEAR(std::remainder(Heading(bandLine) - 45.0f, 360.0f), 90.0f, 0.01f);
    EXPECT_NEAR(Heading(bandLine), 135.0f, 0.01f);
    EXPECT_NEAR(LineLength(bandLine), 2.0f, 1e-3);

    // With the length scaled by the angle between cue and rebound, 90 degrees leaves no middle.
    bandLine.angleScale = true;
    // The heading differs slightly from the previous one on purpose: an unchanged cue triggers no
    // update, and the new angleScale would not show in the width. At 44.9 the turn is 90.2
    // degrees, hence the tolerance.
    Aim(3, -2.5f, 44.9f);
    EXPECT_NEAR(LineLength(bandLine), 0.0f, 0.01f);

    // A cushion turned 30 degrees: its normal is on no axis, so no contact at all.
    Cushion({-3, -1.5f}, {1, 1}, 30);
    // Lets the new collider take part before the sweep. It stands between the cue and the left
    // cushion, so the sweep meets it first, and the ghost is hidden rather than passed on to the
    // cushion behind.
    Frame();
    Aim(0, -1.5f, 180);
    EXPECT_TRUE(ghost->IsHidden());
    Frame();
    EXPECT_TRUE(bandLine.IsHide());
}

// A contact counts only if the whole ghost fits in the aim area. With a half width of 5, a ghost
// centred at 5.3 - 0.5 = 4.8 reaches 5.05 and is rejected, though the ball itself was hit.
TEST_F(GhostBallTest, HitsOutsideTheShrunkAreaAndEmptyTableGiveNoContact) {
    aim->Object().GetComponent<engine::BoxCollider2D>()->SetSize({10, 6});
    Ball(1, 5.3f, 0);  // its ghost would stand 0.2 from the area's edge, the cushion's 0.8 out
    Frame();
    Aim(0, 0, 0);
    EXPECT_TRUE(ghost->IsHidden());
    // The ghost stays where the last examined hit put it.
    EXPECT_GT(ghost->Object().Position().x, 5.0f);
    aim->Object().GetComponent<engine::BoxCollider2D>()->SetSize({12.2f, 6});
    // Reaching x -5.8 at this heading takes the centre down to about y -2.1, so the ghost also
    // stays clear of the area's lower edge at -3.
    Aim(0, 0, 200);  // towards the far cushion, inside the area
    EXPECT_TRUE(ghost->HasHitBand());
    Get<TableModel>()->ActuallCue = nullptr;
    int updates = 0;
    auto c = ghost->GhostBallUpdated().Subscribe([&] { ++updates; });
    Frame();
    EXPECT_EQ(updates, 0);  // no cue: nothing recomputed
    // The last contact is kept, not cleared, when the cue goes away.
    EXPECT_TRUE(ghost->HasHitBand());
}

// The sweep runs only when the cue's pose changes. Listeners get one update for the new heading,
// none for five still frames, and one again after a turn of just 0.01 degrees.
TEST_F(GhostBallTest, AStillCueMakesNoSweepAndNoUpdate) {
    int updates = 0;
    auto c = ghost->GhostBallUpdated().Subscribe([&] { ++updates; });
    Aim(0, 0, 10);
    EXPECT_EQ(updates, 1);
    Frames(5);
    EXPECT_EQ(updates, 1);
    Aim(0, 0, 10.01f);
    EXPECT_EQ(updates, 2);
}

// An aid with needsPowerUp shows only while the laser sight is on, and its plain counterpart gives
// way to it. The plain cushion line is the exception and stays active beside the laser one.
TEST_F(GhostBallTest, LaserSightSwapsThePlainAndLaserVariantsButThePlainCushionLineStays) {
    auto sprite = [&](const char* name) {
        return &Create(name).AddComponent<engine::SpriteRenderer>();
    };
    engine::SpriteRenderer* plainSprite = sprite("PlainGhost");
    engine::SpriteRenderer* laserSprite = sprite("LaserGhost");
    auto& plain = Add<GhostBallController>(plainSprite->Object());
    plain.spriteRenderer = engine::Ref<engine::SpriteRenderer>(plainSprite);
    auto& laser = Add<GhostBallController>(laserSprite->Object());
    laser.spriteRenderer = engine::Ref<engine::SpriteRenderer>(laserSprite);
    laser.needsPowerUp = true;
    auto& plainBall = AddLine<HitBallAimAsist>("PlainBall");
    auto& plainBallAssist = AddAssist<BallAimAssistController>(plainBall.Object(), false);
    auto& plainBand = AddLine<HitBandAimAsist>("PlainBand");
    auto& plainBandAssist = AddAssist<BandAimAssistController>(plainBand.Object(), false);
    auto& laserBand = AddLine<HitBandAimAsist>("LaserBand");
    auto& laserBandAssist = AddAssist<BandAimAssistController>(laserBand.Object(), true);
    Ball(1, 3, 0);
    Frame();
    auto powers = Get<PowerUpModel>();

    Aim(0, 0, 0);
    EXPECT_TRUE(plainSprite->Enabled());
    EXPECT_FALSE(laserSprite->Enabled());
    EXPECT_TRUE(plainBallAssist.IsActive());
    powers->LaserSightActive.SetValue(true);
    Frame();
    EXPECT_FALSE(plainSprite->Enabled());
    EXPECT_TRUE(laserSprite->Enabled());
    EXPECT_FALSE(plainBallAssist.IsActive());
    EXPECT_TRUE(plainBall.IsHide());

    // Turning from the ball to a cushion is needed here, since the cushion assists have nothing to
    // show while a ball is the first contact.
    Aim(0, 0, 90);  // the top cushion
    EXPECT_TRUE(plainBandAssist.IsActive());
    EXPECT_TRUE(laserBandAssist.IsActive());
    powers->LaserSightActive.SetValue(false);
    Frame();
    EXPECT_TRUE(plainBandAssist.IsActive());
    EXPECT_FALSE(laserBandAssist.IsActive());
    EXPECT_TRUE(laserBand.IsHide());
    // The cue away from the cue ball hides every aid.
    Get<InputEnabledModel>()->IsCueNextToBall.SetValue(false);
    Frame();
    EXPECT_FALSE(plainSprite->Enabled());
    EXPECT_TRUE(plainBand.IsHide());
}

// The rule decides between two sprites: the normal ghost for a valid first ball, the marker for a
// forbidden one. The object ball's line hides together with the ghost.
TEST_F(GhostBallTest, AForbiddenFirstBallShowsTheMarkerAndNoBallLine) {
    auto& ghostSprite = Create("Ghost").AddComponent<engine::SpriteRenderer>();
    auto& ghostView = Add<GhostBallController>(ghostSprite.Object());
    ghostView.spriteRenderer = engine::Ref<engine::SpriteRenderer>(&ghostSprite);
    auto& markSprite = Create("Wrong").AddComponent<engine::SpriteRenderer>();
    auto& mark = Add<GhostBallWrongController>(markSprite.Object());
    mark.spriteRenderer = engine::Ref<engine::SpriteRenderer>(&markSprite);
    auto& line = AddLine<HitBallAimAsist>("BallLine");
    auto& assist = AddAssist<BallAimAssistController>(line.Object(), false);
    Frame();  // started: the table's own rule injected
    // Each of the three components holds its own reference, so all get the same rule. Setting it
    // before the frame above would be undone when the injection fills these fields.
    ghostView.GhostBallWrongModel = rule;
    mark.GhostBallWrong = rule;
    assist.GhostBallWrongModel = rule;
    rule->forbidden = 1;
    Ball(1, 3, 0);
    Frame();

    Aim(0, 0, 0);
    EXPECT_FALSE(ghostSprite.Enabled());
    EXPECT_TRUE(markSprite.Enabled());
    EXPECT_TRUE(line.IsHide());
    Aim(0, 0, 90);  // a cushion: never the marker
    EXPECT_TRUE(ghostSprite.Enabled());
    EXPECT_FALSE(markSprite.Enabled());
}

// Switching acts at once, without a frame between the call and the checks. The cue stands still
// meanwhile, so nothing recomputes the line and its old position and width must come back exactly.
TEST_F(GhostBallTest, SwitchingTheAssistOffAndOnKeepsTheLastPlacement) {
    auto& line = AddLine<HitBallAimAsist>("BallLine");
    AddAssist<BallAimAssistController>(line.Object(), false);
    Ball(1, 3, 0);
    Frame();
    Aim(0, 0, 0);
    const engine::Vector3 placed = line.Object().Position();
    const float width = line.line->Width();
    auto assist = Get<AimAssistModel>();
    assist->SetAimAssistIsOn(false);
    EXPECT_TRUE(line.IsHide());
    for (auto* r : line.Object().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        EXPECT_FALSE(r->Enabled());
    }
    assist->SetAimAssistIsOn(true);
    EXPECT_FALSE(line.IsHide());
    EXPECT_EQ(line.Object().Position(), placed);
    EXPECT_EQ(line.line->Width(), width);
}

// The ghost copies the cue ball's scale once that ball appears in the collection, and stays at
// scale one until then. Snooker adds a factor of 1.02, so a scale of 0.5 becomes 0.51.
TEST_F(GhostBallTest, TheGhostTakesTheCueBallsSizeAndWaitsForALateCueBall) {
    struct Case {
        core::RealGameTypes game;
        float scale;
    };
    for (const Case& c : {Case{core::RealGameTypes::Billiard8, 0.5f},
                          Case{core::RealGameTypes::Snooker, 0.5f * 1.02f}}) {
        root.connection->GameType = c.game;
        auto collection = std::make_shared<BallsCollection>();
        auto& scalerObject = Create("Ghost");
        auto& scaler = Add<GhostBallScaller>(scalerObject);
        Frame();
        // Replaced after the starting frame, so that injection cannot overwrite it, and before
        // StartAfterPool, which then finds an empty collection and has to wait.
        scaler.BallsCollection = collection;
        scaler.StartAfterPool();
        EXPECT_TRUE(scaler.Waiting());
        Frame();
        EXPECT_EQ(scalerObject.LocalScale(), engine::Vector3::One());
        cueBall->Object().SetLocalScale({0.5f, 0.5f, 0.5f});
        collection->AddBall(*cueBall);
        Frame();
        EXPECT_FALSE(scaler.Waiting());
        EXPECT_FLOAT_EQ(scalerObject.LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(scalerObject.LocalScale().z, c.scale);
        // The cue ball is shared by both rounds, so its scale is put back before the next one.
        cueBall->Object().SetLocalScale(engine::Vector3::One());
    }
}

// Adds a ruler with a single piece to the table. The piece is listed in Rullers before the first
// frame and StartAfterPool, so the view starts with it.
class RulerTest : public GhostBallTest {
protected:
    RulerTest() {
        auto& rulerObject = Create("Ruler");
        auto& a = AddBar(Create("Piece", &rulerObject), root.engine.GetScene());
        ruler = &Add<RullerView>(rulerObject);
        ruler->Rullers = {engine::Ref<Scale3Component>(&a)};
        Frame();
        ruler->StartAfterPool();
        piece = &a;
    }
    RullerView* ruler = nullptr;
    Scale3Component* piece = nullptr;
};

// With a contact the ruler stops 0.85 of a radius before the ghost's centre: 2.5 - 0.2125 =
// 2.2875. It starts at the cue's position.
TEST_F(RulerTest, EndsShortOfTheGhostOrAtTheAreasEdge) {
    Ball(1, 3, 0);
    Frame();
    Aim(0, 0, 0);
    EXPECT_NEAR(piece->Width(), 2.5f - 0.85f * kRadius, 1e-4);
    EXPECT_EQ(ruler->Object().Position(), cueObject->Position());
}

// Without a contact the ruler runs to the area's edge, 12.2 / 2 = 6.1 from the cue at x 0, and
// nothing is taken off for the ghost.
TEST_F(RulerTest, ReachesTheEdgeWithoutContactAndHoldsStillWithAStillCue) {
    // Move every cushion away: nothing but the area along the aim.
    for (engine::SceneObject* c : cushions) {
        c->SetLocalPosition({100, 100, 0});
    }
    Frame();
    Aim(0, 1, 0);
    ASSERT_TRUE(ghost->IsHidden());
    EXPECT_NEAR(piece->Width(), 6.1f, 1e-3);
    // A still cue: no new placement even after the width is changed by hand.
    piece->SetWidth(1);
    Frames(3);
    EXPECT_EQ(piece->Width(), 1.0f);
}

// The first half swaps two ruler objects, whose controllers switch the sprites of their children.
// The second half uses the fixture's own piece to check the bar's arithmetic at its limits.
TEST_F(RulerTest, LaserSwapAndShortLengths) {
    auto& plainObject = Create("PlainRuler");
    auto& plainSprite = Create("Sprite", &plainObject).AddComponent<engine::SpriteRenderer>();
    Add<RullerController>(plainObject);
    auto& laserObject = Create("LaserRuler");
    auto& laserSprite = Create("Sprite", &laserObject).AddComponent<engine::SpriteRenderer>();
    Add<RullerController>(laserObject).needsPowerUp = true;
    Frame();
    EXPECT_TRUE(plainSprite.Enabled());
    EXPECT_FALSE(laserSprite.Enabled());
    Get<PowerUpModel>()->LaserSightActive.SetValue(true);
    Frame();
    EXPECT_FALSE(plainSprite.Enabled());
    EXPECT_TRUE(laserSprite.Enabled());

    // A length below the two ends leaves only the ends.
    piece->SetWidth(0.05f);
    // A total of 0.05 is less than the 0.2 taken by the ends, so the middle is held at zero
    // instead of getting a negative scale, and the right end moves up to where the middle starts.
    EXPECT_EQ(piece->Middle->Object().LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(piece->RightEnd->Object().LocalPosition().x,
                    piece->Middle->Object().LocalPosition().x);
    piece->SetExtensionWidth(-1);
    EXPECT_EQ(piece->Middle->Object().LocalScale().x, 0.0f);
    // SetExtensionWidth sets the middle alone while Width counts the ends too: 2.5 + 0.2 = 2.7.
    piece->SetExtensionWidth(2.5f);
    EXPECT_FLOAT_EQ(piece->Middle->Object().LocalScale().x, 2.5f);
    EXPECT_FLOAT_EQ(piece->Width(), 2.7f);
}

}  // namespace
}  // namespace baize::table::controls
