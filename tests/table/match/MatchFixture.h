/*
 * Assembles a multiplayer table for tests and drives it by hand. The OnlineTable constructor binds
 * the shared services and registers configurators that put the test's own TableService into the
 * table context; Open then builds the table and connects that service. After that, messages go
 * through Receive into the scripted client's queue and are handled by PollMessages, while time
 * passes just when Frame or Frames is called. The player, item and upload services record the
 * calls a test wants to check. Get and Injector need an open table.
 */
#pragma once

// An online table on the scripted physics library and a scripted table connection.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "common/time/ApplicationModel.h"
#include "common/time/RoutineRunner.h"
#include "core/models/GamestateConnectionModel.h"
#include "core/models/LoginModel.h"
#include "core/models/TableConfigData.h"
#include "core/services/IItemService.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/device/DesktopDevice.h"
#include "engine/http/IHttpClient.h"
#include "engine/loop/HeadlessDriver.h"
#include "net/EngineCorutineLauncher.h"
#include "net/ScriptedSocialClient.h"
#include "net/json/JSON.h"
#include "net/vosk/VoskSignals.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/analytics/AnalyticsService.h"
#include "shell/flow/RecordingPlayerService.h"
#include "table/TableTestSupport.h"
#include "table/match/MultiplayerConfigurator.h"
#include "table/match/PlayerInformationModel.h"
#include "table/match/TableService.h"
#include "table/models/TableModel.h"

namespace baize::table::testing {

// Puts the test's table service in place of the configured one.
class ScriptedServiceConfigurator : public core::AbstractContextConfigurator {
public:
    explicit ScriptedServiceConfigurator(std::shared_ptr<TableService> service)
        : service_(std::move(service)) {}
    void MapBindings(core::ConfigurableMVCSContext& context) override {
        auto& injector = context.GetInjector();
        // The earlier configurator has already bound a TableService, so that binding is removed
        // before the test's instance takes its place. This configurator must therefore come after
        // MultiplayerConfigurator in the list.
        injector.Unbind<TableService>();
        injector.BindValue<TableService>(service_, inject::Scope::Local);
    }

private:
    // The same instance OnlineTable holds, which is how a test can feed the service the table
    // uses.
    std::shared_ptr<TableService> service_;
};

// The game-state requests of the table, with the profile asked for.
class TablePlayerService : public shell::RecordingPlayerService {
public:
    // The base class still records the call; the ids are kept in call order, repeats included.
    void LoadPlayerProfile(int playerID) override {
        RecordingPlayerService::LoadPlayerProfile(playerID);
        profiles.push_back(playerID);
    }
    std::vector<int> profiles;
};

// UseTrick is counted but not answered, so a power-up request stays pending for as long as the
// test runs.
class RecordingItemService : public core::IItemService {
public:
    void SelectCue(const std::string&) override {}
    void UseTrick() override { ++tricks; }
    void GetScratchCard() override {}
    void RequestScratchcardCharged() override {}
    void RequestScratchcardAward() override {}
    int tricks = 0;
};

// The analytics uploads of the table, kept instead of sent; each one finishes at once.
class RecordedUploads final : public engine::IHttpClient {
public:
    // The callback runs inside Send, before the caller has the handle. By the time the handle is
    // returned it is already marked finished, which is why Poll has nothing to do and PendingCount
    // is 0.
    engine::HttpRequestHandle Send(engine::HttpRequest request,
                                   engine::HttpCallback callback) override {
        requests.push_back(std::move(request));
        auto state = std::make_shared<engine::HttpRequestHandle::State>();
        state->finished = true;
        engine::HttpResponse response;
        response.status = 204;
        callback(response);
        return engine::HttpRequestHandle(state);
    }
    void Poll() override {}
    std::size_t PendingCount() const override { return 0; }

    // The records of that event sent so far (decoded from their form bodies); forgets them all.
    std::vector<net::JSON> Take(std::string_view eventName) {
        std::vector<net::JSON> found;
        for (const auto& request : requests) {
            const auto* body = std::get_if<engine::HttpRawBody>(&request.body);
            // Searching backwards from position 0 can match at the very start only, so this is a
            // prefix test. Requests with another kind of body are passed over.
            if (!body || body->data.rfind("data=", 0) != 0) {
                continue;
            }
            // The 5 skips "data=". The rest is decoded as a whole before parsing, since the JSON's
            // own quotes and braces may be escaped.
            net::JSON record(Decoded(body->data.substr(5)));
            const net::JSON* name = record.GetField("Event_name");
            if (name && name->str == eventName) {
                found.push_back(record);
            }
        }
        // This drops the records of other events too, so two event names from the same stretch of
        // play cannot be fetched with two calls.
        requests.clear();
        return found;
    }

    std::vector<engine::HttpRequest> requests;

private:
    // Undoes form encoding: "a%2Bb+c" becomes "a+b c". A percent sign with fewer than two
    // characters after it is copied as it is.
    static std::string Decoded(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                out += ' ';
            } else if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                // Together with the loop's own step this moves past all three characters of the
                // escape.
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }
};

