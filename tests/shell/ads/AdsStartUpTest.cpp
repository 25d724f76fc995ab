/*
 * Boots the client root with a scripted ad mediation and checks how start-up hands the
 * advertising-id answer to the ads service as consent. ClientRun builds the engine, the platform
 * services and the root, with the mediation bound into the root's injector as it is created. The
 * root object starts on the first frame, and this is when the service is initialised and the
 * consent reaches the mediation. The advertising-id client is process-wide state, so the consent
 * test sets it before building a run and clears it at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/root/ClientBootstrap.h"
#include "core/root/RootContext.h"
#include "core/root/UnreachableHost.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "platform/ads/AdTrackingService.h"
#include "platform/ads/ScriptedAdMediation.h"
#include "shell/ShellRegistration.h"
#include "shell/ads/AdsService.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

class FixedClient : public platform::IAdvertisingIdClient {
public:
    explicit FixedClient(int answer) : answer_(answer) {}
    bool IsLimitAdTrackingEnabled() override {
        // A negative answer simulates a query that fails; 1 reads as limited and 0 as not limited.
        if (answer_ < 0) {
            throw std::runtime_error("advertising id service unavailable");
        }
        return answer_ == 1;
    }

private:
    int answer_;
};

// One client run: the root object, its context and the ad SDK it was given.
struct ClientRun {
    ClientRun() : device(engine::DesktopDevice::NoSystemFacts{}), driver(engine) {
        core::RootBindingExtensions extensions;
        extensions.Add(core::RootBindingStep::Context, [this](core::RootContext& root) {
            root.GetInjector().BindValue<platform::IAdMediation>(mediation,
                                                                 inject::Scope::CrossContext);
        });
        // Both this and the binding above fill the same extensions object, so they must come
        // before it is moved into CreateRoot.
        ShellRegistration::Register(engine.Templates(), extensions);
        core::ClientBootstrap::CreateRoot(engine,
                                          core::RootPlatform{&device, &preferences, &http, &sounds},
                                          std::move(extensions));
    }

    std::shared_ptr<platform::ScriptedAdMediation> mediation =
        std::make_shared<platform::ScriptedAdMediation>();
    engine::DesktopDevice device;
    engine::MemoryPreferences preferences;
    core::UnreachableHost http;
    engine::SilentSoundPool sounds;
    // Declared after the objects whose addresses the root receives, so the engine is destroyed
    // before them.
    engine::Engine engine;
    engine::HeadlessDriver driver;
};

TEST(AdsStartUpTest, TheRootStartsTheAdsWithConsentUnlessTrackingIsLimited) {
    struct Case {
        const char* device;
        int limited;  // 1 limited, 0 not, -1 the query fails
        bool consent;
    };
    // Consent is the opposite of limited tracking, and a failed query counts as not limited: -1
    // logs the error and still gives consent.
    const std::vector<Case> cases = {
        {"limits ad tracking", 1, false},
        {"does not limit it", 0, true},
        {"cannot tell", -1, true},
    };
    for (const auto& c : cases) {
        testing::LogCapture log;
        platform::GoogleAdTrackingService::SetClient(std::make_shared<FixedClient>(c.limited));
        ClientRun run;
        EXPECT_TRUE(run.mediation->consents.empty()) << "not before the root object starts";
        run.driver.RunFrame();
        EXPECT_EQ(run.mediation->consents, (std::vector<bool>{c.consent})) << c.device;
        EXPECT_EQ(run.mediation->applicationKeys.size(), 1u) << c.device;
        EXPECT_EQ(log.Contains("GoogleAdTrackingService IsLimitedAdTracking: advertising id "
                               "service unavailable"),
                  c.limited < 0)
            << c.device;
    }
    platform::GoogleAdTrackingService::SetClient(nullptr);
}

TEST(AdsStartUpTest, TheServiceIsOneSharedInstanceBehindBothKeys) {
    ClientRun run;
    auto& injector = inject::Context::FirstContext()->GetInjector();
    auto service = injector.Get<AdsService>();
    // The service is converted to its interface first so that both sides are addresses of the same
    // base part.
    EXPECT_EQ(static_cast<core::IAdsInit*>(service.get()), injector.Get<core::IAdsInit>().get());
    run.driver.RunFrame();
    run.mediation->ReportInitialized();
    EXPECT_TRUE(service->IsInitialized());
}

}  // namespace
}  // namespace baize::shell
