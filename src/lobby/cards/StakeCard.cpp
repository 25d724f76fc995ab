/*
 * Turns one table configuration into a stake card with a front, a back and a tap action. The
 * initializer looks the configuration up by current game and stake, first to decide whether a card
 * spawns at all, then to fill it. Front and back derive their icons and rule rows from the same
 * modifier list, so the two faces agree. A tap checks the player's gamechips and either reports
 * the shortfall or stores the stake and moves on to matching.
 */
#include "lobby/cards/StakeCard.h"

#include <algorithm>
#include <limits>

#include "common/format/GamechipsHelpers.h"
#include "common/spawn/TemplateSpawner.h"
#include "core/assets/BilliardsAssetManager.h"
#include "core/models/ConfigModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/WebGLIntegrationModel.h"
#include "core/shop/CurrencyType.h"
#include "core/shop/NotEnoughResourcesVO.h"
#include "core/signals/ShopSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "lobby/cards/CardButtonController.h"
#include "lobby/cards/CardFlipper.h"
#include "lobby/cards/CardImageController.h"
#include "lobby/cards/CardScaler.h"
#include "lobby/cards/ImageTwoUV.h"
#include "lobby/cards/PlayersOnline.h"
#include "lobby/cards/RulesItem.h"
#include "lobby/cards/StateMoves.h"
#include "shell/localization/TextFormaters.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::lobby {

using Kind = StakeModifier::Kind;

// The order here is the order of the icons on the front and of the rows on the back. TricksAllowed
// and ShowRuler count when they are false, the other flags when true. A blitz table without
// tricks, with a ruler and no pocket declaration gives Blitz, then NoPowers. A table with none of
// these gives an empty list.
std::vector<StakeModifier> ModifiersOf(const core::TableConfigData& config) {
    std::vector<StakeModifier> modifiers;
    if (config.IsBlitz()) {
        modifiers.push_back({Kind::Blitz, "IDS_TOOLTIP_BLITZ"});
    }
    if (config.ConstantPocketDeclaration) {
        modifiers.push_back({Kind::ConstantDeclaration, "IDS_TOOLTIP_CONSTANT_POCKET_DECLARATION"});
    }
    if (!config.TricksAllowed) {
        modifiers.push_back({Kind::NoPowers, "IDS_TOOLTIP_NO_TRICKS"});
    }
    if (!config.ShowRuler) {
        modifiers.push_back({Kind::NoRuler, "IDS_TOOLTIP_NO_AIM"});
    }
    if (config.PocketDeclaration) {
        modifiers.push_back({Kind::Declare, "IDS_TOOLTIP_POCKET_DECLARATION"});
    }
    return modifiers;
}

const std::string& ModifierSprites::For(Kind kind) const {
    switch (kind) {
    case Kind::Blitz:
        return blitz;
    case Kind::ConstantDeclaration:
        return constDeclaration;
    case Kind::NoPowers:
        return noPowers;
    case Kind::NoRuler:
        return noRuler;
    case Kind::Declare:
        return declare;
    }
    // Reached just by a value outside the enum; it keeps the function returning a valid reference.
    return blitz;
}

namespace {

// Text put after a vocabulary entry, with a leading space: "7" becomes " 7".
std::shared_ptr<shell::ITextFormater> Suffix(std::string value) {
    return std::make_shared<shell::AppendTextFormater>("", " {0}",
                                                       std::vector<std::string>{std::move(value)});
}

}  // namespace

// Front

void StakeFrontController::Inject(inject::Injector& injector) {
    AssetManager = injector.TryGet<core::BilliardsAssetManager>();
}

void StakeFrontController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(questionMarkButton);
    map.Remap(gameTitleText);
    map.Remap(levelRequiredRibbon);
    map.Remap(levelRequiredText);
    map.Remap(modifiersLayoutGroup);
    map.Remap(title);
    map.Remap(cupPrize);
    map.Remap(cupPrizeText);
    map.Remap(playersOnlineGO);
}

