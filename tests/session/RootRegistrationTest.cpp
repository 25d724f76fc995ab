/*
 * Checks that the game-state parsers work when they are registered in the application's real root
 * context and not in the harness's own. The fixture collects the bindings, hands them to the
 * bootstrap and drives frames by hand. The tests then send messages through a child context or the
 * root and watch where they take effect. Together they show that the game-state signals are shared
 * between contexts, while the signal for profile replies starts the parser only on the root's own
 * instance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SessionHarness.h"
#include "core/models/PlayerProfileModel.h"
#include "core/root/ClientBootstrap.h"
#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "engine/prefs/MemoryPreferences.h"
#include "inject/Context.h"
#include "support/LogCapture.h"

namespace baize::session {
namespace {

// A plain child context, as a screen's would be.
class ChildContext final : public inject::Context {
public:
    ChildContext() : inject::Context(nullptr) { Start(); }
};

// The parsers as the application's root binds them, next to the folders they need.
class RootRegistrationTest : public ::testing::Test {
protected:
    // The settings model and the player service are added beside the parsers with cross-context
    // scope. All additions have to be made before CreateRoot, which takes the collected extensions
    // over. The service member is already set at that point, since member initializers run before
    // this body.
    RootRegistrationTest() {
        core::RootBindingExtensions extensions;
        extensions.Add(core::RootBindingStep::Models, [](core::RootContext& root) {
            root.GetInjector().BindSingleton<shell::SettingsModel>(inject::Scope::CrossContext);
        });
        extensions.Add(core::RootBindingStep::Services, [this](core::RootContext& root) {
            root.GetInjector().BindValue<core::IPlayerService>(service,
                                                               inject::Scope::CrossContext);
        });
        AddGamestateParsers(extensions);
        core::ClientBootstrap::CreateRoot(engine, core::RootPlatform{nullptr, &preferences},
                                          std::move(extensions));
    }
    // Runs before any member is destroyed, so scene objects go while the engine, the preferences
    // and the service still exist.
    ~RootRegistrationTest() override { engine.GetScene().DestroyAll(); }

    // Relies on the fixture having created the root before a test makes a ChildContext, so that
    // the root is the first context.
    inject::Injector& Root() { return inject::Context::FirstContext()->GetInjector(); }

    testing::LogCapture capture;
    std::shared_ptr<fixture::RecordingPlayerService> service =
        std::make_shared<fixture::RecordingPlayerService>();
    engine::MemoryPreferences preferences;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 1.0 / 60.0};
};

TEST_F(RootRegistrationTest, AGameStateLoadsThroughTheRootsOwnRunnerAndModels) {
    ChildContext child;
    int updated = 0;
    std::vector<std::string> results;
    auto a =
        child.GetInjector().Get<core::PlayerInfoUpdatedSignal>()->AddListener([&] { ++updated; });
    auto b = child.GetInjector().Get<core::GameStateResultSignal>()->AddListener(
        [&](const std::string& text) { results.push_back(text); });
    const std::string text = fixture::PlayerInfo().dump();
    child.GetInjector().Get<core::OnLoadGamestateMessageSignal>()->Dispatch(text);
    // The result is not expected at once: the load is given a few frames on the routine runner to
    // finish.
    driver.RunFrames(5);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(results, std::vector<std::string>{text});
    EXPECT_EQ(Root().Get<core::PlayerGamestateModel>()->PlayerInventoryModel().Gamechips.Value(),
              1500);
}

TEST_F(RootRegistrationTest, ProfileRepliesRunOnTheRootsOwnSignal) {
    std::vector<std::shared_ptr<core::PlayerProfileModel>> profiles;
    auto c = Root().Get<core::LoadedPlayerProfileSignal>()->AddListener(
        [&](std::shared_ptr<core::PlayerProfileModel> p) { profiles.push_back(p); });
    const std::string profile =
        R"({"user_id":5,"player_info":{"coins":1,"total_won_coins":2,"active_cue":"C",)"
        R"("highest_break":3},"social":{"social":{"nick":"N","img_url":"","country":"X"}},)"
        R"("games":{"games":[]}})";
    ChildContext child;
    auto inChild = child.GetInjector().TryGet<core::OnGetPlayerProfileSignal>();
    auto inRoot = Root().Get<core::OnGetPlayerProfileSignal>();
    // Holds both when the child has no such signal and when it has an instance of its own, which
    // is why the dispatch below first tests for null.
    EXPECT_NE(inChild, inRoot);
    if (inChild) {
        inChild->Dispatch(profile);
    }
    EXPECT_TRUE(profiles.empty()) << "a child's instance runs no root command";
    inRoot->Dispatch(profile);
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0]->Nick, "N");
}

}  // namespace
}  // namespace baize::session
