/*
 * Runs the real game-state service against a peer process to show that its connection lives and
 * ends with the NetUpdater component. The context binds the service, its signals and the status
 * model; the component, once started by a frame, gives the service a launcher and polls it.
 * Scripted frames therefore carry network events into the signals and the model. Destroying the
 * component's object closes the connection and takes the launcher back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/models/LogicConnectionStatusModel.h"
#include "core/net/NetUpdater.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "inject/Context.h"
#include "inject/ContextView.h"
#include "inject/Injector.h"
#include "net/vosk/GamestateService.h"
#include "support/PeerProcess.h"

namespace baize::core {
namespace {

using S = net::SimpleConnectionStatuses;

class View : public engine::Component, public inject::ContextView {
public:
    // The view has no state to copy, so a new instance is a full clone.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<View>(); }
};

class GameContext final : public inject::Context {
public:
    // Start is called from this constructor because a virtual call made inside the base
    // constructor would not reach the MapBindings below.
    explicit GameContext(inject::ContextView* view) : Context(view) { Start(); }

protected:
    void MapBindings() override {
        auto& in = GetInjector();
        in.BindSingleton<net::VoskConnectedSignal>();
        in.BindSingleton<net::VoskDisonnectedSignal>();
        in.BindSingleton<net::VoskReconnectionBeginSignal>();
        in.BindSingleton<net::VoskReconnectionSuccessSignal>();
        in.BindSingleton<net::VoskReconnectionTimeoutSignal>();
        // Binds one singleton under two keys, so the handler used by the component and the service
        // held by the test are the same object.
        in.BindSingleton<inject::Keys<net::IMessageHandler, net::GamestateService>,
                         net::GamestateService>();
        in.BindSingleton<LogicConnectionStatusModel>();
    }
};

// The game-state service against the reference server, polled by the component alone.
struct LiveFixture : ::testing::Test {
    // Declaration order matters: the driver, root object, view and context are each built from
    // members above them.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 0.05};
    engine::SceneObject& root = engine.GetScene().CreateObject("Root");
    View& view = root.AddComponent<View>();
    GameContext context{&view};
    std::shared_ptr<net::GamestateService> service =
        context.GetInjector().Get<net::GamestateService>();
    std::shared_ptr<LogicConnectionStatusModel> model =
        context.GetInjector().Get<LogicConnectionStatusModel>();
    std::vector<std::string> signals;
    // Holds the subscriptions for the length of the test.
    std::vector<engine::Connection> connections;

    void SetUp() override {
        connections.push_back(context.GetInjector().Get<net::VoskConnectedSignal>()->AddListener(
            [this](net::VoskService*, net::ConnectionStatusArgs) { signals.push_back("up"); }));
        connections.push_back(context.GetInjector().Get<net::VoskDisonnectedSignal>()->AddListener(
            [this](net::VoskService*, net::ConnectionStatusArgs) { signals.push_back("down"); }));
    }
    ~LiveFixture() override {
        // The destructor body runs before members are destroyed, so the component can still reach
        // the service and signals while it shuts down.
        engine.GetScene().DestroyAll();
        connections.clear();
    }

    // Scripted frames; the short yield only lets socket completions land.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames) {
        // The condition is tested before each frame and once more after the last, so a result from
        // the final frame still counts. With 100 frames this allows 5 seconds of engine time but
        // sleeps for only about 0.3 seconds or a little more.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            driver.RunFrame();
        }
        return pred();
    }
};

TEST_F(LiveFixture, TheConnectionRunsOnTheComponentAndClosesWithIt) {
    baize::testing::PeerProcess peer("{}");
    auto& object = engine.GetScene().CreateObject("Net");
    object.AddComponent<NetUpdater>();
    EXPECT_THROW(service->Connect("127.0.0.1", peer.PortList(), false, 42, "sid-a", 1),
                 std::logic_error);  // no launcher before the component starts
    // Adding the component does not start it; the first frame does, and that supplies the launcher
    // Connect needs.
    driver.RunFrame();
    ASSERT_NE(service->CorutineLauncher(), nullptr);

    service->Connect("127.0.0.1", peer.PortList(), false, 42, "sid-a", 1);
    ASSERT_TRUE(RunUntil(
        [&] { return model->PlayerServiceConnectionStatus == S::CONNECTION_STATUS_READY; }, 100));
    EXPECT_EQ(signals, (std::vector<std::string>{"up"}));
    // The game-state service reports to the player field alone, so the table field stays at NONE.
    EXPECT_EQ(model->TableServiceConnectionStatus, S::CONNECTION_STATUS_NONE);

    engine.GetScene().DestroyImmediate(object);
    // No frame has run since the destruction, so the down signal was delivered before
    // DestroyImmediate returned.
    EXPECT_EQ(signals, (std::vector<std::string>{"up", "down"}));
    EXPECT_EQ(service->GetCurrentSimpleConnectionStatus(), S::CONNECTION_STATUS_DISCONNECTED);
    EXPECT_EQ(service->CorutineLauncher(), nullptr);
    driver.RunFrames(5);  // the old layers, still held by the service, stay harmless
}

}  // namespace
}  // namespace baize::core
