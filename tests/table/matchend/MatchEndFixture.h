/*
 * Prepares a table on which the end of a match can be played out without a server. The constructor
 * binds the models, the rematch service and the signals on the root, then opens the table and
 * picks up the models that the table made. Tests feed in an ending through Results or
 * GamestateResults and read the outcome from those models, from State or from the windows gathered
 * in opened. Tests that check translated texts must also call UseVocabulary before they build
 * their screen.
 */
#pragma once

// An online table with what the match end reads from the root: configuration, achievements,
// the game-state connection's status, features and the services it calls.

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/models/ConfigModel.h"
#include "core/models/ExtrasModel.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/LogicConnectionStatusModel.h"
#include "core/models/PendingAchievementsModel.h"
#include "core/services/IRematchService.h"
#include "core/signals/AnalyticsSignals.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/SessionSignals.h"
#include "core/signals/ShopSignals.h"
#include "core/signals/WindowSignals.h"
#include "engine/template/TemplateRegistry.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/VocabularyService.h"
#include "table/match/MatchFixture.h"
#include "table/match/end/EndGameSummaryCommands.h"
#include "table/models/GameResultsModel.h"
#include "table/models/PlayerGameResultsModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table::testing {

class CountingRematchService : public core::IRematchService {
public:
    // Counts the call and sends nothing, so a test can see how often a rematch was asked for.
    void Rematch() override { ++asked; }
    int asked = 0;
};

// OnlineTable is a base class, so its root and view are already built when the constructor below
// runs, and tests use its helpers by their plain names.
class MatchEndFixture : public ::testing::Test, public OnlineTable {
protected:
    using T = core::AppTransitions;
    using S = core::AppStates;

    MatchEndFixture() {
        auto& r = root.Injector();
        constexpr auto kCross = inject::Scope::CrossContext;
        // The objects bound here are the fixture's own members, so a test that changes config or
        // features later changes what the table sees.
        r.BindValue<core::ConfigModel>(config, kCross);
        r.BindValue<core::PendingAchievementsModel>(achievements, kCross);
        // The extras are the logged-in player's, as in the client.
        root.player->PlayerGamestate().SetExtrasModel(extras);
        r.BindValue<core::LogicConnectionStatusModel>(statuses, kCross);
        r.BindValue<core::FeaturesAvailabilityModel>(features, kCross);
        r.BindValue<core::IRematchService>(rematch, kCross);
        r.BindSingleton<core::PlayerLevelUpSignal>(kCross);
        r.BindSingleton<core::ShowWarmupBonusSignal>(kCross);
        r.BindSingleton<core::ShowLostConnectionWindowSignal>(kCross);
        r.BindSingleton<core::GetSpecialOfferSignal>(kCross);
        r.BindSingleton<core::ShowWindowSignal>(kCross);
        r.BindSingleton<core::CloseWindowSignal>(kCross);
        r.BindSingleton<core::OpenPlayerProfileSignal>(kCross);
        r.BindSingleton<core::TableConnectionIssueSignal>(kCross);
        r.BindSingleton<core::CupConnectionIssueSignal>(kCross);
        r.BindSingleton<core::ShowConcedeWindowSignal>(kCross);
        r.BindSingleton<core::OnBuyCueMessageSignal>(kCross);
        r.BindSingleton<core::OnSelectCueMessageSignal>(kCross);
        r.BindSingleton<core::ConcedeConfirmedSignal>(kCross);
        r.BindSingleton<core::ParseGamestateGameResultsSignal>(kCross);
        r.BindSingleton<ShowPendingAchievementsScreenSignal>(kCross);
        // The engine owns the registry. The shared pointer gets a deleter that does nothing, since
        // deleting the registry here would destroy it twice. The binding must not be used after
        // the engine is gone.
        r.BindValue<engine::TemplateRegistry>(
            std::shared_ptr<engine::TemplateRegistry>(&root.engine.Templates(),
                                                      [](engine::TemplateRegistry*) {}),
            kCross);
        root.root->GetCommandBinder()
            .Bind<ShowPendingAchievementsScreenSignal>()
            .To<ShowPendingAchievementsScreenCommand>();
        // The listener is in place before the table opens. Windows are kept in the order they were
        // asked for, so opened.at(0) is the first.
        windows = r.Get<core::ShowWindowSignal>()->AddListener(
            [this](std::shared_ptr<shell::WindowContentVO> w) { opened.push_back(std::move(w)); });
        Open();
        // These three come from the table's own context, so they can be fetched only after Open
        // and are null until then.
        me = Get<PlayerInformationModel>(PlayerInformationModel::kPlayerAvatarModel);
        opponent = Get<PlayerInformationModel>(PlayerInformationModel::kOpponentAvatarModel);
        results = Get<GameResultsModel>();
    }

