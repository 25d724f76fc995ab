/*
 * Handles the result screen's buttons: next opponent, back to the cup and rematch, plus the check
 * that greys out a button the player cannot afford. Buttons that lead to a new game compare the
 * player's gamechips with the table's cost through StakeCheck, and offer gamechips instead when
 * they fall short. Clicks are connected in OnStart and dropped in OnEnd. The rematch button also
 * listens to the opponent's answers from injection onwards.
 */
#include "table/match/end/ResultScreenButtons.h"

#include <algorithm>
#include <limits>

#include "core/models/PlayerGamestateModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/models/WebGLIntegrationModel.h"
#include "core/shop/NotEnoughResourcesVO.h"
#include "core/signals/ShopSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "shell/components/GuardedTransition.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

namespace {

// A table without a configuration costs 0, so a player with no gamechips can still pay for it.
std::int64_t Cost(const core::TableConnectionModel& table) {
    return table.TableConfig ? table.TableConfig->Cost : 0;
}

std::int64_t Gamechips(const core::PlayerGamestateModel& player) {
    return player.PlayerInventoryModel().Gamechips.Value();
}

// A component without a Button beside it gets an empty connection, which the caller stores like a
// real one.
engine::Connection ClickOf(engine::Component& component, std::function<void()> action) {
    if (auto* button = component.GetComponent<engine::Button>()) {
        return button->AddOnClick(std::move(action));
    }
    return {};
}

}  // namespace

// Having exactly the cost is enough: 500 gamechips pay for a 500 table, 499 do not.
bool StakeCheck::CanPay(const core::PlayerGamestateModel& player,
                        const core::TableConnectionModel& table) {
    return Gamechips(player) >= Cost(table);
}

// Fills the offer with what the table costs and what the player owns. An owned amount beyond int
// is clamped, so 5000000000 is reported as 2147483647 rather than wrapping to another number.
void StakeCheck::OfferGamechips(const core::PlayerGamestateModel& player,
                                const core::TableConnectionModel& table,
                                core::NotHaveEnoughtGCSignal& offer) {
    auto vo = std::make_shared<shop::NotEnoughResourcesVO>();
    vo->requiredValue = static_cast<int>(Cost(table));
    // The owned amount is 64 bits; the offer's record holds an int.
    vo->ownedValue = static_cast<int>(std::clamp<std::int64_t>(
        Gamechips(player), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    vo->currency = "coins";
    offer.Dispatch(vo);
}

void NextOpponentButtonController::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    NotHaveEnoughtGCSignal = injector.Get<core::NotHaveEnoughtGCSignal>();
}

void NextOpponentButtonController::OnStart() {
    *click_ = ClickOf(*this, [this] { OnClick(); });
}

void NextOpponentButtonController::OnEnd() {
    click_->Disconnect();
}

void NextOpponentButtonController::OnClick() {
    if (!StakeCheck::CanPay(*PlayerGamestateModel, *TableConnectionModel)) {
        StakeCheck::OfferGamechips(*PlayerGamestateModel, *TableConnectionModel,
                                   *NotHaveEnoughtGCSignal);
        return;
    }
    // Matching is reached in two transitions, and the second is tried only if the first was
    // accepted; otherwise PROCEED_TO_MATCHING would be asked of a state it was not meant for.
    if (shell::TryChangeState(*AppStateModel, core::AppTransitions::SELECT_GAME_MODE)) {
        shell::TryChangeState(*AppStateModel, core::AppTransitions::PROCEED_TO_MATCHING);
    }
}

void BackToCupButton::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
}

void BackToCupButton::OnStart() {
    *click_ = ClickOf(*this, [this] { OnClick(); });
}

void BackToCupButton::OnEnd() {
    click_->Disconnect();
}

void BackToCupButton::OnClick() {
    shell::TryChangeState(*AppStateModel, core::AppTransitions::BACK_TO_CUP);
}

void LowCashResultsButtonDisabler::Inject(inject::Injector& injector) {
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
}

void LowCashResultsButtonDisabler::OnStart() {
    auto* button = GetComponent<engine::Selectable>();
    if (!button || !PlayerGamestateModel) {
        return;
    }
    // With IsZentrig set, the player must own ten times the cost: a 500 table then needs 5000
    // gamechips for the button to stay usable.
    const std::int64_t factor = core::WebGLIntegrationModel::IsZentrig.Value() ? 10 : 1;
    // Decided once, at the start. The button is only ever switched off here, so gamechips gained
    // while the screen is open do not switch it on again.
    if (Gamechips(*PlayerGamestateModel) < Cost(*TableConnectionModel) * factor) {
        button->SetInteractable(false);
    }
}

