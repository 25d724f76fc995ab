/*
 * Checks how the server's answers to use_trick act on the queue of power-ups waiting at an online
 * table. A test queues pointers to the model's own flags, then routes a reply: a confirmation
 * switches on the front entry and removes it, while a refusal empties the queue. The command is
 * bound by OnlineTableContext, so replies have an effect only while such a context exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RequestsClient.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "session/SessionHarness.h"
#include "support/LogCapture.h"
#include "table/models/PowerUpModel.h"

namespace baize::session::requests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An online table's context: its own power-up model and the power-up reply's row.
class OnlineTableContext final : public inject::Context {
public:
    // Start is called from here because a virtual call made while the base is being constructed
    // would not reach the MapBindings below.
    OnlineTableContext() : inject::Context(nullptr) { Start(); }

protected:
    void MapBindings() override {
        GetInjector().BindSingleton<table::PowerUpModel>();
        BindOnlineTableReplyCommands(GetCommandBinder());
    }
};

class TrickRepliesTest : public RequestsClient {
protected:
    // Queues the power-ups in choice order, as the table's power-up commands do.
    static void Queue(table::PowerUpModel& model,
                      std::initializer_list<common::NotifiableValue<bool>*> powerUps) {
        for (auto* p : powerUps) {
            model.QueuedPowerUps.push_back(p);
        }
    }
    // A null extraKey gives a plain confirmation with 6 tricks. Otherwise the key is added exactly
    // as written, since its case decides whether the reply is a refusal.
    static std::string Reply(const char* extraKey) {
        auto info = fixture::PlayerInfo();
        info["player_info"]["tricks"] = 6;
        if (extraKey) {
            info[extraKey] = "no tricks left";
        }
        return info.dump();
    }
    std::int64_t PowerUps() {
        return Get<core::PlayerGamestateModel>()->PlayerInventoryModel().PowerUps.Value();
    }
};

// The queue is first in, first out: the first reply switches on the laser sight and leaves the
// power shot waiting for the second.
TEST_F(TrickRepliesTest, EachConfirmationSwitchesOnTheOldestWaitingPowerUp) {
    OnlineTableContext table;
    auto& model = *table.GetInjector().Get<table::PowerUpModel>();
    Queue(model, {&model.LaserSightActive, &model.PowerShotActive});
    gamestate->Route("use_trick", Reply(nullptr));
    EXPECT_TRUE(model.LaserSightActive.Value());
    EXPECT_FALSE(model.PowerShotActive.Value());
    EXPECT_THAT(model.QueuedPowerUps, ElementsAre(&model.PowerShotActive));
    EXPECT_EQ(PowerUps(), 6);

    // A lower-case "error" is no refusal here.
    gamestate->Route("use_trick", Reply("error"));
    EXPECT_TRUE(model.PowerShotActive.Value());
    EXPECT_THAT(model.QueuedPowerUps, IsEmpty());
}

TEST_F(TrickRepliesTest, ARefusalDropsTheQueueAndSwitchesNoneOn) {
    testing::LogCapture capture;
    OnlineTableContext table;
    auto& model = *table.GetInjector().Get<table::PowerUpModel>();
    Queue(model, {&model.MegaspinActive, &model.LaserSightActive});
    gamestate->Route("use_trick", Reply("Error"));
    EXPECT_FALSE(model.MegaspinActive.Value());
    EXPECT_FALSE(model.LaserSightActive.Value());
    EXPECT_THAT(model.QueuedPowerUps, IsEmpty());
    // The refusal also carries 6 tricks, so a 0 here means the count was not taken over.
    EXPECT_EQ(PowerUps(), 0) << "the refusal's player info is not read";
    EXPECT_TRUE(capture.Contains("OnTrickUsed ERROR!"));

    gamestate->Route("use_trick", "<html>");
    EXPECT_TRUE(capture.Contains("OnTrickUsedCommand: the message is not a JSON object"));
}

// The reply has no effect before a table exists, nor after one has been destroyed.
TEST_F(TrickRepliesTest, OutsideAnOnlineTableTheReplyHasNoCommand) {
    table::PowerUpModel model;
    Queue(model, {&model.LaserSightActive});
    gamestate->Route("use_trick", Reply(nullptr));
    EXPECT_EQ(PowerUps(), 0);
    {
        OnlineTableContext table;  // a table that came and went leaves no row behind
    }
    gamestate->Route("use_trick", Reply(nullptr));
    EXPECT_EQ(PowerUps(), 0);
    EXPECT_FALSE(model.LaserSightActive.Value());
}

}  // namespace
}  // namespace baize::session::requests
