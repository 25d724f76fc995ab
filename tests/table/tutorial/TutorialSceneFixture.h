/*
 * Gives scene tests a tutorial table that runs headless with software rendering. Construction sets
 * the screen size and text metrics, registers the table's template and adds bindings to the root
 * injector; Open then changes the app state, sets the game type and builds the scene with that
 * injector. Progress is kept in memory preferences, which a test may fill before calling Open.
 * Find searches below the opened view, so it needs a successful Open first.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/ui/RaycastedObjectsModel.h"
#include "core/models/AppTutorialModel.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppTransitions.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/SdlRuntime.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/Text.h"
#include "engine/world/Screen.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/VocabularyService.h"
#include "table/content/PracticeFixture.h"
#include "table/scene/TableSceneOpener.h"
#include "table/tutorial/TutorialTableScene.h"

namespace baize::table {

// The screen and the practice fixture take this size, and tests also use it for rendering and for
// pointer positions, so a change here affects golden images too.
inline constexpr int kWidth = 480;
inline constexpr int kHeight = 270;

// The tutorial table opened from TUTORIAL as the lobby opens it, on the real physics library,
// with the client's English texts.
class TutorialSceneTest : public ::testing::Test {
protected:
    // Runs once per suite, before the first fixture object and its engine are built, so the
    // drivers are already chosen by then.
    static void SetUpTestSuite() {
        engine::SdlRuntime::UseHeadlessDrivers();
        engine::SdlRuntime::UseSoftwareRendering();
    }
    TutorialSceneTest() {
        engine::Screen::Set(kWidth, kHeight);
        engine::TextServices::SetMetrics(&metrics);
        TutorialTableScene::Register(fixture.root.engine.Templates());
        auto& r = fixture.root.Injector();
        using inject::Scope;
        r.BindValue<core::AppTutorialModel>(tutorial, Scope::CrossContext);
        r.BindSingleton<core::IndicateBackButtonSignal>(Scope::CrossContext);
        r.BindSingleton<core::ShowDailyBonusTicketScreenSignal>(Scope::CrossContext);
        r.BindSingleton<core::ProgressiveBonusCollectedSignal>(Scope::CrossContext);
        r.BindSingleton<common::RaycastedObjectsModel>(Scope::CrossContext);
        fixture.root.assets->texts["Languages/vocabulary_en_us"] =
            support::PracticeFixture::ReadResource("Languages/vocabulary_en_us.txt");
        // Initialize takes just the language code, so the text and the repository are put in place
        // before it is called.
        vocabulary->AssetsRepository = fixture.root.assets;
        fonts->AssetsRepository = fixture.root.assets;
        vocabulary->Initialize("en_US");
        // The cast binds the service under its interface while the fixture keeps the same object
        // under its concrete type.
        r.BindValue<shell::IVocabularyService>(
            std::static_pointer_cast<shell::IVocabularyService>(vocabulary), Scope::CrossContext);
        r.BindValue<shell::FontFallbackService>(fonts, Scope::CrossContext);
    }
    // The metrics object is a member of this fixture, so the global pointer to it is cleared
    // before the object goes away.
    ~TutorialSceneTest() override { engine::TextServices::SetMetrics(nullptr); }

    TableContextView* Open() {
        fixture.appState->FSM().ChangeState(core::AppTransitions::START_TUTORIAL);
        fixture.root.connection->GameType = core::RealGameTypes::Snooker;
        const auto* scene = fixture.root.engine.Templates().Find(TutorialTableScene::kTemplate);
        // An unregistered template gives a null view instead of a crash, and callers check the
        // result with ASSERT_NE.
        fixture.view = scene ? TableSceneOpener::Open(*scene, fixture.root.Injector()) : nullptr;
        return fixture.view;
    }
    // Inactive objects included.
    static engine::SceneObject* FindIn(engine::SceneObject& object, const std::string& name) {
        // The search is depth first and starts with the object itself, so among objects of the
        // same name the first one in child order is returned.
        if (object.Name() == name) {
            return &object;
        }
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            if (auto* found = FindIn(object.Child(i), name)) {
                return found;
            }
        }
        return nullptr;
    }
    engine::SceneObject* Find(const std::string& name) {
        auto* found = FindIn(fixture.view->Object(), name);
        EXPECT_NE(found, nullptr) << name;
        // An unknown name fails the test without ending it. Returning a real, empty object lets
        // the caller go on using the pointer, though a component lookup on it can still give null.
        return found ? found : &missing;
    }

    engine::FontLibrary fontLibrary;
    // Members are built in the order of declaration: the metrics need the font library, and the
    // rasterizer needs the metrics.
    engine::TextMetrics metrics{fontLibrary};
    engine::TextRasterizer text{metrics};
    support::PracticeFixture fixture{kWidth, kHeight};
    std::shared_ptr<engine::MemoryPreferences> prefs =
        std::make_shared<engine::MemoryPreferences>();
    std::shared_ptr<core::AppTutorialModel> tutorial =
        std::make_shared<core::AppTutorialModel>(prefs);
    std::shared_ptr<shell::VocabularyService> vocabulary =
        std::make_shared<shell::VocabularyService>();
    std::shared_ptr<shell::FontFallbackService> fonts =
        std::make_shared<shell::FontFallbackService>();
    // Created in the fixture's scene, so it has to be declared after the fixture.
    engine::SceneObject& missing = fixture.root.engine.GetScene().CreateObject("Missing");
};

}  // namespace baize::table
