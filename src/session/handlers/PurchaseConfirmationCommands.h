#pragma once

#include <memory>
#include <string>

#include "core/signals/ShopSignals.h"
#include "inject/Command.h"
#include "inject/Injector.h"

namespace baize::session {

// A purchase confirmation of the game-state connection, handed on unchanged to the shop's
// signal, whose command updates the balances.
template <class ShopSignal>
class PurchaseConfirmationCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector) { Signal = injector.Get<ShopSignal>(); }
    void Execute() override { Signal->Dispatch(MessageParams); }

    std::string MessageParams;
    std::shared_ptr<ShopSignal> Signal;
};

// "coins_purchased"
class OnGamechipsPurchasedMessageCommand
    : public PurchaseConfirmationCommand<core::GamechipsPurchasedSignal> {};
// "gift_points_purchased"
class OnGoldPurchasedMessageCommand
    : public PurchaseConfirmationCommand<core::GoldPurchasedSignal> {};
// "scratch_cards_purchased"
class OnScratchCardsPurchasedMessageCommand
    : public PurchaseConfirmationCommand<core::ScratchCardsPurchasedSignal> {};
// "tricks_purchased"
class OnTricksPurchasedMessageCommand
    : public PurchaseConfirmationCommand<core::TricksPurchasedSignal> {};

}  // namespace baize::session
