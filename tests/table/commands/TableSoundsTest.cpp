/*
 * Checks which sounds a table plays, and how loud and how far left or right, by reading the list
 * that a recording player keeps. Signals and scripted ball contacts go in; names, volumes and pans
 * come out. Two separate times matter: Frame moves the physics clock and makes a step, while Wait
 * moves the engine's time, which the repeat guard goes by. Tests that play several sounds in a row
 * therefore put a Wait between them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/HeadlessDriver.h"
#include "table/TableTestSupport.h"
#include "table/models/CueModel.h"
#include "table/models/PowerUpModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using core::RealGameTypes;

// A practice table of three balls whose sounds go to the recording player.
class TableSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.physics->SetBallCount(3);
        view = &root.OpenTable(RealGameTypes::Billiard8);
        physics = Get<PhysicsEngine>();
        // This clock counts milliseconds and moves only when Frame adds to it.
        physics->SetClock([this] { return now; });
        physics->InitializeTable();
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return support::TableRoot::TableInjector(*view).Get<T>();
    }

    // One frame of `milliseconds` of real time, stepped as the table steps it.
    void Frame(double milliseconds) {
        now += milliseconds;
        physics->SimulateStep(-1);
    }
    // Real time for the sound system's repeat guard.
    void Wait(double seconds) {
        // Scripts a single engine frame of the given length and leaves the physics clock where it
        // is.
        driver.Script({seconds});
        driver.RunFrame();
    }

    // The names in the order in which they were played, from the start of the test.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& played : root.PlayedSounds()) {
            names.push_back(played.name);
        }
        return names;
    }

    support::TableRoot root;
    // Built on the root's engine, so it must be declared after the root.
    engine::HeadlessDriver driver{root.engine};
    TableContextView* view = nullptr;
    std::shared_ptr<PhysicsEngine> physics;
    double now = 0.0;
};

TEST_F(TableSoundsTest, StrikeSoundsAsStrongAsTheShotThoughTheForceIsZeroedRightAfter) {
    auto cue = Get<CueModel>();
    cue->Force.SetValue(0.3);
    root.physics->At(0).x = 0.15;
    // The ticking is itself a recorded sound and takes index 0, which is why the strike is found
    // at index 1 below.
    root.sounds->PlayLowTimeSound();
    ASSERT_NE(root.sounds->LowTimeAudioSource(), nullptr);
    Get<AfterShootSignal>()->Dispatch();

    const auto played = root.PlayedSounds();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].name, "cue_hits_ball");
    // The volume is three times the force, 3 x 0.3 = 0.9. It can only be right if the force is
    // read before the same signal sets it to zero.
    EXPECT_NEAR(played[1].volume, 3.0f * 0.3f, 1e-6);
    EXPECT_NEAR(played[1].pan, 0.1f, 1e-6);  // x / 1.5
    EXPECT_EQ(cue->Force.Value(), 0.0);
    EXPECT_EQ(root.sounds->LowTimeAudioSource(), nullptr) << "the turn timer stops ticking";
}

// A kind of contact with the sound and the volume it should give.
struct ContactCase {
    CollisionTypes kind;
    std::string sound;
    float volume;  // for an impulse of 0.2
};

TEST_F(TableSoundsTest, EachContactPlaysItsOwnSoundOnly) {
    const ContactCase cases[] = {
        {CollisionTypes::Ball, "ball_hits_ball", 0.2f},
        {CollisionTypes::Band, "ball_hits_ramp", 0.2f},
        {CollisionTypes::Pocket, "ball_sunk", 0.6f},  // 3 x impulse, within 0.1..1
    };
    physics->StartSimulation();
    for (const auto& c : cases) {
        auto& ball = root.physics->At(2);
        ball.impulse = 0.2;
        ball.x = -0.3;
        // The scripted library reports a contact by raising a counter, or by setting the hole
        // flag, after a step; the physics engine has to notice the difference.
        root.physics->afterStep = [&](int) {
            switch (c.kind) {
            case CollisionTypes::Ball:
                ++ball.hitBallCount;
                break;
            case CollisionTypes::Band:
                ++ball.hitBandCount;
                break;
            case CollisionTypes::Pocket:
                ball.inHoleArea = true;
                break;
            }
            // Removes itself after the first call, so a frame of several steps still makes one
            // contact.
            root.physics->afterStep = nullptr;
        };
        // The recording keeps growing over the rounds, so each round looks only at what it added.
        const size_t before = root.PlayedSounds().size();
        Frame(2.0);
        const auto played = root.PlayedSounds();
        ASSERT_EQ(played.size(), before + 1) << c.sound;
        EXPECT_EQ(played.back().name, c.sound);
        EXPECT_NEAR(played.back().volume, c.volume, 1e-6) << c.sound;
        // The pan is x / 1.5 here too: -0.3 / 1.5 = -0.2.
        EXPECT_NEAR(played.back().pan, -0.2f, 1e-6) << c.sound;
        // Lets the repeat guard's interval pass before the next contact.
        Wait(0.06);
    }
}

TEST_F(TableSoundsTest, TwoBallEventsOfAFrameAreTwoRequestsThatTheRepeatGuardThins) {
    int events = 0;
    auto heard = Get<BallColidedSignal>()->AddListener([&](BallCollisionSignalData) { ++events; });
    physics->StartSimulation();
    // This hook stays in place, so each step brings one contact for ball 1 and one for ball 2. A
    // frame of 1 ms makes one step and thus two events.
    root.physics->afterStep = [this](int) {
        ++root.physics->At(1).hitBallCount;
        ++root.physics->At(2).hitBallCount;
    };
    Frame(1.0);
    EXPECT_EQ(events, 2);
    // Both events ask for the same sound at the same moment, and the guard lets one through.
    EXPECT_EQ(Names(), (std::vector<std::string>{"ball_hits_ball"}));
    Wait(0.06);
    Frame(1.0);
    // After the wait, two more requests again add one sound, making two in all.
    EXPECT_EQ(Names(), (std::vector<std::string>{"ball_hits_ball", "ball_hits_ball"}));
}

TEST_F(TableSoundsTest, EveryPowerUpChoicePlaysTheActivationAndTheTableStartItsSound) {
    auto powerUps = Get<PowerUpModel>();
    powerUps->LaserSightActive.SetValue(true);  // already on: still played
    Get<LaserSightSelected>()->Dispatch();
    Wait(0.06);
    Get<PowerShotSelected>()->Dispatch();
    Wait(0.06);
    Get<MegaSpinSelected>()->Dispatch();
    Wait(0.06);
    Get<TableStartSignal>()->Dispatch();
    EXPECT_EQ(Names(), (std::vector<std::string>{"power_activate", "power_activate",
                                                 "power_activate", "game_start"}));
    for (const auto& played : root.PlayedSounds()) {
        // These sounds have no ball behind them, so they play at full volume and in the centre.
        EXPECT_EQ(played.volume, 1.0f);
        EXPECT_EQ(played.pan, 0.0f);
    }
}

TEST_F(TableSoundsTest, NothingPlaysAfterTheTableEnds) {
    // The signals and the ball are fetched while the table exists, because Get goes through the
    // view. The shared pointers keep them usable after the table is destroyed.
    auto afterShoot = Get<AfterShootSignal>();
    auto laser = Get<LaserSightSelected>();
    auto start = Get<TableStartSignal>();
    auto contacts = Get<BallColidedSignal>();
    auto ball = physics->Balls[1];
    root.engine.GetScene().DestroyImmediate(view->Object());

    // Dispatching must neither play a sound nor reach anything that went with the table.
    afterShoot->Dispatch();
    laser->Dispatch();
    start->Dispatch();
    contacts->Dispatch(BallCollisionSignalData{ball, CollisionTypes::Ball});
    EXPECT_TRUE(root.PlayedSounds().empty());
}

}  // namespace
}  // namespace baize::table
