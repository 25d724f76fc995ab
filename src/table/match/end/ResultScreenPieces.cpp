/*
 * Fills the end-of-match screen from the match's models. The selectors run through Apply and
 * choose a template for the spawner beside them, while the other pieces fill in what is already
 * built. For the two player blocks, ResultsIsPlayerBehaviour takes one player's results and
 * information when it starts and passes them to the IPlayerResults pieces it finds, so those
 * pieces need not know where the figures come from. The chat bubble is driven by signals instead:
 * its controller listens for the opponent's actions and calls Show with a text key.
 */
#include "table/match/end/ResultScreenPieces.h"

#include <string>

#include "common/ui/AvatarRawImage.h"
#include "core/assets/AvatarPicture.h"
#include "core/models/TableConfigData.h"
#include "core/models/TableConnectionModel.h"
#include "core/state/AppStateModel.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "shell/components/CounterValueChanger.h"
#include "shell/components/FlagImageController.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "table/match/PlayerInformationModel.h"
#include "table/models/GameResultsModel.h"
#include "table/models/PlayerGameResultsModel.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

namespace {

// The spawner is looked up on the selector's own object, so a selector has to be added to the
// object that carries the spawner. Without one the choice is dropped silently.
void SetTemplate(engine::Component& selector, const engine::ObjectTemplate* objectTemplate) {
    if (auto* spawner = selector.GetComponent<common::ISpawn>()) {
        spawner->SetTemplateToInstantiate(objectTemplate);
    }
}

// A missing app state counts as "not snooker", so captions and figures both fall back to the same
// set and still agree with each other.
bool IsSnooker(const std::shared_ptr<core::AppStateModel>& appState) {
    return appState && appState->CurrentGame() == core::GameTypes::Snooker;
}

void SetNumber(const engine::Ref<engine::Text>& text, int value) {
    if (auto* t = text.Get()) {
        t->SetText(std::to_string(value));
    }
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* o = object.Get()) {
        o->SetActive(active);
    }
}

}  // namespace

void CupButtonsSelector::Inject(inject::Injector& injector) {
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    GameResultsModel = injector.Get<table::GameResultsModel>();
}

// Outside a cup the spawner's template is left as it was.
void CupButtonsSelector::Apply() {
    if (!TableConnectionModel || !TableConnectionModel->IsTournament()) {
        return;
    }
    const bool won = GameResultsModel->PlayerResultsModel->IsWinner;
    // The condition reads as (lost or last round). A win in an earlier round gives oneButton; a
    // loss in any round, or a win in the last one, gives twoButtons.
    SetTemplate(*this, !won || TableConnectionModel->IsLastRound() ? twoButtons : oneButton);
}

void CupResultsSelector::Inject(inject::Injector& injector) {
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
}

void CupResultsSelector::Apply() {
    if (TableConnectionModel && TableConnectionModel->IsTournament()) {
        SetTemplate(*this, block);
    }
}

void FriendsResultSelector::Inject(inject::Injector& injector) {
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
}

// A missing connection model selects nothing here, whereas NonRankedMatchResultsController treats
// it as a match that is not ranked.
void FriendsResultSelector::Apply() {
    if (TableConnectionModel && !TableConnectionModel->IsRankedGame()) {
        SetTemplate(*this, block);
    }
}

void NonRankedMatchResultsController::Inject(inject::Injector& injector) {
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
}

void NonRankedMatchResultsController::OnStart() {
    const bool ranked = TableConnectionModel && TableConnectionModel->IsRankedGame();
    // With the default flags (true, false) a ranked match shows the object and any other match
    // hides it. A missing model counts as not ranked, so it hides it too.
    Object().SetActive((ranked && visibleInRankedMatch) || (!ranked && visibleInNonRankedMatch));
}

void ResultScreenTranslator::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
}

// Uses the same snooker test as PlayerResultsView::Init, which picks the figures under these
// captions. A change to one needs the same change in the other.
void ResultScreenTranslator::OnStart() {
    const bool snooker = IsSnooker(AppStateModel);
    if (auto* first = PocketedBallsText.Get()) {
        first->SetIDS(snooker ? kPoints : kPocketed);
    }
    if (auto* second = LongestRunText.Get()) {
        second->SetIDS(snooker ? kMaxBreak : kLongestRun);
    }
}

// Each reference to another object in the tree has to be listed here, because the map only sees
// the fields handed to it. The same holds for the other RemapReferences methods below.
void ResultScreenTranslator::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(PocketedBallsText);
    map.Remap(LongestRunText);
}

void ResultsIsPlayerBehaviour::Inject(inject::Injector& injector) {
    GameResultsModel = injector.Get<table::GameResultsModel>();
    PlayerAvatarModel =
        injector.Get<PlayerInformationModel>(PlayerInformationModel::kPlayerAvatarModel);
    OpponentAvatarModel =
        injector.Get<PlayerInformationModel>(PlayerInformationModel::kOpponentAvatarModel);
}

void ResultsIsPlayerBehaviour::OnStart() {
    if (!GameResultsModel) {
        return;
    }
    // One flag picks both the results and the information, so a block cannot mix the two players.
    auto& results =
        isPlayer ? *GameResultsModel->PlayerResultsModel : *GameResultsModel->OpponentResultsModel;
    auto& info = isPlayer ? *PlayerAvatarModel : *OpponentAvatarModel;
    for (IPlayerResults* piece : Object().GetComponentsInChildren<IPlayerResults>()) {
        piece->Init(isPlayer, results, info);
    }
}

