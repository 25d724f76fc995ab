#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/values/NotifiableValue.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "shell/layout/IButtonActive.h"

namespace baize::core {
class AppStateModel;
class NotHaveEnoughtGCSignal;
class PlayButtonClickSoundSignal;
class PlayerGamestateModel;
class TableConnectionModel;
}  // namespace baize::core
namespace baize::engine {
class Image;
class Text;
class TweenManager;
}  // namespace baize::engine
namespace baize::shell {
class VocabularyTextSetter;
}

namespace baize::table {

class OpponentLeftTableSignal;
class OpponentRequestedRematchSignal;
class RematchRequestedSignal;
class RematchSuccededSignal;

// Whether the player can pay the table's stake again, and the quick gamechips offer when not.
class StakeCheck {
public:
    static bool CanPay(const core::PlayerGamestateModel& player,
                       const core::TableConnectionModel& table);
    // The offer with what the stake needs and what the player has.
    static void OfferGamechips(const core::PlayerGamestateModel& player,
                               const core::TableConnectionModel& table,
                               core::NotHaveEnoughtGCSignal& offer);
};

// A new match at the same stake, or the quick offer.
class NextOpponentButtonController
    : public engine::Cloneable<NextOpponentButtonController, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;
    void OnClick();

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::NotHaveEnoughtGCSignal> NotHaveEnoughtGCSignal;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    engine::NotCloned<engine::Connection> click_;
};

// Back to the running cup.
class BackToCupButton : public engine::Cloneable<BackToCupButton, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;
    void OnClick();

    std::shared_ptr<core::AppStateModel> AppStateModel;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    engine::NotCloned<engine::Connection> click_;
};

// The button on its object cannot be pressed when the stake is out of reach (ten times the
// stake in the browser build).
class LowCashResultsButtonDisabler
    : public engine::Cloneable<LowCashResultsButtonDisabler, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;

protected:
    void OnStart() override;
};

// Asks the opponent for another game and follows the answer: it blinks while one side waits
// for the other, and greys out for good once the opponent left or the rematch began.
class RematchButton : public engine::Cloneable<RematchButton, common::InjectedBehaviour>,
                      public shell::IButtonActive {
public:
    static constexpr const char* kRematch = "IDS_REMATCH";
    static constexpr const char* kInvitationSent = "IDS_REMATCH_INVITATION_SEND";
    static constexpr float kBlinkAlpha = 0.5f;
    static constexpr float kBlinkTime = 0.5f;
    static constexpr float kClosedGrey = 0.6313726f;
    static constexpr float kClosedAlpha = 0.2f;

    RematchButton() = default;
    RematchButton(const RematchButton& other)
        : Cloneable(other),
          ButtonText(other.ButtonText),
          ButtonTextSetter(other.ButtonTextSetter),
          icon(other.icon) {}

    void Inject(inject::Injector& injector) override;
    common::NotifiableValue<bool>& IsActive() override { return isActive_; }
    void OnClick();

    bool RematchDeclared() const { return rematchDeclared; }
    bool Blinking() const;

    engine::Ref<engine::Text> ButtonText;
    engine::Ref<shell::VocabularyTextSetter> ButtonTextSetter;
    engine::Ref<engine::Image> icon;

    std::shared_ptr<table::OpponentRequestedRematchSignal> OpponentRequestedRematchSignal;
    std::shared_ptr<table::OpponentLeftTableSignal> OpponentLeftTableSignal;
    std::shared_ptr<table::RematchSuccededSignal> RematchSuccededSignal;
    std::shared_ptr<table::RematchRequestedSignal> RematchRequestedSignal;
    std::shared_ptr<core::PlayButtonClickSoundSignal> PlayButtonClickSoundSignal;
    std::shared_ptr<core::NotHaveEnoughtGCSignal> NotHaveEnoughtGCSignal;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<engine::TweenManager> Tweens;

protected:
    void OnStart() override;
    void OnEnd() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void OnOpponentAsked();
    void Close();
    void StartBlink();
    void StopBlink();
    void SetText(const char* key);

    common::NotifiableValue<bool> isActive_{true};
    bool rematchDeclared = false;
    engine::NotCloned<engine::ConnectionSet> listeners_;
    engine::NotCloned<engine::Connection> click_;
    engine::NotCloned<engine::Tween> blink_;
};

}  // namespace baize::table
