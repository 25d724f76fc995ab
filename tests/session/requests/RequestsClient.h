#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/root/ClientBootstrap.h"
#include "core/root/RootContext.h"
#include "core/root/UnreachableHost.h"
#include "core/services/IFindGameService.h"
#include "core/signals/AppFlowSignals.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Scene.h"
#include "inject/Context.h"
#include "net/vosk/GamestateService.h"
#include "session/GamestateParsersRegistration.h"
#include "session/RequestServicesRegistration.h"
#include "session/services/FindGameService.h"
#include "shell/ShellRegistration.h"
#include "support/IdlePlayerService.h"

namespace baize::session::requests {

// The game-state connection without a socket: records what is sent and registered, and routes a
// message by name as if it had arrived.
class RecordingGamestate : public net::GamestateService {
public:
    void SendMessage(const std::string& name, const std::string& parameters) override {
        sent.emplace_back(name, parameters);
    }
    using net::GamestateService::SendMessage;
    void AddMessageHandler(const std::string& name,
                           std::shared_ptr<net::MessageSignal> signal) override {
        registered.push_back(name);
        net::GamestateService::AddMessageHandler(name, std::move(signal));
    }
    void Route(const std::string& name, const std::string& text) {
        HandleOnLogicMessageRecived(Client(), net::LogicMsgArgs{name, text});
    }
    // What the connection does when it comes up: every reply handler registers again.
    void ComeUp(inject::Injector& injector) {
        for (auto& handler : injector.GetAllImplementing<net::IGamestateServiceHandler>()) {
            handler->InitHandlers(*this);
        }
    }

    std::vector<std::pair<std::string, std::string>> sent;
    std::vector<std::string> registered;
};

// A lobby's context: it binds its own matchmaking service, as the lobby does.
class LobbyContext final : public inject::Context {
public:
    LobbyContext() : inject::Context(nullptr) { Start(); }

protected:
    void MapBindings() override {
        GetInjector().BindSingleton<core::IFindGameService, FindGameService>();
    }
};

// Records the player-service requests the handlers make.
class RecordingPlayerService : public testsupport::IdlePlayerService {
public:
    std::vector<int> profiles;
    int gamestates = 0;

    void LoadPlayerProfile(int playerID) override { profiles.push_back(playerID); }
    void LoadGamestate() override { ++gamestates; }
};

// The client as it starts, with the shell, the game-state parsers and the request services
// registered; the game-state connection and the player service are recording stand-ins. The
// loader has finished, so the dialog builder exists.
class RequestsClient : public ::testing::Test {
protected:
    RequestsClient() : device(engine::DesktopDevice::NoSystemFacts{}), driver(engine, 0.05) {
        device.SetCurrentDisplay({1280, 800});
        core::RootBindingExtensions extensions;
        shell::ShellRegistration::Register(engine.Templates(), extensions);
        extensions.Add(core::RootBindingStep::Services, [this](core::RootContext& root) {
            root.GetInjector().BindValue<core::IPlayerService>(player, inject::Scope::CrossContext);
        });
        AddGamestateParsers(extensions);
        AddRequestServices(engine.Templates(), extensions);
        extensions.Add(core::RootBindingStep::Vosk, [this](core::RootContext& root) {
            auto& injector = root.GetInjector();
            injector.Unbind<net::IMessageHandler>();
            injector.Unbind<net::GamestateService>();
            injector.BindValue<inject::Keys<net::IMessageHandler, net::GamestateService>>(
                gamestate, inject::Scope::CrossContext);
        });
        core::ClientBootstrap::CreateRoot(engine,
                                          core::RootPlatform{&device, &preferences, &http, &sounds},
                                          std::move(extensions));
        bool finished = false;
        auto c = In().Get<core::LoadingFinishedSignal>()->AddListener([&] { finished = true; });
        driver.RunUntil([&] { return finished; }, 300);
        EXPECT_TRUE(finished);
        gamestate->Inject(In());
        gamestate->ComeUp(In());
    }
    ~RequestsClient() override { engine.GetScene().DestroyAll(); }

    inject::Injector& In() { return inject::Context::FirstContext()->GetInjector(); }
    template <class T>
    std::shared_ptr<T> Get() {
        return In().Get<T>();
    }

    engine::DesktopDevice device;
    engine::MemoryPreferences preferences;
    core::UnreachableHost http;
    engine::SilentSoundPool sounds;
    std::shared_ptr<RecordingPlayerService> player = std::make_shared<RecordingPlayerService>();
    std::shared_ptr<RecordingGamestate> gamestate = std::make_shared<RecordingGamestate>();
    engine::Engine engine;
    engine::HeadlessDriver driver;
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
};

}  // namespace baize::session::requests