// One member of a record as text ("-" when absent).
inline std::string RecordField(const net::JSON& record, const char* key) {
    const net::JSON* field = record.GetField(key);
    if (!field) {
        return "-";
    }
    // Strings come back as stored, other kinds as their JSON text, so a test can compare either
    // with plain text.
    return field->IsString() ? field->str : field->Print();
}

// One client's online table. Scripted: the connection is a script the test feeds; otherwise the
// networking library's client, for a test against the reference server.
class OnlineTable {
public:
    // Status(kMe, ...) gives the turn to the local player because the table root uses this same
    // id.
    static constexpr int kMe = support::TableRoot::kLocalPlayerId;
    static constexpr int kOpponent = 88;
    static constexpr double kFrame = 0.02;

    explicit OnlineTable(bool scriptedClient = true, int userId = kMe) {
        root.player->PlayerGamestate().PlayerSocialModel()->ID = userId;
        auto& root_ = root.Injector();
        // The table gets a context of its own when it is opened later. The cross-context scope
        // lets that context resolve these same instances, so a test and the table share state.
        root_.BindSingleton<core::ChangeStateSignal>(inject::Scope::CrossContext);
        root_.BindSingleton<core::AppStateModel>(inject::Scope::CrossContext);
        root_.BindSingleton<core::CloseAllWindowsSignal>(inject::Scope::CrossContext);
        root_.BindSingleton<core::GamestateConnectionModel>(inject::Scope::CrossContext);
        root_.BindSingleton<core::FailReconnectingToTableSignal>(inject::Scope::CrossContext);
        root_.BindValue<engine::IDevice>(device, inject::Scope::CrossContext);
        root_.BindSingleton<net::VoskConnectedSignal>(inject::Scope::CrossContext);
        root_.BindSingleton<net::VoskDisonnectedSignal>(inject::Scope::CrossContext);
        root_.BindSingleton<net::VoskReconnectionBeginSignal>(inject::Scope::CrossContext);
        root_.BindSingleton<net::VoskReconnectionSuccessSignal>(inject::Scope::CrossContext);
        root_.BindSingleton<net::VoskReconnectionTimeoutSignal>(inject::Scope::CrossContext);
        root_.BindValue<core::IPlayerService>(players, inject::Scope::CrossContext);
        root_.BindValue<core::IItemService>(items, inject::Scope::CrossContext);
        root_.BindSingleton<core::OnTrickUsed>(inject::Scope::CrossContext);
        root_.BindSingleton<core::ParsePlayerInfoSignal>(inject::Scope::CrossContext);
        BindAnalytics(root_);
        if (scriptedClient) {
            auto client = std::make_unique<net::testing::ScriptedSocialClient>();
            // The raw pointer is taken before ownership moves into the service, and it is valid as
            // long as the service lives. Staying null is also how Frame and the destructor
            // recognise a live connection.
            scripted = client.get();
            service = std::make_shared<TableService>(std::move(client));
        } else {
            service = std::make_shared<TableService>();
        }
        root.modes->Register(
            TypeOfGame::MULTIPLAYER,
            [this](const core::TableConnectionModel&, TableModeConfigurators::Configurators& list) {
                list.push_back(std::make_shared<MultiplayerConfigurator>());
                list.push_back(std::make_shared<ScriptedServiceConfigurator>(service));
            });
    }

    // The table and the contexts go while the routine runner the connection uses still exists.
    ~OnlineTable() {
        // A live client gets three more frames after Disconnect, while the driver and the
        // coroutine runner are still there to run them.
        if (!scripted && service) {
            service->Disconnect();
            for (int i = 0; i < 3; ++i) {
                driver.Script({kFrame});
                driver.RunFrame();
            }
        }
        // Left to the members' own destruction, the service and the runner would go before the
        // root, since members are destroyed in reverse order of declaration. Here the scene goes
        // first, then the model and the contexts, and the service last.
        root.engine.GetScene().DestroyAll();
        table.reset();
        root.root.reset();
        service.reset();
    }
    // The registered mode callback holds this object's address, so a copy would leave it pointing
    // at the wrong table.
    OnlineTable(const OnlineTable&) = delete;
    OnlineTable& operator=(const OnlineTable&) = delete;

    // Opens the online table and connects its service, as the table controller does.
    void Open(core::RealGameTypes game = core::RealGameTypes::Billiard8,
              core::GameTypes family = core::GameTypes::Billiard8) {
        // Opening injects the service and gives it its coroutine launcher, so both are in place
        // before Connect is called.
        OpenTable(game, family);
        service->Connect("127.0.0.1", "1", false, kMe, "T1", "sid", 1);
    }

