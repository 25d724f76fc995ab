/*
 * Drives the achievement notice through a real shell root and engine, with picture loading held
 * under the test's control. The fixture binds the pending list, configuration and app state; a
 * test fills the list, and Open() instantiates the window, shows it and runs one frame. Picture
 * requests then wait in DeferredAssets until the test answers them, while scripted time lets
 * fades, closing and scrolling play out. The log records the close signal and the OK callback in
 * the order they happen. The last test covers the top bar setter alone, without a window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/spawn/SceneObjectHelper.h"
#include "common/spawn/TemplateSpawner.h"
#include "core/models/AchievementsConfigModel.h"
#include "core/models/PendingAchievementsModel.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/ShellFixture.h"
#include "shell/bonus/ShareController.h"
#include "shell/components/AppStateAnimationController.h"
#include "shell/windows/WindowContentVO.h"
#include "table/achievements/AchievementImageEnabler.h"
#include "table/achievements/AchievementNotifItemController.h"
#include "table/achievements/AchievementNotificationController.h"
#include "table/achievements/AchievementNotificationTemplates.h"

namespace baize::table {
namespace {

using core::AchievementModel;
using core::GameTypes;
using engine::SceneObject;

// Pictures that arrive when the test says: each request waits until delivered or refused.
class DeferredAssets : public core::IAssetsRepository {
public:
    // Keeps both callbacks, so the answer can come long after the requester has gone.
    struct Request {
        std::string name;
        core::AssetCallback success;
        std::function<void()> failure;
    };
    std::vector<Request> requests;

    // Nothing is ever available at once, which forces pictures through GetAssetAsync.
    bool AssetExists(const std::string&) override { return false; }
    std::shared_ptr<core::Asset> GetAsset(const std::string&, const core::AssetType&) override {
        return nullptr;
    }
    void GetAssetAsync(const std::string& name, const core::AssetType&, core::AssetCallback success,
                       std::function<void()> failure) override {
        requests.push_back({name, std::move(success), std::move(failure)});
    }
    // Requests are numbered in the order they were made and stay in the list once answered, so the
    // indices hold for the whole test. The sprite carries the requested name, which is what tests
    // compare with Sprite().
    void Deliver(size_t i) {
        requests[i].success(std::make_shared<core::SpriteAsset>(requests[i].name, nullptr));
    }
    // Calls failure unchecked, so it is only for requests made with a failure callback.
    void Refuse(size_t i) { requests[i].failure(); }
};

class AchievementNotificationTest : public ::testing::Test {
protected:
    AchievementNotificationTest() {
        auto& injector = root.context.GetInjector();
        using inject::Scope;
        // The shell root already binds a repository; it is removed first so that windows created
        // later get the deferred one.
        injector.Unbind<core::IAssetsRepository>();
        injector.BindValue<core::IAssetsRepository>(
            std::static_pointer_cast<core::IAssetsRepository>(assets), Scope::CrossContext);
        injector.BindValue<core::PendingAchievementsModel>(pending, Scope::CrossContext);
        if (!injector.HasBinding<core::AppStateModel>()) {
            injector.BindValue<core::AppStateModel>(state, Scope::CrossContext);
        } else {
            // Takes over the state the root already has; setting the game on a separate instance
            // would not reach the window.
            state = injector.Get<core::AppStateModel>();
        }
        injector.BindValue<core::AchievementsConfigModel>(config, Scope::CrossContext);
        // Entries 0 to 5 have an id equal to their index, so id 12 or 99 has no configuration.
        config->achievements.resize(6);
        for (int id = 0; id < 6; ++id) {
            config->achievements[static_cast<size_t>(id)].Id = id;
        }
        // Three levels, so valid level indices are 0 to 2. Index 1 has the value 5, which matches
        // the "Pot 5 long balls" text below.
        config->achievements[4].levels = {1, 5, 10};
        root.assets->AddText("Languages/vocabulary_en_us",
                             "IDS_OK=OK\nIDS_CONGRATULATIONS=Congratulations!\n"
                             "IDS_PLAY_FOR_FREE=Play for free\n"
                             "IDS_ACHIEVEMENT_4_1_TITLE=Sharpshooter II\n"
                             "IDS_ACHIEVEMENT_4_1_DESC=Pot 5 long balls\n");
        root.Get<shell::IVocabularyService>()->Initialize("en_US");
        AchievementNotificationTemplates::Register(engine.Templates());
        state->SetCurrentGame(GameTypes::Snooker);
        connections += root.Get<core::CloseTopWindowSignal>()->AddListener(
            [this] { log.push_back("close signal"); });
    }
    // Destroys the scene while the root, the log and the assets still exist, as components may use
    // them on the way out.
    ~AchievementNotificationTest() override { engine.GetScene().DestroyAll(); }

    // The window as the match end opens it.
    AchievementNotificationController& Open() {
        auto& object = common::SceneObjectHelper::InstantiateWithSubTemplates(
            *engine.Templates().Find(AchievementNotificationTemplates::kWindow),
            root.context.GetInjector());
        window = &object;
        auto* controller = object.GetComponent<AchievementNotificationController>();
        // Registered before the window is shown, so no close can come ahead of it.
        controller->CallbackActionOnOK([this] { log.push_back("callback"); });
        root.Get<core::ShowWindowSignal>()->Dispatch(
            std::make_shared<shell::WindowContentVO>(object, true, shell::Window::OTHER, true));
        // One frame lets the new objects start; tests can then look at items and picture requests
        // right away.
        driver.RunFrame();
        return *controller;
    }
    void Run(double seconds) { driver.RunFor(seconds); }
    // Searches depth first, the object itself included, and returns the first match. Names need
    // not be unique, so a parent wins over its descendants. Switched-off objects are found as
    // well, which the visibility checks rely on.
    static SceneObject* FindIn(SceneObject& object, const std::string& name) {
        if (object.Name() == name) {
            return &object;
        }
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            if (SceneObject* found = FindIn(object.Child(i), name)) {
                return found;
            }
        }
        return nullptr;
    }
    // Needs a window from Open() that has not been destroyed since.
    SceneObject* Find(const std::string& name) const { return FindIn(*window, name); }
    std::vector<AchievementNotifItemController*> Items() const {
        return window->GetComponentsInChildren<AchievementNotifItemController>(true);
    }

    // Declared ahead of the driver and the root, which are built on it and must be destroyed
    // before it.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    shell::ShellRoot root{engine};
    std::shared_ptr<DeferredAssets> assets = std::make_shared<DeferredAssets>();
    std::shared_ptr<core::PendingAchievementsModel> pending =
        std::make_shared<core::PendingAchievementsModel>();
    std::shared_ptr<core::AppStateModel> state = std::make_shared<core::AppStateModel>();
    std::shared_ptr<core::AchievementsConfigModel> config =
        std::make_shared<core::AchievementsConfigModel>();
    SceneObject* window = nullptr;
    std::vector<std::string> log;
    // Comes after log and is therefore destroyed before it, since the listener writes to log.
    engine::ConnectionSet connections;
};

// Runs the same checks for one, two and five achievements: the large pictures belong to the single
// case alone, while the list has an item for each achievement in all of them.
TEST_F(AchievementNotificationTest, OneAchievementKeepsThePicturesTwoHideThemAndListBoth) {
    for (int count : {1, 2, 5}) {
        SCOPED_TRACE(count);
        // Starts each pass with an empty list; entries left from the pass before would add to the
        // item count.
        pending->Remove();
        for (int i = 0; i < count; ++i) {
            pending->Add(GameTypes::Snooker, AchievementModel(i, 1, 0));
        }
        Open();
        const bool one = count == 1;
        EXPECT_EQ(Find("SnookerPlayers")->ActiveSelf(), one);
        EXPECT_EQ(Find("Shine")->ActiveSelf(), one);
        // The spawned picture took the placeholder's name and place.
        auto* large = Find("LargeImage");
        ASSERT_NE(large, nullptr);
        // No spawner on the object proves that this is the spawned picture and not the placeholder
        // of the same name.
        ASSERT_EQ(large->GetComponent<common::TemplateSpawner>(), nullptr);
        EXPECT_EQ(large->ActiveSelf(), one);
        EXPECT_EQ(Items().size(), static_cast<size_t>(count));
        auto* scroll = window->GetComponentInChildren<engine::ScrollRect>(true);
        // Pushed to the far end so that the check has something to detect: within 0.12 s the
        // window must bring the list back to its start.
        scroll->SetHorizontalNormalizedPosition(1.0f);
        Run(0.12);
        EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);
        // Removed at once, so the next pass does not open its window over this one.
        engine.GetScene().DestroyImmediate(*window);
    }
}

TEST_F(AchievementNotificationTest, GrantedLevelsShowAsLevelIndexAndLoadTheirPictures) {
    // The index is the level minus one, but not below zero: level 4 gives 3, level 1 gives 0, and
    // level 0 also gives 0 where plain subtraction would give -1.
    const struct {
        int level;
        int index;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 3}};
    for (const auto& c : cases) {
        pending->Add(GameTypes::Snooker, AchievementModel(3, c.level, 0));
    }
    Open();
    const auto items = Items();
    ASSERT_EQ(items.size(), std::size(cases));
    // One request per item, in item order, which is why requests[i] can be checked against
    // items[i].
    ASSERT_EQ(assets->requests.size(), std::size(cases));
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string index = std::to_string(cases[i].index);
        EXPECT_EQ(items[i]->achievementName->GetText(), "IDS_ACHIEVEMENT_3_" + index + "_TITLE");
        EXPECT_EQ(items[i]->achievementDesc->GetText(),
                  "IDS_ACHIEVEMENT_3_" + index + "_COLLECTED");
        EXPECT_EQ(assets->requests[i].name, "achievement_3_" + index);
    }
    EXPECT_EQ(AchievementNotificationController::LevelIndex(-3), 0);
}

// Follows four pictures through success and three kinds of failure. Each must end with its spinner
// off and its image fully opaque, even where there is no sprite to show.
TEST_F(AchievementNotificationTest, APictureThatFailsShowsTheBackupAfterTheSpinner) {
    pending->Add(GameTypes::Snooker, AchievementModel(2, 1, 0));   // delivered
    pending->Add(GameTypes::Snooker, AchievementModel(2, 2, 0));   // refused: backup
    pending->Add(GameTypes::Snooker, AchievementModel(99, 1, 0));  // refused, no backup entry
    pending->Add(GameTypes::Snooker, AchievementModel(2, 40, 0));  // refused, no backup level
    auto& controller = Open();
    const auto items = Items();
    ASSERT_EQ(items.size(), 4u);
    // Set after opening and before the refusal, so the backup must be read when the picture fails
    // and not when the item is filled.
    items[1]->backupSprite = "Backup/2_1";
    assets->Deliver(0);
    for (size_t i = 1; i < 4; ++i) {
        assets->Refuse(i);
    }
    // At 0.1 s all four answers are in, but the spinners must still be active. The further 0.25 s
    // brings the total to 0.35 s, enough for both fades.
    Run(0.1);
    for (auto* item : items) {
        EXPECT_TRUE(item->rotator->ActiveSelf()) << "the spinner fades first";
    }
    Run(0.25);
    // In request order: the delivered picture, the backup set above, then two empty names for the
    // achievements without one.
    const std::string shown[] = {"achievement_2_0", "Backup/2_1", "", ""};
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(items[i]->rotator->ActiveSelf());
        EXPECT_EQ(items[i]->achievementImage->Sprite(), shown[i]);
        EXPECT_FLOAT_EQ(items[i]->achievementImage->Alpha(), 1.0f);
    }
    // An unknown id, a level past the end and a negative id all give an empty name instead of
    // reading out of range.
    EXPECT_EQ(controller.BackupSprite(99, 0), "");
    EXPECT_EQ(controller.BackupSprite(2, 40), "");
    EXPECT_EQ(controller.BackupSprite(-1, 0), "");
}

// Level 3 becomes index 2, so the item must show BackupSprite(1, 2). The last check keeps the
// comparison from passing with two empty names.
TEST_F(AchievementNotificationTest, TheTemplatesBackupIsUsedWhenThePictureIsMissing) {
    pending->Add(GameTypes::Snooker, AchievementModel(1, 3, 0));
    auto& controller = Open();
    assets->Refuse(0);
    Run(0.4);
    EXPECT_EQ(Items()[0]->achievementImage->Sprite(), controller.BackupSprite(1, 2));
    EXPECT_FALSE(controller.BackupSprite(1, 2).empty());
}

TEST_F(AchievementNotificationTest, APictureArrivingAfterTheWindowClosedIsDropped) {
    pending->Add(GameTypes::Snooker, AchievementModel(2, 1, 0));
    Open();
    // The reference turns null when the object is destroyed, whereas the plain window pointer
    // would dangle.
    engine::Ref<SceneObject> opened(*window);
    window->GetComponentInChildren<AchievementNotificationController>()->CloseWindow();
    Run(0.1);
    ASSERT_FALSE(opened.Get()) << "the window was not destroyed";
    // The item that asked is gone by now. Nothing is asserted after this; the test passes if the
    // late callback and the frames that follow touch no destroyed object.
    assets->Deliver(0);
    Run(0.4);
}

TEST_F(AchievementNotificationTest, OkClosesThenRunsTheCallbackAndTheGamesListIsCleared) {
    pending->Add(GameTypes::Snooker, AchievementModel(2, 1, 0));
    pending->Add(GameTypes::Snooker, AchievementModel(3, 1, 0));
    pending->Add(GameTypes::Billiard8, AchievementModel(1, 1, 0));
    auto& controller = Open();
    ASSERT_NE(controller.okButton.Get(), nullptr);
    controller.okButton->OnClick().Invoke();
    // Checked before any frame runs, so both steps must happen inside the click, with the close
    // signal first.
    EXPECT_EQ(log, (std::vector<std::string>{"close signal", "callback"}));
    // The list is checked only after these frames. Just the current game's entries may go; the one
    // for Billiard8 has to survive.
    Run(0.1);
    EXPECT_TRUE(pending->GetPendingAchievements(GameTypes::Snooker).empty());
    EXPECT_EQ(pending->GetPendingAchievements(GameTypes::Billiard8).size(), 1u);
    // Opened again: nothing left for the game.
    Open();
    EXPECT_TRUE(Items().empty());
}

// Checks what the share button would send. Level 2 of achievement 4 is index 1, which selects the
// 4_1 texts and picture. Id 12 lies outside the six configured entries, and level 9 is index 8 of
// only three levels, so both leave every share field empty.
TEST_F(AchievementNotificationTest, TheFirstAchievementsConfiguredTextsAreShared) {
    const struct {
        int id, level;
        std::string title, description, image;
    } cases[] = {
        {4, 2, "Sharpshooter II", "Pot 5 long balls", "shares/achievements/4_1.png"},
        // No configuration entry, or no such level: nothing to share, still listed.
        {12, 1, "", "", ""},
        {4, 9, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        pending->Remove();
        pending->Add(GameTypes::Snooker, AchievementModel(c.id, c.level, 0));
        // A second entry in each case shows that the share data comes from the first one and that
        // the item is listed even when that first one has no texts.
        pending->Add(GameTypes::Snooker, AchievementModel(0, 1, 0));
        auto& controller = Open();
        auto* share = controller.shareController.Get();
        ASSERT_NE(share, nullptr);
        EXPECT_EQ(share->Title, c.title);
        EXPECT_EQ(share->Description, c.description);
        EXPECT_EQ(share->ImageLink, c.image);
        // The button text follows the title: with nothing to share it stays empty too.
        EXPECT_EQ(share->Button, c.title.empty() ? "" : "Play for free");
        EXPECT_EQ(controller.congratulationsText->GetText(), "Congratulations!");
        EXPECT_EQ(Items().size(), 2u);
        engine.GetScene().DestroyImmediate(*window);
    }
}

// The only pending entry is for Billiard8 while the current game is Snooker. The window must still
// open, with no items, and keep its pictures as it does for a single achievement.
TEST_F(AchievementNotificationTest, AGameWithoutAPendingListOpensAnEmptyNotice) {
    pending->Add(GameTypes::Billiard8, AchievementModel(1, 1, 0));
    Open();
    Run(0.2);
    EXPECT_TRUE(Items().empty());
    EXPECT_TRUE(Find("SnookerPlayers")->ActiveSelf());
}

TEST_F(AchievementNotificationTest, TheTopBarSetterDropsGameModeSelectEachTimeItIsEnabled) {
    auto& object = engine.GetScene().CreateObject("TopBar");
    auto& bar = object.AddComponent<shell::AppStateAnimationController>();
    bar.actionStates = {core::AppStates::GAME_SELECT, core::AppStates::GAME_MODE_SELECT};
    object.AddComponent<TopBarBehaviourSetter>();
    // Adding the component changes nothing yet, so code that fills actionStates in the same frame
    // still has its list respected until the next one.
    EXPECT_EQ(bar.actionStates.size(), 2u) << "not before the next frame";
    driver.RunFrames(2);
    EXPECT_EQ(bar.actionStates, std::vector<core::AppStates>{core::AppStates::GAME_SELECT});
    // Puts the state back, then switches the object off and on. It must be dropped a second time,
    // which a setter that ran only once would miss.
    bar.actionStates.push_back(core::AppStates::GAME_MODE_SELECT);
    object.SetActive(false);
    object.SetActive(true);
    driver.RunFrames(2);
    EXPECT_EQ(bar.actionStates, std::vector<core::AppStates>{core::AppStates::GAME_SELECT});
}

}  // namespace
}  // namespace baize::table
