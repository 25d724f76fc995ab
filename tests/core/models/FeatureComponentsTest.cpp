/*
 * Checks scene components that show or hide their object by a feature switch, or that choose which
 * template a placeholder spawns. The fixture's root context holds one switch model and one
 * "parsed" signal, which the tests and the components share. A test changes a switch and
 * dispatches the signal, and each subscribed component then sets its object's active state.
 * Components subscribe when they start, so a frame has to run before the first dispatch. The
 * spawning tests instead build a host template, instantiate it with the root injector and look at
 * the children it produced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/spawn/SceneObjectHelper.h"
#include "common/spawn/TemplateSpawner.h"
#include "core/models/CheckAvailabilityFeatures.h"
#include "core/models/CheckAvailabilityFeaturesAfterParsed.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/TemplateSelectors.h"
#include "core/signals/ParsedResultSignals.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/template/ObjectTemplate.h"
#include "inject/Context.h"
#include "support/LogCapture.h"

namespace baize::core {
namespace {

using common::SceneObjectHelper;

// A scene under a root context that shares the feature switches, as the application has it.
struct FeatureScene : ::testing::Test {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    inject::Context root;
    std::shared_ptr<FeaturesAvailabilityModel> features;
    // The same instance the components listen to, so its listener count shows whether they
    // subscribed and unsubscribed.
    std::shared_ptr<FeaturesParsedSignal> parsed;

    void SetUp() override {
        root.Start();
        auto& injector = root.GetInjector();
        injector.BindSingleton<FeaturesAvailabilityModel>(inject::Scope::CrossContext);
        injector.BindSingleton<FeaturesParsedSignal>(inject::Scope::CrossContext);
        features = injector.Get<FeaturesAvailabilityModel>();
        parsed = injector.Get<FeaturesParsedSignal>();
    }

    // What the game-state handler does with the player's switches.
    void ParseOverride(bool enabled) {
        // Clearing comes first, so the player's earlier switch does not remain as a duplicate
        // name. The signal goes last, because listeners read the model when it arrives and would
        // otherwise see the old value.
        features->ClearAvailabilityOverrides();
        features->AddFeatureOverride("shop_tooltip", enabled);
        parsed->Dispatch();
    }

    // Both fields are set after AddComponent, which works because the component doesn't start
    // before the next frame. The scene owns the object, so the reference is good only until the
    // object is destroyed.
    engine::SceneObject& Watcher(bool invert) {
        auto& object = engine.GetScene().CreateObject(invert ? "inverted" : "shown");
        auto& check = object.AddComponent<CheckAvailabilityFeaturesAfterParsed>();
        check.feature = FeatureType::SHOP_TOOLTIP;
        check.invert = invert;
        return object;
    }

    // A template with a marker child, to tell which one a placeholder produced.
    const engine::ObjectTemplate& Marked(const std::string& name) {
        // The name is captured by copy: the parameter may refer to a temporary string that is gone
        // by the time the template is built.
        return engine.Templates().Register(
            "Prefabs/Test/" + name, [name](engine::SceneObject& rootObject) {
                rootObject.GetScene().CreateObject(name + "Marker", &rootObject);
            });
    }
};

TEST_F(FeatureScene, FollowsEachParseOfTheSwitches) {
    testing::LogCapture log;
    auto& shown = Watcher(false);
    auto& inverted = Watcher(true);
    driver.RunFrame();  // start: registers with the root context, then the first update
    // Nothing has been parsed yet and an unnamed feature is off, so the plain watcher hides itself
    // and the inverted one stays visible.
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_TRUE(inverted.ActiveSelf());

    ParseOverride(true);
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_FALSE(inverted.ActiveSelf());

    ParseOverride(false);  // a hidden object still follows the next parse
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_TRUE(inverted.ActiveSelf());

    // The plain watcher's object is inactive at this point, so its subscription must not depend on
    // the object being active; otherwise it could never come back.
    ParseOverride(true);
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_FALSE(log.Contains("No context"));
}

TEST_F(FeatureScene, DestroyedComponentUnsubscribes) {
    auto& shown = Watcher(false);
    driver.RunFrame();
    EXPECT_EQ(parsed->ListenerCount(), 1u);
    // The signal outlives the object, since the root context and the fixture both hold it. A
    // listener left behind would be called on a destroyed component at the next dispatch.
    engine.GetScene().DestroyImmediate(shown);
    EXPECT_EQ(parsed->ListenerCount(), 0u);
    ParseOverride(true);  // must not reach the destroyed object
}

TEST_F(FeatureScene, ClonedWatcherKeepsItsSettingsAndWiresItself) {
    auto& original = Watcher(true);
    // Cloned before the first frame, so neither component has subscribed yet and each does so when
    // it starts. The count of 2 below means one subscription each.
    auto& copy = engine.GetScene().Instantiate(original);
    driver.RunFrame();
    ParseOverride(true);
    // The feature is on and the copy is hidden, which shows that the invert setting was cloned
    // too.
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(parsed->ListenerCount(), 2u);
}

TEST_F(FeatureScene, SpawnedObjectActiveOnlyWhenFeatureIsOn) {
    const auto& content = Marked("Content");
    const auto& host =
        engine.Templates().Register("Prefabs/Test/Host", [&](engine::SceneObject& rootObject) {
            auto& placeholder = rootObject.GetScene().CreateObject("ScratchPage", &rootObject);
            placeholder.AddComponent<common::TemplateSpawner>().SetTemplateToInstantiate(&content);
            placeholder.AddComponent<CheckAvailabilityFeatures>().FeatureName = "scratch_cards";
        });
    auto& injector = root.GetInjector();

    // The spawned page (inactive ones included): the child of the host holding the marker.
    auto page = [](const engine::SceneObject& hostObject) -> const engine::SceneObject* {
        for (size_t i = 0; i < hostObject.ChildCount(); ++i) {
            if (hostObject.Child(i).FindChild("ContentMarker")) {
                return &hostObject.Child(i);
            }
        }
        return nullptr;
    };
    const auto* off = page(SceneObjectHelper::InstantiateWithSubTemplates(host, injector));
    ASSERT_NE(off, nullptr);
    // The page is still spawned when the feature is off, only inactive.
    EXPECT_FALSE(off->ActiveSelf());

    // No signal is dispatched and no frame is run after this, so the second page must read the
    // switch while it is being spawned.
    features->AddFeature("scratch_cards", true);
    const auto* on = page(SceneObjectHelper::InstantiateWithSubTemplates(host, injector));
    ASSERT_NE(on, nullptr);
    EXPECT_TRUE(on->ActiveSelf());
}

TEST_F(FeatureScene, SelectorsPickTheSnookerAndPhoneVariants) {
    const auto& snooker = Marked("Snooker");
    const auto& pool = Marked("Pool");
    const auto& android = Marked("Android");
    const auto& ios = Marked("Ios");
    const auto& web = Marked("Web");
    const auto& host =
        engine.Templates().Register("Prefabs/Test/Variants", [&](engine::SceneObject& rootObject) {
            auto& game = rootObject.GetScene().CreateObject("Game", &rootObject);
            // The spawner is preset with the pool template and the one below with the web
            // template. Finding the snooker and Android markers therefore proves that the
            // selectors replaced the template before the spawner used it.
            game.AddComponent<common::TemplateSpawner>().SetTemplateToInstantiate(&pool);
            auto& app = game.AddComponent<AppTemplateSelector>();
            app.snookerTemplate = &snooker;
            app.poolTemplate = &pool;
            auto& platform = rootObject.GetScene().CreateObject("Platform", &rootObject);
            platform.AddComponent<common::TemplateSpawner>().SetTemplateToInstantiate(&web);
            auto& selector = platform.AddComponent<PlatformTemplateSelector>();
            selector.androidTemplate = &android;
            selector.iOsTemplate = &ios;
            selector.WebGL = &web;
        });

    auto& made = SceneObjectHelper::InstantiateWithSubTemplates(host, root.GetInjector());
    // FindInChildren throws out_of_range when there is no such child, so "no throw" means present
    // and "throws" means absent.
    EXPECT_NO_THROW(SceneObjectHelper::FindInChildren(made, "SnookerMarker"));
    EXPECT_NO_THROW(SceneObjectHelper::FindInChildren(made, "AndroidMarker"));
    EXPECT_THROW(SceneObjectHelper::FindInChildren(made, "PoolMarker"), std::out_of_range);
    EXPECT_THROW(SceneObjectHelper::FindInChildren(made, "WebMarker"), std::out_of_range);
}

}  // namespace
}  // namespace baize::core
