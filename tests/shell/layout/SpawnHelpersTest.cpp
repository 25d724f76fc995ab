/*
 * Checks the helpers that sit on a template's placeholder and decide whether the template is
 * spawned and how the new instance looks, and two components that work on toggles. The fixture
 * registers three small templates and binds the feature switches and an asset store in memory. A
 * test passes Spawn a function that adds helpers to the placeholder; the injector then fills them,
 * the spawner makes the instance, and the test reads its picture or toggle. Random draws share one
 * global generator, so a test that compares sequences sets the seed before each of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/spawn/SceneObjectHelper.h"
#include "common/spawn/TemplateSpawner.h"
#include "core/assets/Asset.h"
#include "core/assets/BilliardsAssetManager.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "inject/Context.h"
#include "shell/layout/AvaliabilityFeatureDisableInitializer.h"
#include "shell/layout/RandomAssetInitializer.h"
#include "shell/layout/RandomImageInitializer.h"
#include "shell/layout/SideButtonHandler.h"
#include "shell/layout/SideButtonInitializer.h"
#include "shell/layout/ToggleGroupFinder.h"
#include "shell/localization/MemoryAssets.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

using common::SceneObjectHelper;
using engine::SceneObject;

// Templates spawned through placeholders under a root context, with the feature switches and
// the asset lookups the helpers read.
class SpawnHelpersTest : public ::testing::Test {
protected:
    SpawnHelpersTest() {
        context.Start();
        auto& in = context.GetInjector();
        in.BindSingleton<core::FeaturesAvailabilityModel>();
        // The same store is bound for direct use and given to the asset manager by hand, so both
        // ways of looking up a sprite see what AddSprite puts in.
        in.BindValue<core::IAssetsRepository>(assets);
        auto manager = std::make_shared<core::BilliardsAssetManager>();
        manager->AssetsManager = assets;
        in.BindValue<core::BilliardsAssetManager>(manager);
        features = in.Get<core::FeaturesAvailabilityModel>();
        AddSprite("DynamicTextures/Side/Shop");
        AddSprite("DynamicTextures/Random/B");

        engine.Templates().Register("Prefabs/Test/Card", [](SceneObject& root) {
            root.AddComponent<engine::Image>().SetSprite("Template Picture");
        });
        // The first toggle in the tree sits on an inactive child and the usable one on Frame,
        // after it. A search that ignored the active state would stop at the wrong one.
        engine.Templates().Register("Prefabs/Test/SideButton", [](SceneObject& root) {
            SceneObject& hidden = root.GetScene().CreateObject("Hidden", &root);
            hidden.SetActive(false);
            hidden.AddComponent<engine::Toggle>();
            SceneObject& frame = root.GetScene().CreateObject("Frame", &root);
            root.GetScene()
                .CreateObject("Icon", &frame)
                .AddComponent<engine::Image>()
                .SetSprite("Template Icon");
            frame.AddComponent<engine::Toggle>();
        });
        // The reverse of the side button: the toggle is active, but the only icon is on an
        // inactive child, so there is no active icon to set.
        engine.Templates().Register("Prefabs/Test/PlainButton", [](SceneObject& root) {
            root.AddComponent<engine::Toggle>();
            SceneObject& icon = root.GetScene().CreateObject("Icon", &root);
            icon.SetActive(false);
            icon.AddComponent<engine::Image>().SetSprite("Template Icon");
        });
    }
    ~SpawnHelpersTest() override { engine.GetScene().DestroyAll(); }

    void AddSprite(const std::string& path) {
        assets->assets[path] =
            std::make_shared<core::SpriteAsset>(core::ReduceToAssetName(path), nullptr);
    }
    // A placeholder for the template; configure adds its helpers.
    template <class Configure>
    SceneObject* Spawn(const std::string& path, Configure configure) {
        SceneObject& placeholder = engine.GetScene().CreateObject("Placeholder");
        placeholder.AddComponent<common::TemplateSpawner>().SetTemplateToInstantiate(
            engine.Templates().Find(path));
        // The helpers have to be in place before the next call, which injects them and spawns in
        // one go. The result is null when a helper has stopped the spawn.
        configure(placeholder);
        SceneObjectHelper::InjectAndSpawnSubTemplates(placeholder, context.GetInjector());
        return placeholder.GetComponent<common::TemplateSpawner>()->CreatedInstance();
    }
    // The object, the named child and its image must exist, as none of them is checked. The child
    // may be a path such as Frame/Icon, and it may be inactive.
    static std::string Picture(SceneObject* o, const char* child = nullptr) {
        SceneObject* target = child ? o->FindChild(child) : o;
        return target->GetComponent<engine::Image>()->Sprite();
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    inject::Context context;
    std::shared_ptr<testing::MemoryAssets> assets = std::make_shared<testing::MemoryAssets>();
    std::shared_ptr<core::FeaturesAvailabilityModel> features;
};

TEST_F(SpawnHelpersTest, APlaceholderOfASwitchedOffFeatureSpawnsNothing) {
    auto withSwitch = [](SceneObject& p) {
        p.AddComponent<AvaliabilityFeatureDisableInitializer>().feature =
            core::FeatureType::SCRATCH_CARDS;
    };
    EXPECT_EQ(Spawn("Prefabs/Test/Card", withSwitch), nullptr);  // never sent: off
    features->AddFeature("scratch_cards", false);
    EXPECT_EQ(Spawn("Prefabs/Test/Card", withSwitch), nullptr);
    // The entry that says off is cleared first, so the last spawn depends on the new entry alone.
    features->ClearGlobalAvailability();
    features->AddFeature("scratch_cards", true);
    EXPECT_NE(Spawn("Prefabs/Test/Card", withSwitch), nullptr);
}

TEST_F(SpawnHelpersTest, RandomPicturesComeFromTheListEvenlyAndRepeatablyWithTheSeed) {
    const std::vector<std::string> list{"A", "B", "C"};
    auto withList = [&](SceneObject& p) {
        p.AddComponent<RandomImageInitializer>().randomSprites = list;
    };
    // Each draw spawns a whole new card, so n draws are n separate initialisers that take their
    // turns from the one generator.
    auto draw = [&](int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(Picture(Spawn("Prefabs/Test/Card", withList)));
        }
        return out;
    };
    engine::Random::InitState(11);
    const auto first = draw(60);
    // The first 60 draws have moved the generator on. Without the same seed again the second
    // sequence would start from another state.
    engine::Random::InitState(11);
    EXPECT_EQ(draw(60), first);
    // This asks that each picture turns up at least once in 60 draws, not how often. The seed is
    // fixed, so the outcome does not vary between runs. The brackets around the expected set keep
    // its commas from splitting the macro's arguments.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()),
              (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(SpawnHelpersTest, RandomAssetsAreLookedUpAndAMissingOneLeavesNoSprite) {
    auto withPaths = [](std::vector<std::string> paths) {
        // The list is captured by value because the returned function runs after withPaths has
        // ended. With a single path in the list the draw has only one possible result.
        return [paths](SceneObject& p) {
            p.AddComponent<RandomAssetInitializer>().randomAssets = paths;
        };
    };
    EXPECT_EQ(Picture(Spawn("Prefabs/Test/Card", withPaths({"DynamicTextures/Random/B"}))),
              "DynamicTextures/Random/B");
    // A path that is not found clears the picture. This differs from an empty list, which leaves
    // the template's own picture in place.
    EXPECT_EQ(Picture(Spawn("Prefabs/Test/Card", withPaths({"DynamicTextures/Random/None"}))), "");
}

TEST_F(SpawnHelpersTest, EmptyRandomListsAreTemplateErrorsThatSetNothing) {
    // Made before the spawns so that it catches their messages. The messages name the placeholder,
    // which carries the initialiser, and not the new card.
    baize::testing::LogCapture log;
    SceneObject* image = Spawn("Prefabs/Test/Card",
                               [](SceneObject& p) { p.AddComponent<RandomImageInitializer>(); });
    SceneObject* asset = Spawn("Prefabs/Test/Card",
                               [](SceneObject& p) { p.AddComponent<RandomAssetInitializer>(); });
    EXPECT_EQ(Picture(image), "Template Picture");
    EXPECT_EQ(Picture(asset), "Template Picture");
    EXPECT_TRUE(log.Contains("Template error: RandomImageInitializer on Placeholder"));
    EXPECT_TRUE(log.Contains("Template error: RandomAssetInitializer on Placeholder"));
}

TEST_F(SpawnHelpersTest, ASideButtonGetsItsIconAndItsFirstActiveToggleState) {
    struct Case {
        const char* icon;
        const char* iconName;
        const char* shown;
    };
    // A name in iconName wins over Icon, and with neither the template's picture stays. The last
    // row shows that a name that cannot be found gives an empty picture and does not fall back to
    // Icon.
    for (const Case& c :
         {Case{"Own Icon", "", "Own Icon"}, Case{"", "", "Template Icon"},
          Case{"Own Icon", "DynamicTextures/Side/Shop", "DynamicTextures/Side/Shop"},
          Case{"Own Icon", "DynamicTextures/Side/Missing", ""}}) {
        SceneObject* button = Spawn("Prefabs/Test/SideButton", [&](SceneObject& p) {
            auto& init = p.AddComponent<SideButtonInitializer>();
            init.Icon = c.icon;
            init.iconName = c.iconName;
            init.isOn = true;
        });
        EXPECT_EQ(Picture(button, "Frame/Icon"), c.shown) << c.icon << " / " << c.iconName;
        EXPECT_TRUE(button->FindChild("Frame")->GetComponent<engine::Toggle>()->IsOn());
        EXPECT_FALSE(button->FindChild("Hidden")->GetComponent<engine::Toggle>()->IsOn());
    }
}

TEST_F(SpawnHelpersTest, ASideButtonWithoutAnActiveIconIsATemplateErrorAndKeepsItsState) {
    baize::testing::LogCapture log;
    SceneObject* button = Spawn("Prefabs/Test/PlainButton", [](SceneObject& p) {
        auto& init = p.AddComponent<SideButtonInitializer>();
        init.Icon = "Own Icon";
        init.isOn = true;
    });
    // Stops the test here if nothing was spawned, since the lines below use the pointer. The spawn
    // itself must succeed even though the initialiser reports an error.
    ASSERT_NE(button, nullptr);
    // isOn was set to true, yet the toggle stays off: the missing icon ends the work before the
    // state is applied.
    EXPECT_FALSE(button->GetComponent<engine::Toggle>()->IsOn());
    EXPECT_EQ(Picture(button, "Icon"), "Template Icon");
    EXPECT_TRUE(log.Contains("Template error: SideButtonInitializer on Placeholder"));
}

TEST_F(SpawnHelpersTest, TheSideButtonHandlerForwardsItsTogglesChangesUntilDestroyed) {
    SceneObject& root = engine.GetScene().CreateObject("Side");
    SceneObject& hidden = engine.GetScene().CreateObject("Hidden", &root);
    hidden.SetActive(false);
    auto& toggle = hidden.AddComponent<engine::Toggle>();
    auto& handler = root.AddComponent<SideButtonHandler>();
    std::vector<bool> heard;
    auto connection = handler.onValueChange->Subscribe([&](bool v) { heard.push_back(v); });
    // The handler gets a frame to find its toggle before the first change. The toggle is on an
    // inactive child and must be found all the same.
    driver.RunFrame();
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    // Only the handler is destroyed. The toggle lives on and changes once more, so a third entry
    // in the list would mean that the handler was still listening to it.
    engine.GetScene().DestroyImmediate(handler);
    toggle.SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(SpawnHelpersTest, AToggleJoinsTheNearestGroupAbove) {
    // Two groups lie above the item, and the inner one must win. The lone toggle has no group
    // above it and must end up with none, without an error.
    SceneObject& outer = engine.GetScene().CreateObject("Outer");
    outer.AddComponent<engine::ToggleGroup>();
    SceneObject& inner = engine.GetScene().CreateObject("Inner", &outer);
    auto& nearest = inner.AddComponent<engine::ToggleGroup>();
    SceneObject& item = engine.GetScene().CreateObject("Item", &inner);
    auto& toggle = item.AddComponent<engine::Toggle>();
    item.AddComponent<ToggleGroupFinder>();
    SceneObject& lone = engine.GetScene().CreateObject("Lone");
    auto& loneToggle = lone.AddComponent<engine::Toggle>();
    lone.AddComponent<ToggleGroupFinder>();
    driver.RunFrame();
    EXPECT_EQ(toggle.Group(), &nearest);
    EXPECT_EQ(loneToggle.Group(), nullptr);
}

}  // namespace
}  // namespace baize::shell