void StakeFrontController::SetGameStakeTitle(const std::string& text) {
    if (engine::Text* t = gameTitleText.Get()) {
        t->SetText(text);
    }
}

void StakeFrontController::SetLevelRequirement(int level) {
    if (shell::VocabularyTextSetter* text = levelRequiredText.Get()) {
        text->Set("IDS_UNLOCK_AT_LEVEL", Suffix(std::to_string(level)), {});
    }
}

// True means the stake is open: the level ribbon goes away and the title and players online
// appear. False does the reverse, and the card image above is told the same state.
void StakeFrontController::SetRibbonVisibility(bool enabled) {
    if (engine::SceneObject* ribbon = levelRequiredRibbon.Get()) {
        ribbon->SetActive(!enabled);
    }
    for (engine::SceneObject* shown : {title.Get(), playersOnlineGO.Get()}) {
        if (shown) {
            shown->SetActive(enabled);
        }
    }
    // The stake text is switched by itself just when no title object is linked to switch instead.
    if (engine::Text* t = gameTitleText.Get(); t && !title.Get()) {
        t->Object().SetActive(enabled);
    }
    if (auto* image = Object().GetComponentInParent<CardImageController>(true)) {
        image->SetCardAvaliability(enabled);
    }
}

// Adds one icon below the group for each modifier and wires its button to turn the card over. The
// count then decides whether the question mark is shown, since without modifiers the back has no
// rules to explain. A missing group or template leaves the count at zero and hides the button too.
void StakeFrontController::SetModifiers(const core::TableConfigData& config) {
    *modifierCount_ = 0;
    engine::SceneObject* group = modifiersLayoutGroup.Get();
    if (group && modifierTemplate) {
        for (const StakeModifier& modifier : ModifiersOf(config)) {
            engine::SceneObject& icon = Object().GetScene().Instantiate(*modifierTemplate, group);
            const std::string& sprite = sprites.For(modifier.kind);
            if (auto* image = icon.GetComponentInChildren<engine::Image>(true)) {
                image->SetSprite(sprite);
            }
            // A missing asset is just logged; the icon keeps the sprite name it was given.
            if (AssetManager && !sprite.empty() && !AssetManager->AssetExists(sprite)) {
                engine::Log::Warning("Stake rule icon ", sprite, " is not among the assets");
            }
            if (auto* button = icon.GetComponentInChildren<engine::Button>(true)) {
                clicks_->Add(button->AddOnClick([this] { FlipToBack(); }));
            }
            ++*modifierCount_;
        }
    }
    if (engine::Button* question = questionMarkButton.Get()) {
        question->Object().SetActive(*modifierCount_ > 0);
    }
}

// Called for cup stakes alone, and it is what switches the prize object on.
void StakeFrontController::SetTournamentPrize(std::int64_t realPrize) {
    if (engine::SceneObject* prize = cupPrize.Get()) {
        prize->SetActive(true);
    }
    if (shell::VocabularyTextSetter* text = cupPrizeText.Get()) {
        text->Set("IDS_PRIZE", Suffix(common::GamechipsHelpers::NumberWithFormat(realPrize)), {});
    }
}

void StakeFrontController::FlipToBack() {
    if (auto* flipper = Object().GetComponentInParent<CardFlipper>(true)) {
        flipper->FlipToBack();
    }
}

void StakeFrontController::OnStart() {
    if (engine::Button* question = questionMarkButton.Get()) {
        // The question mark and the modifier icons share one handler and one connection list.
        clicks_->Add(question->AddOnClick([this] { FlipToBack(); }));
    }
    if (auto* flipper = Object().GetComponentInParent<CardFlipper>(true)) {
        flipper->SetFlipDisabled(false);
    }
}

void StakeFrontController::OnEnd() {
    // The handlers capture this object, so their connections must not outlive it.
    clicks_->Clear();
}

// Back

void StakeBackController::Inject(inject::Injector& injector) {
    AssetsRepository = injector.TryGet<core::IAssetsRepository>();
}

void StakeBackController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(flipCardButton);
    map.Remap(rulesLayoutGroup);
}

