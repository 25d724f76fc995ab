/*
 * Starts the client's real root without a window for login tests, with sign-in services, HTTP,
 * random numbers and the game-state connection replaced by doubles that tests script or read. A
 * test builds LoginHarness, calls Start, which creates the root context that Get and Injector
 * need, and usually runs FinishLoading to reach the login controllers. Login requests then wait in
 * the HTTP double until the test stores an answer, which the engine's next poll delivers. The
 * harness and the root share the same doubles, so a test can change them or read their records at
 * any point.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/format/WebAddress.h"
#include "core/root/ClientBootstrap.h"
#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/signals/AppFlowSignals.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/http/IHttpClient.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Scene.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "net/vosk/IMessageHandler.h"
#include "platform/hostpage/RecordingHostPageBridge.h"
#include "platform/login/ScriptedAppleSignIn.h"
#include "platform/login/ScriptedFacebookSdk.h"
#include "platform/login/ScriptedGoogleSignIn.h"
#include "platform/messaging/SceneMessenger.h"
#include "platform/random/IRandomSource.h"
#include "session/LoginRegistration.h"
#include "shell/ShellRegistration.h"
#include "support/IdlePlayerService.h"

namespace baize::session {

inline constexpr const char* kTestWebLogin = "https://login.test/mobile";
inline constexpr const char* kTestSalt = "test-salt-0123456789";

// ScriptedHttp holds back requests whose address starts with kTestWebLogin. With another address
// here, the login requests would fail as unreachable on the next poll and would not wait for the
// test.
inline LoginSettings TestLoginSettings(const std::string& webLogin = kTestWebLogin) {
    LoginSettings settings;
    settings.WebLoginUrl = webLogin;
    settings.GuestSalt = kTestSalt;
    settings.GoogleClientId = "000000000000-test.invalid";
    return settings;
}

// Draws handed out in order; after the list, each draw counts up from the last one.
class FixedRandom final : public platform::IRandomSource {
public:
    explicit FixedRandom(std::vector<std::uint32_t> draws = {0, 4242}) : draws_(std::move(draws)) {}
    std::uint32_t NextUInt32() override {
        if (next_ < draws_.size()) {
            return draws_[next_++];
        }
        // Adds a running count to the last listed draw. The default list gives 0 and 4242, then
        // 4243 and 4244; an empty list gives 1, 2, 3.
        return ++last_ + (draws_.empty() ? 0 : draws_.back());
    }

private:
    std::vector<std::uint32_t> draws_;
    size_t next_ = 0;
    std::uint32_t last_ = 0;
};

// An HTTP client whose web-login requests wait for the test's answer; every other request
// fails as unreachable on the next poll. Answers are delivered on the next poll, as a real
// client does.
class ScriptedHttp final : public engine::IHttpClient {
public:
    // One request, shared between the two lists and the test, so an answer stored through either
    // list is the one that Poll finds.
    struct Sent {
        engine::HttpRequest request;
        engine::HttpCallback callback;
        std::shared_ptr<engine::HttpRequestHandle::State> state;
        // Empty while the request waits. Storing an answer delivers nothing by itself.
        std::optional<engine::HttpResponse> answer;
    };

    std::vector<std::shared_ptr<Sent>> sent;

    engine::HttpRequestHandle Send(engine::HttpRequest request,
                                   engine::HttpCallback callback) override {
        auto entry = std::make_shared<Sent>();
        entry->state = std::make_shared<engine::HttpRequestHandle::State>();
        // True when the address begins with the login address, so a query after it does not
        // matter. This has to be read before the request is moved into the entry.
        const bool held = request.url.rfind(kTestWebLogin, 0) == 0;
        entry->request = std::move(request);
        entry->callback = std::move(callback);
        if (!held) {
            engine::HttpResponse unreachable;
            unreachable.error = "host unreachable";
            unreachable.failure = engine::HttpFailure::Transport;
            entry->answer = unreachable;
        }
        if (held) {
            logins.push_back(entry);
        }
        sent.push_back(entry);
        return engine::HttpRequestHandle(entry->state);
    }
    void Poll() override {
        // Walks over a copy because a callback may send another request, which would grow the list
        // in the middle of the loop. A request added that way waits for the next poll.
        for (auto& entry : std::vector<std::shared_ptr<Sent>>(sent)) {
            if (entry->answer && !entry->state->finished && !entry->state->cancelled) {
                // Marked before the callback runs, so a poll or a count made from inside the
                // callback no longer sees this request as open. A cancelled request gets no
                // callback, even if it has an answer.
                entry->state->finished = true;
                entry->callback(*entry->answer);
            }
        }
    }
    std::size_t PendingCount() const override {
        std::size_t n = 0;
        for (const auto& entry : sent) {
            // An answered request still counts as pending until a poll has delivered it.
            n += !entry->state->finished && !entry->state->cancelled;
        }
        return n;
    }

    // The web-login requests, in order.
    std::vector<std::shared_ptr<Sent>> logins;

    // From 400 upwards the response also carries an error, such as HTTP 404, and a failure kind,
    // with the body kept beside them. A second reply before the next poll replaces the first; once
    // the request has finished, a reply has no effect.
    static void Reply(Sent& entry, const std::string& body, int status = 200) {
        engine::HttpResponse response;
        response.status = status;
        response.body = body;
        if (status >= 400) {
            response.error = "HTTP " + std::to_string(status);
            response.failure = engine::HttpFailure::Status;
        }
        entry.answer = response;
    }
    // For failures where no reply came: there is no body, and the status keeps its default value.
    static void Fail(Sent& entry, const std::string& error, engine::HttpFailure failure) {
        engine::HttpResponse response;
        response.error = error;
        response.failure = failure;
        entry.answer = response;
    }
};

// "set_social_info" calls; every other request is ignored.
class RecordingPlayerService final : public testsupport::IdlePlayerService {
public:
    // One row per call, in the order nick, picture address, country, uid.
    std::vector<std::vector<std::string>> socialInfo;

    void SetSocialInfo(const std::string& nick, const std::string& imgUrl,
                       const std::string& country, const std::string& uid) override {
        socialInfo.push_back({nick, imgUrl, country, uid});
    }
};

// The game-state connection as the login uses it: connects and disconnects are recorded.
class RecordingMessageHandler final : public net::IMessageHandler {
public:
    struct Connected {
        std::string host;
        std::string ports;
        bool secured;
        std::int32_t id;
        std::string sid;
        std::int32_t gid;
    };
    std::vector<Connected> connects;
    int disconnects = 0;
    // Lets a test look at the state at the very moment of a disconnect. The count has already gone
    // up when it runs.
    std::function<void()> onDisconnect;

    void Connect(const std::string& host, const std::string& ports, bool secured, std::int32_t id,
                 const std::string& sid, std::int32_t gid) override {
        connects.push_back({host, ports, secured, id, sid, gid});
    }
    void Disconnect() override {
        ++disconnects;
        if (onDisconnect) {
            onDisconnect();
        }
    }
    // From here on the double is silent: it delivers no messages, drops those sent, and reports
    // the same status even after Connect. Whatever the game state would bring has to be supplied
    // by the test.
    void PollMessages() override {}
    void AddMessageHandler(const std::string&, std::shared_ptr<net::MessageSignal>) override {}
    void RemoveMessageHandler(const std::string&) override {}
    void SendMessage(const std::string&, const std::string&) override {}
    net::ConnectionStatuses GetCurrentConnectionStatus() const override { return {}; }
    net::SimpleConnectionStatuses GetCurrentSimpleConnectionStatus() const override {
        return net::SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
    }
    bool AreRemainingMessagesInQueue() const override { return false; }
    net::VoskService::VoskIdentities Identity() const override {
        return net::VoskService::VoskIdentities::GamestateService;
    }
    net::ICorutineLauncher* CorutineLauncher() const override { return nullptr; }
    void SetCorutineLauncher(net::ICorutineLauncher*) override {}
};

// The client's root from its real start-up, headless, with the login's registration over
// scripted platform services, a scripted HTTP client and a recorded game-state connection.
class LoginHarness {
public:
    explicit LoginHarness(LoginSettings settings = TestLoginSettings())
        : device(engine::DesktopDevice::NoSystemFacts{}), driver(engine, 0.05) {
        device.SetCurrentDisplay({1280, 800});
        settings.Apply();
        // The members themselves are handed over, not copies, so scripting one of them after Start
        // still reaches the running login.
        platform.facebook = facebook;
        platform.google = google;
        platform.apple = apple;
        platform.hostPage = hostPage;
        platform.random = random;
        platform.settings = settings;
    }
    ~LoginHarness() {
        // Runs while the doubles are still alive, since components may use them as they are
        // destroyed.
        engine.GetScene().DestroyAll();
        // The address override is static and outlives the harness, so it is cleared to keep it
        // from reaching the next test.
        common::WebAddress::SetUrlOverride({});
    }

    // Builds the root; `more` adds bindings of the test's own after the login's.
    void Start(const std::function<void(core::RootBindingExtensions&)>& more = {}) {
        core::RootBindingExtensions extensions;
        shell::ShellRegistration::Register(engine.Templates(), extensions);
        LoginRegistration::Register(engine.Templates(), extensions, platform);
        extensions.Add(core::RootBindingStep::Services, [this](core::RootContext& root) {
            root.GetInjector().BindValue<core::IPlayerService>(player, inject::Scope::CrossContext);
        });
        extensions.Add(core::RootBindingStep::Vosk, [this](core::RootContext& root) {
            // The recorder takes the place of a handler that is already bound, so that binding has
            // to go first.
            root.GetInjector().Unbind<net::IMessageHandler>();
            root.GetInjector().BindValue<net::IMessageHandler>(vosk, inject::Scope::CrossContext);
        });
        // Has to run before the extensions are moved into the root; a step added later would not
        // be taken along.
        if (more) {
            more(extensions);
        }
        engine::SceneObject& root = core::ClientBootstrap::CreateRoot(
            engine, core::RootPlatform{&device, &preferences, &http, &sounds},
            std::move(extensions));
        // The login's components join the root before its first frame, so they take part from the
        // start.
        LoginRegistration::AddRootComponents(root, platform);
        driver.RunFrame();
    }

    // Looks up the first context, which exists only once Start has built the root.
    inject::Injector& Injector() { return inject::Context::FirstContext()->GetInjector(); }
    template <class T>
    std::shared_ptr<T> Get() {
        return Injector().Get<T>();
    }
    void Frames(int count = 1) { driver.RunFrames(count); }
    // Runs the loader to its end (which builds the dialogs and the login controllers), then
    // one frame more.
    bool FinishLoading() {
        bool finished = false;
        auto c = Get<core::LoadingFinishedSignal>()->AddListener([&] { finished = true; });
        // Gives up at the limit of 300 and returns false, so callers should check the result
        // before they rely on the dialogs.
        const bool done = driver.RunUntil([&] { return finished; }, 300);
        // What the loader's end made starts on the next frame.
        driver.RunFrame();
        return done;
    }

    // The device, preferences, HTTP client and sounds go to the root as plain pointers. They are
    // declared before the engine and so are destroyed after it.
    engine::DesktopDevice device;
    engine::MemoryPreferences preferences;
    ScriptedHttp http;
    engine::SilentSoundPool sounds;
    engine::Engine engine;
    engine::HeadlessDriver driver;
    // Needs the engine above it and is dropped before it. Without this poller no stored answer
    // would reach its callback.
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
    // Declared before the Google double, which is constructed with it.
    platform::SceneMessenger messenger{engine.GetScene()};
    std::shared_ptr<platform::ScriptedFacebookSdk> facebook =
        std::make_shared<platform::ScriptedFacebookSdk>();
    std::shared_ptr<platform::ScriptedGoogleSignIn> google =
        std::make_shared<platform::ScriptedGoogleSignIn>(messenger);
    std::shared_ptr<platform::ScriptedAppleSignIn> apple =
        std::make_shared<platform::ScriptedAppleSignIn>();
    std::shared_ptr<platform::RecordingHostPageBridge> hostPage =
        std::make_shared<platform::RecordingHostPageBridge>();
    std::shared_ptr<FixedRandom> random = std::make_shared<FixedRandom>();
    std::shared_ptr<RecordingPlayerService> player = std::make_shared<RecordingPlayerService>();
    std::shared_ptr<RecordingMessageHandler> vosk = std::make_shared<RecordingMessageHandler>();
    LoginPlatform platform;
};

}  // namespace baize::session
