/*
 * Renders the 8-ball stake list in the shell's screenshot harness and compares it with a stored
 * golden image. The test binds the models itself, fills them with three stakes that look
 * different, registers the templates, and runs some frames before the comparison. Anything that
 * reaches the picture is fixed here: texts, screen size, player level, costs and player counts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/format/ScreenDataModel.h"
#include "common/spawn/SceneObjectHelper.h"
#include "core/models/BlockInputModel.h"
#include "core/models/ConfigModel.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/GamesInfoModel.h"
#include "core/models/OnlyOnePressedButtonModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/state/AppStateModel.h"
#include "lobby/LobbyMiddleController.h"
#include "lobby/cards/CardTemplates.h"
#include "shell/ShellFixture.h"
#include "shell/ShellScreenshot.h"
#include "shell/components/UiBuild.h"
#include "shell/localization/IVocabularyService.h"

namespace baize::lobby {
namespace {

// The 8-ball stake list as the lobby shows it: a free stake, a locked one and one with rules.
TEST(CardScreenshotTest, TheStakeListMatchesTheGoldenImage) {
    shell::ShellScreenshot shot;
    engine::Engine& engine = shot.engine;
    shell::ShellRoot& root = shot.root;
    std::ifstream file(std::string(BAIZE_SOURCE_DIR) + "/resources/Languages/vocabulary_en_us.txt");
    std::stringstream texts;
    texts << file.rdbuf();
    // The texts are set before the list is created, so that its labels are made with the
    // vocabulary in place.
    shot.SetTexts(texts.str());
    auto& injector = root.context.GetInjector();
    using inject::Scope;
    injector.BindSingleton<core::ConfigModel>(Scope::CrossContext);
    injector.BindSingleton<core::GamesInfoModel>(Scope::CrossContext);
    injector.BindSingleton<core::OnlyOnePressedButtonModel>(Scope::CrossContext);
    injector.BindSingleton<core::BlockInputModel>(Scope::CrossContext);
    injector.BindSingleton<core::AppStateModel>(Scope::CrossContext);
    // A fixed screen of 960 x 540 at 96 dpi keeps the layout independent of the machine that runs
    // the test.
    injector.BindValue<common::ScreenDataModel>(std::make_shared<common::ScreenDataModel>([] {
                                                    return common::ScreenInfo{960, 540, 96.0f};
                                                }),
                                                Scope::CrossContext);
    auto gamestate = std::make_shared<core::PlayerGamestateModel>();
    injector.BindValue<core::PlayerGamestateModel>(gamestate, Scope::CrossContext);
    gamestate->GameStatisticsModel()[core::GameTypes::Billiard8].Level = 3;
    auto& stakes = root.Get<core::ConfigModel>()->TableConfigs[core::GameTypes::Billiard8];
    for (int id : {0, 1, 2}) {
        core::TableConfigData& s = stakes.TableConfigs[id];
        s.Turn = 30;
        s.TricksAllowed = true;
        s.ShowRuler = true;
        // Gives costs of 10, 40 and 90, so each card shows a different fee.
        s.Cost = 10 * (id + 1) * (id + 1);
    }
    // The player's level was set to 3 above, so needing level 8 locks this stake.
    stakes.TableConfigs[1].LevelNeeded = 8;
    // A short turn and no ruler give the third card two modifiers, and with them a question mark.
    stakes.TableConfigs[2].Turn = 10;
    stakes.TableConfigs[2].ShowRuler = false;
    root.Get<core::GamesInfoModel>()->eightBallPlayers = {{0, 12}, {2, 3}};
    root.Get<core::AppStateModel>()->SetCurrentGame(core::GameTypes::Billiard8);
    // Has to come before the Find below, whose result is dereferenced at once.
    CardTemplates::Register(engine.Templates());

    shot.AddBackdrop(engine::Color::FromRgba8(18, 52, 38));
    auto& screen = engine.GetScene().CreateObject("Screen");
    shell::ui::CameraCanvas(screen);
    auto& content = common::SceneObjectHelper::InstantiateWithSubTemplates(
        *engine.Templates().Find(std::string(LobbyMiddleController::kContentFolder) + "Stakes"),
        injector);
    content.SetParent(&screen, false);
    // Lets the layout and the first updates settle, so that the image shows the list at rest.
    shot.RunFrames(30);

    shot.ExpectGolden("tests/lobby/cards/golden/stake_list.png");
}

}  // namespace
}  // namespace baize::lobby