void StakeBackController::SetupRules(const core::TableConfigData& config) {
    engine::SceneObject* group = rulesLayoutGroup.Get();
    if (!group || !rulesTemplate) {
        return;
    }
    // Rows follow the order of the front's icons. A row whose template lacks a RulesItem stays in
    // the group with its own content.
    for (const StakeModifier& modifier : ModifiersOf(config)) {
        engine::SceneObject& row = Object().GetScene().Instantiate(*rulesTemplate, group);
        auto* item = row.GetComponentInChildren<RulesItem>(true);
        if (!item) {
            continue;
        }
        if (engine::Image* image = item->rulesImage.Get()) {
            image->SetSprite(sprites.For(modifier.kind));
        }
        if (shell::VocabularyTextSetter* text = item->rulesText.Get()) {
            text->SetIDS(modifier.textKey);
        }
    }
}

void StakeBackController::OnStart() {
    auto* flipper = Object().GetComponentInParent<CardFlipper>(true);
    if (engine::Button* button = flipCardButton.Get(); button && flipper) {
        // The handler keeps a checked reference, not a raw pointer, so a click after the flipper
        // is gone does nothing.
        engine::Ref<CardFlipper> ref(*flipper);
        *click_ = button->AddOnClick([ref] {
            if (CardFlipper* f = ref.Get()) {
                f->FlipToFront();
            }
        });
    }
    if (flipper) {
        flipper->SetFlipDisabled(false);
    }
    if (auto* face = Object().GetComponentInParent<ImageTwoUV>(true)) {
        // Tints the image that sits on the same object as the nearest ImageTwoUV above; without
        // one, the back keeps its colour.
        if (auto* image = face->GetComponent<engine::Image>()) {
            image->SetColor(kTint);
        }
    }
}

void StakeBackController::OnEnd() {
    click_->Disconnect();
}

// Initializer

void GameStakeInitializer::Inject(inject::Injector& injector) {
    AppStateModel = injector.TryGet<core::AppStateModel>();
    ConfigModel = injector.TryGet<core::ConfigModel>();
    NotHaveEnoughtGCSignal = injector.TryGet<core::NotHaveEnoughtGCSignal>();
    PlayerGamestateModel = injector.TryGet<core::PlayerGamestateModel>();
}

// Looks up in two steps, game first and then StakeID, in the cup or the table configurations. No
// current game, an unknown game or an unknown stake gives an empty result. The configuration is
// returned as a copy, so callers may keep it.
std::optional<core::TableConfigData> GameStakeInitializer::TableConfig() const {
    if (!ConfigModel || !AppStateModel || !AppStateModel->CurrentGame()) {
        return std::nullopt;
    }
    const auto& games = tournamentStake ? ConfigModel->CupConfigs : ConfigModel->TableConfigs;
    const auto game = games.find(*AppStateModel->CurrentGame());
    if (game == games.end()) {
        return std::nullopt;
    }
    const auto stake = game->second.TableConfigs.find(StakeID);
    if (stake == game->second.TableConfigs.end()) {
        return std::nullopt;
    }
    return stake->second;
}

void GameStakeInitializer::Apply() {
    if (!TableConfig()) {
        if (auto* spawner = GetComponent<common::TemplateSpawner>()) {
            // Clearing the template keeps the placeholder from making a card for a stake that the
            // current game doesn't have.
            spawner->SetTemplateToInstantiate(nullptr);
        }
    }
}

// The level counts per game. A player without statistics for the current game stands at level 0,
// so just stakes that need level 0 or less are open.
bool GameStakeInitializer::Unlocked(const core::TableConfigData& config) const {
    int level = 0;
    if (PlayerGamestateModel && PlayerGamestateModel->playerGamestate && AppStateModel &&
        AppStateModel->CurrentGame()) {
        const auto& statistics = PlayerGamestateModel->GameStatisticsModel();
        if (auto it = statistics.find(*AppStateModel->CurrentGame()); it != statistics.end()) {
            level = it->second.Level;
        }
    }
    return level >= config.LevelNeeded;
}

