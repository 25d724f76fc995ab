/*
 * Builds the online table scene by taking a client from the lobby to a table, then checks which
 * rules components it holds and that a server verdict ends up as a notice. The fixture's
 * constructor supplies what the scene needs before it is built: injector bindings, localisation
 * services, templates and a pool root. Build() then drives the connection and the first layout,
 * after which Scene() can be used. The test looks at the finished scene first and sends its
 * verdict through the connection last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "common/format/ScreenDataModel.h"
#include "common/pool/Pool.h"
#include "common/pool/PoolGlobal.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/WindowSignals.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/world/Collider2D.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/VocabularyService.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "table/chat/ChatBubbleController.h"
#include "table/chat/ChatButton.h"
#include "table/chat/SelectMessageButton.h"
#include "table/chat/SelectMessageDialogController.h"
#include "table/content/TableContent.h"
#include "table/cue/CueFactory.h"
#include "table/match/LogicStatusVerdict.h"
#include "table/match/MatchFixture.h"
#include "table/match/MultiplayerTableTemplates.h"
#include "table/notices/OnTableNotificationsController.h"
#include "table/notices/OnTableNotificationsView.h"
#include "table/opponent/BallsLeftBarController.h"
#include "table/pocket/BallNominationController.h"
#include "table/pocket/PocketDeclarationController.h"
#include "table/pocket/PocketID.h"

namespace baize::table::testing {
namespace {

using core::AppTransitions;
using engine::SceneObject;

// The real online scene, built by the first layout, with the rules pieces in it.
class OnlineRulesSceneTest : public ::testing::Test {
protected:
    OnlineRulesSceneTest() {
        // The query world is installed through a static call, so it is shared beyond this fixture
        // and the destructor has to take it out again before the next test.
        engine::Physics2D::SetWorld(world);
        auto& injector = online.root.Injector();
        constexpr auto kCross = inject::Scope::CrossContext;
        injector.BindValue<common::ScreenDataModel>(screen, kCross);
        injector.BindSingleton<core::CameraActivatorChangeValueSignal>(kCross);
        injector.BindSingleton<CueFactory>(kCross);
        injector.BindSingleton<core::PlayButtonClickSoundSignal>(kCross);
        injector.BindSingleton<core::OnGameEndedSignal>(kCross);
        online.root.assets->texts["Languages/vocabulary_en_us"] = "";
        vocabulary->AssetsRepository = online.root.assets;
        fonts->AssetsRepository = online.root.assets;
        vocabulary->Initialize("en_US");
        // Bound under the interface type, hence the cast. Code that asks for IVocabularyService
        // gets the same object that the fixture initialised above.
        injector.BindValue<shell::IVocabularyService>(
            std::static_pointer_cast<shell::IVocabularyService>(vocabulary), kCross);
        injector.BindValue<shell::FontFallbackService>(fonts, kCross);
        auto& templates = online.root.engine.Templates();
        TableContent::Register(templates);
        MultiplayerTableTemplates::Register(templates);
        // A pool parks its objects under the holder. The holder is inactive, so whatever sits
        // below it is out of the active hierarchy too.
        const auto& basePool = templates.Register("Test/BasePool", [](SceneObject& object) {
            auto& holder = object.GetScene().CreateObject("Holder", &object);
            holder.SetActive(false);
            object.AddComponent<common::Pool>().pooledObjectsHolder =
                engine::Ref<SceneObject>(holder);
        });
        pools =
            &online.root.engine.GetScene().CreateObject("Pools").AddComponent<common::PoolGlobal>();
        // The template is set and the injection done by hand before the component is bound, so
        // whoever receives the pool root gets one that is ready to use.
        pools->basePoolTemplate = &basePool;
        pools->InjectWith(injector);
        injector.BindValue<common::PoolGlobal>(*pools, kCross);
    }
    // Scene objects go first, while the physics world is still installed, so that components being
    // torn down can still reach it. Members are destroyed after this body has run.
    ~OnlineRulesSceneTest() override {
        online.root.engine.GetScene().DestroyAll();
        engine::Physics2D::SetWorld(nullptr);
    }

    void Build() {
        auto config = std::make_shared<core::TableConfigData>();
        config->Turn = 30;
        // The table config is in place before the transitions start, so it is already there when
        // the connect step runs.
        online.root.connection->TableConfig = *config;
        online.Go({AppTransitions::GO_TO_LOBBY, AppTransitions::CONNECT_TO_TABLE});
        online.Open();
        online.Status(OnlineTable::kMe, 0);
        online.FirstLayout();
        // The argument is a length of time, not a number of frames.
        online.Frames(0.1);
    }
    // Valid once Build() has run the first layout; the scene is the first child of the view's
    // object.
    SceneObject& Scene() { return online.view->Object().Child(0); }

    std::shared_ptr<engine::QueryWorld> world = std::make_shared<engine::QueryWorld>();
    std::shared_ptr<common::ScreenDataModel> screen = std::make_shared<common::ScreenDataModel>([] {
        return common::ScreenInfo{1920, 1080, 160.0f};
    });
    std::shared_ptr<shell::VocabularyService> vocabulary =
        std::make_shared<shell::VocabularyService>();
    std::shared_ptr<shell::FontFallbackService> fonts =
        std::make_shared<shell::FontFallbackService>();
    // Declared after the services above, so it is destroyed before them.
    OnlineTable online;
    // Not owned: the component belongs to the scene and goes away with DestroyAll().
    common::PoolGlobal* pools = nullptr;
};

TEST_F(OnlineRulesSceneTest, TheOnlineSceneCarriesTheRulesPiecesAndTheyWork) {
    Build();
    SceneObject& scene = Scene();
    // The null pointer argument just carries the type to look for and is not dereferenced. T is
    // that type with the pointer removed.
    auto count = [&scene](auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        return scene.GetComponentsInChildren<T>(true).size();
    };
    EXPECT_EQ(count(static_cast<OnTableNotificationsController*>(nullptr)), 1u);
    EXPECT_EQ(count(static_cast<BallNominationController*>(nullptr)), 1u);
    // One bar for each side of the match.
    EXPECT_EQ(count(static_cast<BallsLeftBarController*>(nullptr)), 2u);
    EXPECT_EQ(count(static_cast<ChatButton*>(nullptr)), 1u);
    EXPECT_EQ(count(static_cast<SelectMessageDialogController*>(nullptr)), 1u);
    EXPECT_EQ(count(static_cast<SelectMessageButton*>(nullptr)), 9u);
    // A bubble on each avatar.
    EXPECT_EQ(count(static_cast<ChatBubbleController*>(nullptr)), 2u);
    // The markers sit on the six pockets of the spawned table piece, by pocket id.
    const auto markers = scene.GetComponentsInChildren<PocketDeclarationController>(true);
    // Fatal on purpose: with no markers the loop below would pass without checking anything.
    ASSERT_EQ(markers.size(), 6u);
    for (auto* marker : markers) {
        auto* id = marker->Object().GetComponentInParent<PocketID>(true);
        ASSERT_NE(id, nullptr);
        // The marker's direct parent must be named after the pocket id found at or above it, so
        // the marker of pocket 3 hangs under an object called "3".
        EXPECT_EQ(marker->Object().Parent()->Name(), std::to_string(id->Id));
    }
    // A verdict's notice reaches the panel.
    nlohmann::json verdict = ZeroVerdict(1);
    verdict["event"] = 7;
    verdict["touching_ball_map"] = {0};
    verdict["final_can_nominate_ball_map"] = {0};
    online.Receive("logic_status", verdict.dump());
    online.Frames(0.4);
    auto* view = scene.GetComponentInChildren<OnTableNotificationsView>(true);
    ASSERT_NE(view->currentWindowContent.Get(), nullptr);
    // Compares the vocabulary key, not the translated text, so the check does not depend on any
    // language file.
    EXPECT_EQ(view->currentWindowContent.Get()
                  ->GetComponentInChildren<shell::VocabularyTextSetter>(true)
                  ->IDS(),
              "IDS_B8_FAULT_OPEN_BLACK_IN_HOLE");
}

}  // namespace
}  // namespace baize::table::testing