void PlayerResultsView::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    PlayResultsSoundSignal = injector.Get<table::PlayResultsSoundSignal>();
}

void PlayerResultsView::Init(bool isPlayer, PlayerGameResultsModel& results,
                             PlayerInformationModel& /*info*/) {
    // Init is called from the block's OnStart and not from this component's own, so the
    // dependencies are made sure of before they are used.
    InjectIfNeeded(*this, AppStateModel);
    SetActive(Ribbon, results.IsWinner);
    // Init runs for both blocks, but only the local player's dispatches, which gives one sound per
    // screen. The value sent is whether the local player won.
    if (isPlayer && PlayResultsSoundSignal) {
        PlayResultsSoundSignal->Dispatch(results.IsWinner);
    }
    const bool snooker = IsSnooker(AppStateModel);
    // In snooker a player with 57 points from 12 balls sees 57; in the other games the same field
    // shows 12.
    SetNumber(PocketedBalls, snooker ? results.Points : results.BallsPocketed);
    SetNumber(LongestRun, snooker ? results.MaxBreak : results.LongestRun);
    SetNumber(Fouls, results.Fouls);
}

void PlayerResultsView::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(Ribbon);
    map.Remap(PocketedBalls);
    map.Remap(LongestRun);
    map.Remap(Fouls);
}

void ResultsPlayerInfo::Init(bool /*isPlayer*/, PlayerGameResultsModel& results,
                             PlayerInformationModel& info) {
    SetActive(Highlight, results.IsWinner);
    // A nick is the player's own text, never a key to look up.
    if (auto* name = PlayerName.Get()) {
        name->SetText(info.Nickname.Value());
    }
    if (auto* avatar = PlayerAvatar.Get()) {
        core::AvatarPicture::Show(*avatar, info.Avatar.Value());
    }
    if (auto* flag = Flag.Get()) {
        flag->SetFlag(info.Country.Value());
    }
    SetActive(ConcedeFlag, results.PlayerConceded);
}

void ResultsPlayerInfo::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(Highlight);
    map.Remap(PlayerName);
    map.Remap(PlayerAvatar);
    map.Remap(Flag);
    map.Remap(ConcedeFlag);
}

void ResultsPrize::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
}

void ResultsPrize::OnStart() {
    auto* counter = ValueChanger.Get();
    // Mixing the value with nullptr makes the conditional yield a temporary, which the const
    // reference keeps alive until the method returns.
    const auto& config = TableModel ? TableModel->TableConfig.Value() : nullptr;
    if (counter && config) {
        counter->SetValue(config->RealPrize());
    }
}

void ResultsPrize::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(ValueChanger);
}

void ResultsChatBubble::Inject(inject::Injector& injector) {
    Tweens = injector.Get<engine::TweenManager>();
}

// Starts the bubble in the state that Hide ends in, half size and transparent, so the first Show
// has something to grow from.
void ResultsChatBubble::OnCreate() {
    Object().SetLocalScale({kHiddenScale, kHiddenScale, kHiddenScale});
    if (auto* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
    }
}

// The text is set before the check for Tweens. Without a tween manager the key still changes, but
// the bubble stays as OnCreate left it.
void ResultsChatBubble::Show(const char* key) {
    if (auto* text = textField.Get()) {
        text->SetIDS(key);
    }
    if (!Tweens) {
        return;
    }
    // Ends a Show or Hide still in progress, which would otherwise go on writing the same alpha
    // and scale. It finds them by owner, so each tween started below must be given Watch() as its
    // owner.
    Tweens->KillByOwner(Watch());
    if (auto* group = canvasGroup.Get()) {
        Tweens->To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 1.0f, kTime)
            .SetOwner(Watch());
    }
    Tweens->ScaleTo(Object(), 1.0f, kTime).SetEase(engine::Ease::OutBounce).SetOwner(Watch());
}

void ResultsChatBubble::Hide() {
    if (!Tweens) {
        return;
    }
    Tweens->KillByOwner(Watch());
    if (auto* group = canvasGroup.Get()) {
        Tweens->To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 0.0f, kTime)
            .SetEase(engine::Ease::InBounce)
            .SetOwner(Watch());
    }
    Tweens->ScaleTo(Object(), kHiddenScale, kTime)
        .SetEase(engine::Ease::InBounce)
        .SetOwner(Watch());
}

// Tweens act on this object and its canvas group, so they are stopped before either goes away.
void ResultsChatBubble::OnEnd() {
    if (Tweens) {
        Tweens->KillByOwner(Watch());
    }
}

void ResultsChatBubble::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(textField);
    map.Remap(canvasGroup);
}

void ResultsChatBubbleController::Inject(inject::Injector& injector) {
    OpponentRequestedRematchSignal = injector.Get<table::OpponentRequestedRematchSignal>();
    OpponentLeftTableSignal = injector.Get<table::OpponentLeftTableSignal>();
    // Emptying the set first keeps a repeated Inject from leaving two listeners per signal.
    listeners_->Clear();
    *listeners_ += OpponentRequestedRematchSignal->AddListener([this] {
        if (auto* b = bubble.Get()) {
            b->Show(kDeclaration);
        }
    });
    *listeners_ += OpponentLeftTableSignal->AddListener([this] {
        if (auto* b = bubble.Get()) {
            b->Show(kLeft);
        }
    });
}

// The listeners capture this, so they have to be disconnected before the controller goes.
void ResultsChatBubbleController::OnEnd() {
    listeners_->Clear();
}

void ResultsChatBubbleController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(bubble);
}

}  // namespace baize::table