// The listeners are connected here rather than in OnStart, so an opponent's request or departure
// that comes between the two is not lost.
void RematchButton::Inject(inject::Injector& injector) {
    OpponentRequestedRematchSignal = injector.Get<table::OpponentRequestedRematchSignal>();
    OpponentLeftTableSignal = injector.Get<table::OpponentLeftTableSignal>();
    RematchSuccededSignal = injector.Get<table::RematchSuccededSignal>();
    RematchRequestedSignal = injector.Get<table::RematchRequestedSignal>();
    PlayButtonClickSoundSignal = injector.Get<core::PlayButtonClickSoundSignal>();
    NotHaveEnoughtGCSignal = injector.Get<core::NotHaveEnoughtGCSignal>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    Tweens = injector.Get<engine::TweenManager>();
    // Injection may run twice: listen once.
    listeners_->Clear();
    *listeners_ += OpponentRequestedRematchSignal->AddListener([this] { OnOpponentAsked(); });
    *listeners_ += OpponentLeftTableSignal->AddListener([this] { Close(); });
    *listeners_ += RematchSuccededSignal->AddListener([this] { Close(); });
}

void RematchButton::OnStart() {
    SetText(kRematch);
    *click_ = ClickOf(*this, [this] { OnClick(); });
}

void RematchButton::OnEnd() {
    listeners_->Clear();
    click_->Disconnect();
    // The blink repeats endlessly, so it has to be stopped by hand when the button ends.
    StopBlink();
}

// Remembers that the opponent asked first, which decides the label in OnClick, and blinks to draw
// the player's attention.
void RematchButton::OnOpponentAsked() {
    rematchDeclared = true;
    StartBlink();
}

void RematchButton::OnClick() {
    // Inactive after a request has been sent and after Close, so further clicks do nothing, not
    // even offer gamechips.
    if (!isActive_.Value()) {
        return;
    }
    if (!StakeCheck::CanPay(*PlayerGamestateModel, *TableConnectionModel)) {
        StakeCheck::OfferGamechips(*PlayerGamestateModel, *TableConnectionModel,
                                   *NotHaveEnoughtGCSignal);
        return;
    }
    PlayButtonClickSoundSignal->Dispatch();
    RematchRequestedSignal->Dispatch();
    // Set after the request so that a second click does not send another.
    isActive_.SetValue(false);
    // If the opponent has already asked, this click is an answer and not an invitation, so the
    // label stays as it is.
    if (!rematchDeclared) {
        SetText(kInvitationSent);
    }
    StartBlink();
}

// The final look of the button, when the opponent has left or the rematch is agreed. The blink is
// stopped before the colour is set, because a running tween would go on changing the image's alpha
// over the 1.0 given here.
void RematchButton::Close() {
    isActive_.SetValue(false);
    StopBlink();
    if (auto* image = GetComponent<engine::Image>()) {
        image->SetColor({kClosedGrey, kClosedGrey, kClosedGrey, 1.0f});
    }
    if (auto* text = ButtonText.Get()) {
        text->SetAlpha(kClosedAlpha);
    }
    if (auto* picture = icon.Get()) {
        picture->SetAlpha(kClosedAlpha);
    }
}

bool RematchButton::Blinking() const {
    return blink_->IsActive();
}

void RematchButton::StartBlink() {
    auto* image = GetComponent<engine::Image>();
    // A blink already running is left alone: a click after the opponent's request calls this a
    // second time, and two tweens would pull at the same alpha.
    if (!image || !Tweens || blink_->IsActive()) {
        return;
    }
    *blink_ =
        Tweens->To(*image, &engine::Image::Alpha, &engine::Image::SetAlpha, kBlinkAlpha, kBlinkTime)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetOwner(Watch());
}

// Stops every tween on the image, not just the blink, and empties the handle so that Blinking is
// false and StartBlink can run again. The alpha stays where the blink left it; Close sets it
// afterwards.
void RematchButton::StopBlink() {
    if (auto* image = GetComponent<engine::Image>(); image && Tweens) {
        Tweens->KillByTarget(image);
    }
    *blink_ = {};
}

void RematchButton::SetText(const char* key) {
    if (auto* setter = ButtonTextSetter.Get()) {
        setter->SetIDS(key);
    }
}

void RematchButton::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(ButtonText);
    map.Remap(ButtonTextSetter);
    map.Remap(icon);
}

}  // namespace baize::table
