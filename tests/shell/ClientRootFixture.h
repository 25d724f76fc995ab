#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/time/IClock.h"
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
#include "inject/Context.h"
#include "inject/Injector.h"
#include "platform/notifications/ScriptedLocalNotifications.h"
#include "shell/ShellRegistration.h"
#include "shell/analytics/AnalyticsEndpoint.h"
#include "shell/localnotifications/LocalNotificationBindings.h"
#include "shell/localnotifications/NotificationRandom.h"

namespace baize::shell::testing {

// Records every request and answers each with 204 on the next poll.
class RecordingHttp final : public engine::IHttpClient {
public:
    engine::HttpRequestHandle Send(engine::HttpRequest request,
                                   engine::HttpCallback callback) override {
        requests.push_back(request);
        auto state = std::make_shared<engine::HttpRequestHandle::State>();
        pending_.push_back({state, std::move(callback)});
        return engine::HttpRequestHandle(state);
    }
    void Poll() override {
        auto due = std::move(pending_);
        pending_.clear();
        for (auto& [state, callback] : due) {
            if (state->cancelled) {
                continue;
            }
            state->finished = true;
            engine::HttpResponse response;
            if (failAll) {
                response.status = 503;
                response.error = "HTTP 503";
                response.failure = engine::HttpFailure::Status;
            } else {
                response.status = 204;
            }
            callback(response);
        }
    }
    std::size_t PendingCount() const override { return pending_.size(); }

    std::vector<engine::HttpRequest> requests;
    // Answer with a server error instead.
    bool failAll = false;

private:
    std::vector<std::pair<std::shared_ptr<engine::HttpRequestHandle::State>, engine::HttpCallback>>
        pending_;
};

// A wall clock that stands still until moved.
class ManualClock final : public common::IClock {
public:
    std::chrono::system_clock::time_point Now() const override { return now; }
    std::chrono::system_clock::time_point now{};
};

// Undoes a form encoding ("+" and "%xx"), for reading what was posted.
inline std::string FormDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The client's root over a headless engine with the shell registered: the platform is a desktop
// device without system facts, memory preferences, a recording HTTP client, scripted
// notifications, a clock that stands still and seeded draws. Frames last 0.05 s.
class ClientRootFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.05;

    ClientRootFixture() : device(engine::DesktopDevice::NoSystemFacts{}), driver(engine, kFrame) {}

    // Builds the root context (the loader starts; run frames to let it finish).
    void Boot() {
        core::RootBindingExtensions extensions;
        ShellRegistration::Register(engine.Templates(), extensions);
        LocalNotificationBindings::UseFacility(extensions, notifications);
        extensions.Add(core::RootBindingStep::Context, [this](core::RootContext& root) {
            root.GetInjector().BindValue<common::IClock>(clock, inject::Scope::CrossContext);
            root.GetInjector().BindValue<INotificationRandom>(random, inject::Scope::CrossContext);
        });
        core::ClientBootstrap::CreateRoot(engine,
                                          core::RootPlatform{&device, &preferences, &http, &sounds},
                                          std::move(extensions));
    }
    // Runs frames until the loader has finished.
    void BootAndLoad() {
        Boot();
        bool finished = false;
        auto c = Get<core::LoadingFinishedSignal>()->AddListener([&] { finished = true; });
        for (int frame = 0; frame < 400 && !finished; ++frame) {
            driver.RunFrame();
        }
        ASSERT_TRUE(finished);
    }

    core::RootContext& Root() {
        return *dynamic_cast<core::RootContext*>(inject::Context::FirstContext());
    }
    inject::Injector& Injector() { return Root().GetInjector(); }
    template <class T>
    std::shared_ptr<T> Get() {
        return Injector().Get<T>();
    }

    // The JSON texts posted to the collector so far, decoded, in order; then forgets every
    // request (the loader's downloads go through the same client).
    std::vector<std::string> TakeRecords() {
        std::vector<std::string> records;
        for (const auto& request : http.requests) {
            if (request.url != AnalyticsEndpoint::kDefault) {
                continue;
            }
            const auto* body = std::get_if<engine::HttpRawBody>(&request.body);
            EXPECT_NE(body, nullptr);
            if (body == nullptr) {
                continue;
            }
            EXPECT_EQ(body->contentType, "application/x-www-form-urlencoded");
            EXPECT_EQ(body->data.rfind("data=", 0), 0u) << body->data;
            records.push_back(FormDecode(body->data.substr(5)));
        }
        http.requests.clear();
        return records;
    }

    // The platform outlives the engine, whose objects hold it to the end.
    engine::DesktopDevice device;
    engine::MemoryPreferences preferences;
    RecordingHttp http;
    engine::SilentSoundPool sounds;
    std::shared_ptr<platform::ScriptedLocalNotifications> notifications =
        std::make_shared<platform::ScriptedLocalNotifications>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationRandom> random = std::make_shared<NotificationRandom>(7u);
    engine::Engine engine;
    engine::HeadlessDriver driver;
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
};

}  // namespace baize::shell::testing
