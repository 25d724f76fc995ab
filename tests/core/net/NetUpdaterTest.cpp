/*
 * Tests NetUpdater with a fake connection that records the calls made to it and lets each test set
 * its queue, status and identity. A small context injects the fake and a status model into the
 * component when the first frame starts it. Each later frame polls the connection and, once the
 * queue is empty, copies the status to the model field chosen by the identity. Other tests follow
 * the launcher that the component lends to the connection, through destruction and beyond.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/models/LogicConnectionStatusModel.h"
#include "core/net/NetUpdater.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "inject/Context.h"
#include "inject/ContextView.h"
#include "inject/Injector.h"

namespace baize::core {
namespace {

using ::testing::ElementsAre;
using S = net::SimpleConnectionStatuses;
using Id = net::VoskService::VoskIdentities;

// Records what the component asks of the connection; the queue and status are set by the test.
class FakeVosk : public net::IMessageHandler {
public:
    void Connect(const std::string&, const std::string&, bool, std::int32_t, const std::string&,
                 std::int32_t) override {
        calls.push_back("Connect");
    }
    void Disconnect() override { calls.push_back("Disconnect"); }
    // Takes one queued event per call, so the number queued sets how many frames pass before the
    // queue is empty.
    void PollMessages() override {
        calls.push_back("PollMessages");
        if (queued > 0) {
            --queued;
        }
    }
    void AddMessageHandler(const std::string&, std::shared_ptr<net::MessageSignal>) override {}
    void RemoveMessageHandler(const std::string&) override {}
    void SendMessage(const std::string&, const std::string&) override {}
    net::ConnectionStatuses GetCurrentConnectionStatus() const override {
        return net::ConnectionStatuses::CONNECTION_STATUS_NONE;
    }
    S GetCurrentSimpleConnectionStatus() const override { return status; }
    // Lets a test hold back the status write for as long as events remain.
    bool AreRemainingMessagesInQueue() const override { return queued > 0; }
    Id Identity() const override { return identity; }
    net::ICorutineLauncher* CorutineLauncher() const override { return launcher; }
    void SetCorutineLauncher(net::ICorutineLauncher* runner) override { launcher = runner; }

    std::vector<std::string> calls;
    int queued = 0;
    S status = S::CONNECTION_STATUS_NONE;
    Id identity = Id::GamestateService;
    // A plain pointer that does not own the launcher; the component is expected to set it back to
    // null when it goes.
    net::ICorutineLauncher* launcher = nullptr;
};

class View : public engine::Component, public inject::ContextView {
public:
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<View>(); }
};

class TestContext final : public inject::Context {
public:
    TestContext(inject::ContextView* view, std::shared_ptr<FakeVosk> vosk,
                std::shared_ptr<LogicConnectionStatusModel> model)
        : Context(view), vosk_(std::move(vosk)), model_(std::move(model)) {
        // Runs after the initialisers, so MapBindings finds both pointers already filled.
        Start();
    }

protected:
    void MapBindings() override {
        // Binds the objects made by the test, so it can inspect the same instances the component
        // receives.
        GetInjector().BindValue<net::IMessageHandler>(vosk_);
        GetInjector().BindValue<LogicConnectionStatusModel>(model_);
    }

private:
    std::shared_ptr<FakeVosk> vosk_;
    std::shared_ptr<LogicConnectionStatusModel> model_;
};

struct NetUpdaterFixture : ::testing::Test {
    // The fake and the model are declared before the context that binds them, and the engine
    // before everything that lives on it.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 0.05};
    std::shared_ptr<FakeVosk> vosk = std::make_shared<FakeVosk>();
    std::shared_ptr<LogicConnectionStatusModel> model =
        std::make_shared<LogicConnectionStatusModel>();
    engine::SceneObject& root = engine.GetScene().CreateObject("Root");
    View& view = root.AddComponent<View>();
    TestContext context{&view, vosk, model};

    engine::SceneObject& AddUpdater() {
        auto& object = engine.GetScene().CreateObject("Net");
        // Only adds the component; callers must run a frame before it is injected and has a
        // launcher to offer.
        object.AddComponent<NetUpdater>();
        return object;
    }

    // Scene objects go while the context and fake still exist, because the component calls the
    // connection as it is destroyed.
    ~NetUpdaterFixture() override { engine.GetScene().DestroyAll(); }
};

TEST_F(NetUpdaterFixture, SuppliesTheLauncherWhoseRoutinesEndWithIt) {
    auto& object = AddUpdater();
    // Still null, since adding a component does not start it.
    EXPECT_EQ(vosk->launcher, nullptr);
    driver.RunFrame();  // starts: injected by the context
    ASSERT_NE(vosk->launcher, nullptr);

    int ticks = 0;
    vosk->launcher->Every(0.1, [&] { ++ticks; });
    const double startedAt = vosk->launcher->Now();
    driver.RunFor(1.0);
    // One second at 0.05 per frame is 20 frames, and a period of 0.1 fires on every second one: 10
    // ticks.
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(vosk->launcher->Now() - startedAt, 1.0, 1e-9);

    // Drops the polls of the earlier frames so that the next check sees the shutdown calls alone.
    vosk->calls.clear();
    engine.GetScene().DestroyImmediate(object);
    // The order counts: one more poll follows the disconnect, giving the connection a chance to
    // hand over what closing it produced.
    EXPECT_THAT(vosk->calls, ElementsAre("Disconnect", "PollMessages"));
    EXPECT_EQ(vosk->launcher, nullptr);
    driver.RunFor(1.0);
    // Another second passes with the count still 10, so the repeating routine ended with the
    // component.
    EXPECT_EQ(ticks, 10);
}

TEST_F(NetUpdaterFixture, AConnectionHoldingTheLauncherOutlivesTheComponentSafely) {
    auto& object = AddUpdater();
    driver.RunFrame();
    ASSERT_NE(vosk->launcher, nullptr);
    // What a connection does with the launcher it was given: keeps it and retires onto it.
    auto kept = vosk->launcher->shared_from_this();
    int ticks = 0;
    // The period equals the frame length, so this fires once per frame.
    kept->Every(0.05, [&] { ++ticks; });
    driver.RunFrame();
    EXPECT_EQ(ticks, 1);
    // Unlike DestroyImmediate, this takes effect later: the object gets one more frame, which
    // brings the count to 2.
    engine.GetScene().Destroy(object);
    driver.RunFrames(3);
    EXPECT_EQ(ticks, 2);  // its last frame, then no more
    bool ran = false;
    // Work given to an ended launcher is refused: the returned handle is not running and the
    // callback is never called.
    EXPECT_FALSE(kept->After(0.0, [&] { ran = true; }).Running());
    auto probe = std::make_shared<int>(1);
    std::weak_ptr<int> watch = probe;
    // Moving the pointer leaves the launcher as the sole owner, so the weak reference shows
    // exactly when the launcher lets go.
    kept->Retire(std::move(probe));
    driver.RunFrames(3);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(watch.expired());  // nothing runs it any more: held until the launcher ends
    // Drops the last reference to the launcher, and the retired object is freed with it.
    kept.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(NetUpdaterFixture, PollsEachFrameAndWritesTheStatusOnlyOnceTheQueueIsEmpty) {
    AddUpdater();
    vosk->status = S::CONNECTION_STATUS_READY;
    // Three events need three polls: the queue goes 3, 2, 1, 0, and the status is written on the
    // third frame.
    vosk->queued = 3;
    driver.RunFrame();  // starts and polls once
    EXPECT_THAT(vosk->calls, ElementsAre("PollMessages"));
    driver.RunFrame();
    EXPECT_THAT(vosk->calls, ElementsAre("PollMessages", "PollMessages"));
    // One event is left after two polls, so the model must not yet show READY, although the
    // connection already reports it.
    EXPECT_EQ(model->PlayerServiceConnectionStatus, S::CONNECTION_STATUS_NONE);
    driver.RunFrame();  // the last event is taken: now the status is current
    EXPECT_EQ(model->PlayerServiceConnectionStatus, S::CONNECTION_STATUS_READY);

    vosk->status = S::CONNECTION_STATUS_RECONNECTING;
    vosk->queued = 2;
    driver.RunFrame();
    // The queue went from 2 to 1, so the previous status is kept; the next frame empties it and
    // writes RECONNECTING.
    EXPECT_EQ(model->PlayerServiceConnectionStatus, S::CONNECTION_STATUS_READY);
    driver.RunFrame();
    EXPECT_EQ(model->PlayerServiceConnectionStatus, S::CONNECTION_STATUS_RECONNECTING);
}

TEST_F(NetUpdaterFixture, AfterASessionResetTheStatusGoesToTheNewModel) {
    AddUpdater();
    vosk->status = S::CONNECTION_STATUS_READY;
    driver.RunFrame();
    EXPECT_EQ(model->PlayerServiceConnectionStatus, S::CONNECTION_STATUS_READY);
    // What the logout's reset does: the next injection gets a fresh model.
    auto fresh = std::make_shared<LogicConnectionStatusModel>();
    // The old binding is removed before the new one is made under the same type.
    context.GetInjector().Unbind<LogicConnectionStatusModel>();
    context.GetInjector().BindValue<LogicConnectionStatusModel>(fresh);
    vosk->status = S::CONNECTION_STATUS_CONNECTING;
    driver.RunFrame();
    // The running component was not restarted, so it must look the model up again and not keep the
    // one it was first given.
    EXPECT_EQ(fresh->PlayerServiceConnectionStatus, S::CONNECTION_STATUS_CONNECTING);
    // The replaced model keeps its last value; nothing writes to it after the reset.
    EXPECT_EQ(model->PlayerServiceConnectionStatus, S::CONNECTION_STATUS_READY);
}

TEST_F(NetUpdaterFixture, TheIdentityChoosesTheModelField) {
    struct Case {
        // A plain integer, so the table can also hold 7, which matches no field.
        std::int32_t identity;
        S player, table, tournament;
    };
    constexpr S R = S::CONNECTION_STATUS_READY;
    constexpr S N = S::CONNECTION_STATUS_NONE;
    // Identity 0 writes the player field, 1 the table field and 2 the tournament field; 7 leaves
    // the three at NONE.
    const Case cases[] = {{0, R, N, N}, {1, N, R, N}, {2, N, N, R}, {7, N, N, N}};
    AddUpdater();
    driver.RunFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identity);
        // Without this, READY from the row before would remain in its field and fail the next
        // row's check for NONE.
        model->Clear();
        vosk->identity = static_cast<Id>(c.identity);
        vosk->status = R;
        // Nothing is queued, so the status is written within this single frame.
        driver.RunFrame();
        EXPECT_EQ(model->PlayerServiceConnectionStatus, c.player);
        EXPECT_EQ(model->TableServiceConnectionStatus, c.table);
        EXPECT_EQ(model->TournamentServiceConnectionStatus, c.tournament);
    }
}

}  // namespace
}  // namespace baize::core