    // The analytics the table's commands send, recorded by `uploads`.
    void BindAnalytics(inject::Injector& injector) {
        constexpr auto kCross = inject::Scope::CrossContext;
        injector.BindSingleton<common::ApplicationModel>(kCross);
        injector.BindSingleton<core::LoginModel>(kCross);
        injector.BindSingleton<shell::AnalyticsEvents>(kCross);
        injector.BindSingleton<core::PlayerInfoUpdatedSignal>(kCross);
        auto routines = std::make_shared<common::RoutineRunner>();
        // The runner needs a scene object to work on, so one is created and assigned before Init.
        routines->contextView =
            engine::Ref<engine::SceneObject>(root.engine.GetScene().CreateObject("Analytics"));
        routines->Init();
        auto analytics = std::make_shared<shell::AnalyticsService>();
        // The analytics service is created outside the injector, so these two fields are filled by
        // hand; Http gets the recorder instead of a real client.
        analytics->RoutineRunner = routines;
        analytics->Http = uploads;
        injector.BindValue<common::IRoutineRunner>(routines, kCross);
        injector.BindValue<shell::AnalyticsService>(analytics, kCross);
    }

    // The table without a connection.
    void OpenTable(core::RealGameTypes game, core::GameTypes family) {
        // Sixteen balls whatever the game, and set before the table is built.
        root.physics->SetBallCount(16);
        root.Injector().Get<core::AppStateModel>()->SetCurrentGame(family);
        view = &root.OpenTable(game, TypeOfGame::MULTIPLAYER);
        // The service was created before any table existed, so its dependencies are filled from
        // the table's injector here. Opening a second table points the same service at the new
        // one.
        Injector().Inject(*service);
        table = Get<TableModel>();
        auto config = std::make_shared<core::TableConfigData>();
        // The turn length in seconds, from which Status works out the time left.
        config->Turn = 30;
        table->TableConfig.SetValue(config);
        service->SetCorutineLauncher(&runner);
    }

    // Walks the application state machine along the transitions.
    void Go(std::initializer_list<core::AppTransitions> path) {
        auto& fsm = root.Injector().Get<core::AppStateModel>()->FSM();
        for (auto t : path) {
            fsm.ChangeState(t);
        }
    }

    // Valid after OpenTable only, since the view is null before it.
    inject::Injector& Injector() { return support::TableRoot::TableInjector(*view); }

    template <class T>
    std::shared_ptr<T> Get(std::string_view name = {}) {
        return Injector().Get<T>(name);
    }

    // Delivers one message and handles it, as one frame of the controller's poll does.
    void Receive(const std::string& name, const std::string& body) {
        // Needs the scripted client; with a live connection there is no queue to put the message
        // in.
        scripted->QueueMessage(name, body);
        service->PollMessages();
    }

    void Frames(double seconds) {
        // The small margin keeps rounding in the running sum from adding a frame: 0.1 seconds is
        // five frames of 0.02, not six. Zero or a negative time runs none.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
            Frame();
        }
    }
    // One frame; with a live connection its one message is handled too.
    void Frame() {
        // The driver takes its frame length from the script, so one entry is queued for each
        // frame.
        driver.Script({kFrame});
        driver.RunFrame();
        if (!scripted) {
            service->PollMessages();
        }
    }

    // The layout that initialises the table's physics (cue ball only).
    void FirstLayout(int moveId = 0) {
        Receive("ball_positions", R"({"balls":[{"id":0,"x":0.1,"y":0.2}],"game_move_id":)" +
                                      std::to_string(moveId) + "}");
    }

    // The two times are in milliseconds. The defaults put the shot 4000 ms in the past, which
    // leaves 26 of the 30 seconds; equal times leave the full turn.
    void Status(int player, int mode, long long start = 1000, long long now = 5000) {
        Receive("status", "{\"current_player\":" + std::to_string(player) +
                              ",\"move_mode\":" + std::to_string(mode) +
                              ",\"last_move_start_time\":" + std::to_string(start) +
                              ",\"server_current_time\":" + std::to_string(now) + "}");
    }

    std::shared_ptr<RecordedUploads> uploads = std::make_shared<RecordedUploads>();
    std::shared_ptr<TablePlayerService> players = std::make_shared<TablePlayerService>();
    std::shared_ptr<RecordingItemService> items = std::make_shared<RecordingItemService>();
    std::shared_ptr<engine::DesktopDevice> device =
        std::make_shared<engine::DesktopDevice>(engine::DesktopDevice::NoSystemFacts{});
    support::TableRoot root;
    // The driver and the runner refer to the engine inside root, so they must be declared after
    // it.
    engine::HeadlessDriver driver{root.engine, kFrame};
    net::EngineCorutineLauncher runner{root.engine.Routines()};
    net::testing::ScriptedSocialClient* scripted = nullptr;
    std::shared_ptr<TableService> service;
    // Borrowed from the scene: it is set by OpenTable and no longer valid once the view's object
    // is destroyed.
    TableContextView* view = nullptr;
    std::shared_ptr<TableModel> table;
};

// Uses the default constructor, so these tests get the scripted client and the local player's id.
// Each test has a fresh instance and with it a fresh table.
class MatchFixture : public ::testing::Test, public OnlineTable {};

}  // namespace baize::table::testing