bool GameStakeInitializer::EnoughGamechips(std::int64_t owned, int cost, bool zentrig) {
    // Widened before multiplying: a cost of 300,000,000 times 10 is 3,000,000,000, which doesn't
    // fit an int. Owning exactly the required sum is enough.
    const std::int64_t required = static_cast<std::int64_t>(cost) * (zentrig ? 10 : 1);
    return owned >= required;
}

void GameStakeInitializer::Initialize(engine::SceneObject& spawnedObject) {
    const auto config = TableConfig();
    if (!config) {
        return;  // nothing was meant to spawn
    }
    auto* button = spawnedObject.GetComponentInChildren<CardButtonController>(true);
    auto* front = spawnedObject.GetComponentInChildren<StakeFrontController>(true);
    auto* back = spawnedObject.GetComponentInChildren<StakeBackController>(true);
    if (auto* scaler = spawnedObject.GetComponent<CardScaler>()) {
        scaler->scaleCard = false;
    }
    const bool unlocked = Unlocked(*config);
    if (button) {
        button->levelRequirementMeet = unlocked;
        // Copies are captured instead of this object, so the tap doesn't depend on the initializer
        // staying alive. Cost and stake are fixed now, while the owned gamechips and the IsZentrig
        // value are read at the tap.
        auto model = AppStateModel;
        auto player = PlayerGamestateModel;
        auto offer = NotHaveEnoughtGCSignal;
        const int stake = StakeID;
        const bool cup = tournamentStake;
        const core::TableConfigData data = *config;
        button->SetOnClickAction([model, player, offer, stake, cup, data] {
            if (!model) {
                return;
            }
            // Without a loaded player state the balance counts as zero.
            const std::int64_t owned = player && player->playerGamestate
                                           ? player->PlayerInventoryModel().Gamechips.Value()
                                           : 0;
            if (!EnoughGamechips(owned, data.Cost,
                                 core::WebGLIntegrationModel::IsZentrig.Value())) {
                if (offer) {
                    auto vo = std::make_shared<shop::NotEnoughResourcesVO>();
                    // The balance is 64 bits wide and the field is an int, so 3,000,000,000 is
                    // reported as 2,147,483,647 instead of wrapping.
                    vo->ownedValue = static_cast<int>(std::clamp<std::int64_t>(
                        owned, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
                    vo->currency = std::string(shop::CurrencyType::GAMECHIPS);
                    vo->requiredValue = data.Cost;
                    offer->Dispatch(vo);
                }
                return;
            }
            // Stored before the transition, so the states it leads to find the chosen stake in the
            // model.
            model->SetCurrentStake(stake);
            TakeTransition(*model, cup ? core::AppTransitions::PROCEED_TO_MATCHING_CUP
                                       : core::AppTransitions::PROCEED_TO_MATCHING);
        });
        button->SetButtonInteractable(unlocked);
    }
    if (front) {
        // Injected by hand before the setters run, because SetModifiers uses AssetManager to check
        // its icons and would skip that check while it is null.
        if (auto injector = FindInjector(spawnedObject)) {
            front->InjectWith(*injector);
        }
        if (auto* updater =
                front->Object().GetComponentInChildren<StakePlayersOnlineUpdater>(true)) {
            // These fields come before SetEnabled, because the updater picks its counter and shows
            // its first label when it is first enabled.
            updater->gameType = AppStateModel ? AppStateModel->CurrentGame() : std::nullopt;
            updater->isTournament = tournamentStake;
            updater->stakeId = StakeID;
            updater->SetEnabled(true);
        }
        front->SetGameStakeTitle(config->FormattedRealCost());
        front->SetLevelRequirement(config->LevelNeeded);
        front->SetRibbonVisibility(unlocked);
        front->SetModifiers(*config);
        if (tournamentStake) {
            front->SetTournamentPrize(config->RealPrize());
        }
    }
    // The back is filled even for a locked stake.
    if (back) {
        back->SetupRules(*config);
    }
}

}  // namespace baize::lobby