    // The client's own English vocabulary, for the templates' texts.
    void UseVocabulary() {
        std::ifstream file(std::string(BAIZE_SOURCE_DIR) +
                           "/resources/Languages/vocabulary_en_us.txt");
        std::stringstream text;
        text << file.rdbuf();
        // The key is the path below resources without its extension, so
        // resources/Languages/vocabulary_en_us.txt is stored as Languages/vocabulary_en_us.
        root.assets->texts["Languages/vocabulary_en_us"] = text.str();
        vocabulary->AssetsRepository = root.assets;
        fonts->AssetsRepository = root.assets;
        // The repository must be set before this call, as the vocabulary text is read through it.
        vocabulary->Initialize("en_US");
        auto& r = root.Injector();
        // The service is bound under its interface and shares ownership with the vocabulary
        // member.
        r.BindValue<shell::IVocabularyService>(
            std::static_pointer_cast<shell::IVocabularyService>(vocabulary),
            inject::Scope::CrossContext);
        r.BindValue<shell::FontFallbackService>(fonts, inject::Scope::CrossContext);
    }

    // The state machine lives in the root, not in the table's context, hence the root's injector.
    core::AppStates State() {
        return root.Injector().Get<core::AppStateModel>()->FSM().CurrentState();
    }

    // "results" for the local player and the opponent.
    void Results(int winner, const std::string& extra = "") {
        // The text in extra lands inside "stats", right after the opponent's entry, so it must
        // start with a comma, as in ,"99":{"balls_potted":2}. The opponent is marked as resigned
        // whoever wins, and has only two figures, which leaves the rest to the reader's defaults.
        Receive("results", "{\"winner_id\":" + std::to_string(winner) + ",\"stats\":{\"" +
                               std::to_string(kMe) +
                               "\":{\"balls_potted\":5,\"longest_run\":3,\"faults_count\":1," +
                               "\"points\":40,\"max_break\":22},\"" + std::to_string(kOpponent) +
                               "\":{\"balls_potted\":7,\"resigned\":1}" + extra + "}}");
    }

    void GamestateResults(const std::string& body) {
        // Hands the body straight to the parsing signal, with no connection involved. Malformed
        // JSON makes parse throw, which fails the test at this point.
        root.Injector().Get<core::ParseGamestateGameResultsSignal>()->Dispatch(
            std::make_shared<const nlohmann::json>(nlohmann::json::parse(body)));
    }

    std::shared_ptr<core::ConfigModel> config = std::make_shared<core::ConfigModel>();
    std::shared_ptr<core::PendingAchievementsModel> achievements =
        std::make_shared<core::PendingAchievementsModel>();
    std::shared_ptr<core::ExtrasModel> extras = std::make_shared<core::ExtrasModel>();
    std::shared_ptr<core::LogicConnectionStatusModel> statuses =
        std::make_shared<core::LogicConnectionStatusModel>();
    std::shared_ptr<core::FeaturesAvailabilityModel> features =
        std::make_shared<core::FeaturesAvailabilityModel>();
    std::shared_ptr<CountingRematchService> rematch = std::make_shared<CountingRematchService>();
    std::vector<std::shared_ptr<shell::WindowContentVO>> opened;
    engine::Connection windows;
    std::shared_ptr<PlayerInformationModel> me;
    std::shared_ptr<PlayerInformationModel> opponent;
    std::shared_ptr<GameResultsModel> results;
    // Made for each test but left unbound until UseVocabulary is called; the same goes for fonts.
    std::shared_ptr<shell::VocabularyService> vocabulary =
        std::make_shared<shell::VocabularyService>();
    std::shared_ptr<shell::FontFallbackService> fonts =
        std::make_shared<shell::FontFallbackService>();
};

}  // namespace baize::table::testing
