/*
 * Runs one client against a separate server process and checks both directions of ball in hand:
 * the client's drag goes out as position reports, and the peer's placement comes back and moves
 * the cue ball on screen. Pointer events enter through the window, pass the drag area and the drag
 * controller, and end in the physics ball and the stream. Fouls hand the turn over, so the test
 * has to send its ball logic in step with the room's moves 0, 1 and 2.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/physics2d/QueryWorld.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Screen.h"
#include "support/PeerProcess.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/drag/DragArea.h"
#include "table/hand/BallInHandContent.h"
#include "table/hand/DragBallsController.h"
#include "table/match/MatchFixture.h"
#include "table/match/OnlineWindowTest.h"
#include "table/match/UpdateWhiteBallController.h"
#include "table/models/DragModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using baize::testing::PeerProcess;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// One client against the seat the reference server plays itself, the cue ball in hand dragged
// through the real pointer, drag and stream.
class BallInHandOnlineTest : public testing::OnlineWindowTest {
protected:
    BallInHandOnlineTest() : OnlineWindowTest(kWidth, kHeight) {}

    // Builds the table in dependency order: the server first, then the drag area and controllers,
    // then the connection, and the cue-ball view last.
    void Open() {
        // The peer holds seat 1 and seat 1 begins, so the room makes move 0 and the client, in
        // seat 0, has to wait for a foul to get the ball.
        peer = std::make_unique<PeerProcess>(
            R"({"rooms":{"T1":{"game":"pool8","seats":[77,88],"first":1,"move_cap":6,)"
            R"("peer_seat":1,"logic_wait":2}},"issued":{"77":"s77"}})");
        a = std::make_unique<testing::OnlineTable>(false, 77);
        a->OpenTable(core::RealGameTypes::Billiard8, core::GameTypes::Billiard8);
        auto& table = a->view->Object();
        auto& scene = a->root.engine.GetScene();
        AddMainCamera();
        auto& areaObject = scene.CreateObject("DragArea", &table);
        areaObject.AddComponent<engine::BoxCollider2D>().SetSize({6, 4});
        auto& pivot = scene.CreateObject("Pivot", &areaObject);
        auto& area = areaObject.AddComponent<DragArea>();
        area.offsetPivot = engine::Ref<engine::SceneObject>(pivot);
        auto drag = a->Get<DragModel>();
        // Both areas point to the same 6 by 4 box, so dragging is not confined to a smaller base
        // area.
        drag->BaseDragArea = engine::Ref<IDragArea>(area);
        drag->DragArea = engine::Ref<IDragArea>(area);
        BallInHandContent::AddDragController(table);
        scene.CreateObject("CueBallStream", &table).AddComponent<UpdateWhiteBallController>();
        a->service->Connect("127.0.0.1", peer->PortList(), false, 77, "T1", "s77", 1);
        // The physics balls are looked up just below, so the table waits here until the physics
        // has been set up.
        ASSERT_TRUE(Pump([&] { return a->service->IsPhysicsInitialized(); }));
        // The cue-ball view as the spawner makes it.
        auto& ball = scene.CreateObject("White", &table);
        ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
        BallInHandContent::AddBallPointer(ball);
        cue = &ball.AddComponent<BallController>();
        cue->SetModel(a->Get<PhysicsEngine>()->Balls.at(0));
        a->Get<BallsCollection>(BallsCollection::kName)->AddBall(*cue);
        // Injected on its first frame, then started as its pool would.
        Frame();
        cue->StartAfterPool();
    }

    engine::InputEvent Mouse(engine::InputEventType type, float x, float y) const {
        const engine::Vector3 s = camera->WorldToScreenPoint({x, y, 0});
        engine::InputEvent e;
        e.type = type;
        // Screen points from the camera count y upwards and pointer events count it downwards, so
        // y is taken from the window height.
        e.position = {s.x, static_cast<float>(kHeight) - s.y};
        e.button = type == engine::InputEventType::PointerMove ? 0 : 1;
        return e;
    }
    // The server runs in real time, so each frame also sleeps 2 ms to give it a chance to answer.
    // The limit of 4000 frames means at least 8 s before giving up. If the condition already
    // holds, no frame is run.
    bool Pump(const std::function<bool()>& pred) {
        for (int i = 0; i < 4000 && !pred(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    }
    // The ball logic of a shot that hits nothing: a foul, the ball in hand to the other side.
    void Foul(int move) {
        // The move id has to be that of the shot being judged: 0 for the room's opening shot, 1
        // for the client's.
        a->service->SendBallLogic(R"({"first_hit":-1,"potted":[],"cue_ball_potted":0,)"
                                  R"("game_move_id":)" +
                                  std::to_string(move) + "}");
    }
    // Counts what the server passed on from seat 0, so a report is seen here once it has made the
    // trip through the room.
    size_t Relayed() const { return peer->LinesStartingWith("RELAY T1 0 ball_position").size(); }

    BallController* cue = nullptr;
};

TEST_F(BallInHandOnlineTest, TheDragIsStreamedAndThePeersPlacementArrives) {
    Open();
    std::vector<int> placed;
    // The connection is kept in a variable for the length of the test so that the listener stays
    // attached.
    auto placement = a->Get<PositionBallSignal>()->AddListener(
        [&placed](int id, engine::Vector2, const std::string&) { placed.push_back(id); });
    // Writes each raw position into the physics ball it names, which lets the test read back where
    // the drag left ball 0.
    a->root.physics->onRawPosition = [this](std::string_view raw) {
        const auto at = nlohmann::json::parse(raw);
        auto& ball = a->root.physics->At(at.at("ball_id").get<int>());
        ball.x = at.at("x").get<double>();
        ball.y = at.at("y").get<double>();
    };
    // The room's opening shot fouls: the ball in hand comes to this client.
    ASSERT_TRUE(Pump([&] { return peer->HasLine("PEER_SHOT T1 0 1"); }));
    Foul(0);
    auto drag = a->Get<DragModel>();
    // Having the turn is not enough: the drag must also have been allowed before the pointer goes
    // down.
    ASSERT_TRUE(Pump([&] { return a->table->IsMyTurn() && drag->CanDrag.Value(); }));
    EXPECT_FALSE(peer->HasLine("PEER_PLACE"));
    // Held for 1.1 s at 0.02 s a frame: a report at 0.34, 0.68 and 1.02 s, and one at the drop.
    Frame({Mouse(engine::InputEventType::PointerDown, 0, 0)});
    ASSERT_TRUE(drag->IsBallBeingDragged.Value());
    for (int i = 1; i <= 55; ++i) {
        Frame({Mouse(engine::InputEventType::PointerMove, -0.02f * static_cast<float>(i), 0.5f)});
    }
    // The pointer is released where the last move left it, -0.02 * 55 = -1.1, so the drop adds a
    // report but no new place.
    Frame({Mouse(engine::InputEventType::PointerUp, -1.1f, 0.5f)});
    ASSERT_TRUE(Pump([&] { return Relayed() >= 4; }));
    // Twenty frames of 0.02 s make 0.4 s, longer than the 0.34 s between reports, so a report
    // still running after the drop would appear as a fifth.
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(Relayed(), 4u);
    EXPECT_NEAR(a->root.physics->At(0).x, -1.1, 1e-4);
    // The client's shot fouls too: the room places its cue ball before its own shot.
    a->service->SendShoot(R"({"hit":1,"game_move_id":1})");
    // Judges move 1, which makes move 2 the peer's with the ball in hand.
    Foul(1);
    ASSERT_TRUE(Pump([&] { return peer->HasLine("PEER_SHOT T1 2 1"); }));
    ASSERT_EQ(peer->LinesStartingWith("PEER_PLACE T1 2").size(), 1u);
    // The server's line says the placement was sent. The signal shows that it has arrived, and the
    // glide is measured from that point.
    ASSERT_TRUE(Pump([&] { return !placed.empty(); }));
    EXPECT_EQ(placed, std::vector<int>{0});
    // The cue ball glides to the peer's spot in 0.4 s.
    const auto spot = peer->LinesStartingWith("PEER_PLACE T1 2").front();
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_EQ(std::sscanf(spot.c_str(), "PEER_PLACE T1 2 %f %f", &x, &y), 2) << spot;
    const engine::Vector3 from = cue->Object().LocalPosition();
    // Halfway through the glide the ball must have left its start and not yet reached its goal,
    // which rules out a jump.
    for (int i = 0; i < 10; ++i) {
        a->Frame();  // 0.2 s
    }
    const engine::Vector3 half = cue->Object().LocalPosition();
    EXPECT_GT(std::hypot(half.x - from.x, half.y - from.y), 0.01f);
    // The view's y runs opposite to the reported y, so the goal is (x, -y) and the distance in y
    // is half.y + y.
    EXPECT_GT(std::hypot(half.x - x, half.y + y), 0.01f);
    // Eleven more frames bring the total to 0.42 s, just past the 0.4 s of the glide.
    for (int i = 0; i < 11; ++i) {
        a->Frame();
    }
    EXPECT_NEAR(cue->Object().LocalPosition().x, x, 1e-3);
    EXPECT_NEAR(cue->Object().LocalPosition().y, -y, 1e-3);
}

}  // namespace
}  // namespace baize::table
