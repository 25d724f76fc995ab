/*
 * Declares the signals for the shop: opening and closing it, buying items, choosing cues and
 * handling special offers. Purchase signals pair an item with a PurchasePlaces value, so the place
 * of purchase travels with the item from one step to the next. Items, cue sets and offers travel
 * as shared pointers, so listeners work on the same object. Two of the purchase results are kept
 * in the root context through kRootOnly.
 */
#pragma once

#include <memory>
#include <string>

#include "core/signals/ForeignPayloads.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "inject/Signal.h"

// Declared at global scope, because inside baize::core it would name a different type. An
// incomplete type is enough for shared_ptr here, but the code that creates the pointer must give
// it a deleter that frees the surface through SDL.
struct SDL_Surface;

namespace baize::core {

class ShowShopSignal : public inject::Signal<> {};
class ShopClosedSignal : public inject::Signal<> {};
class ShopStateChangedSignal : public inject::Signal<shop::ShopType> {};
// A page of the shop chosen from the top bar while the shop is open.
class ShopSelectedFromTopbarSignal : public inject::Signal<shop::ShopType> {};
class CloseShopSignal : public inject::Signal<> {};
class ShopActivatedSignal : public inject::Signal<> {};
class ShopItemsParsedSignal : public inject::Signal<> {};
// Carries only a string and the place, unlike the next two signals, which carry the item object
// itself.
class ConfirmBuyInGameItemSignal : public inject::Signal<std::string, shop::PurchasePlaces> {};
class PerformInGamePurchaseSignal
    : public inject::Signal<std::shared_ptr<shop::ShopItemBaseVO>, shop::PurchasePlaces> {};
class StartPaymentSignal
    : public inject::Signal<std::shared_ptr<shop::ShopItemBaseVO>, shop::PurchasePlaces> {};
class ScratchCardsPurchasedSignal : public inject::Signal<std::string> {};
class TricksPurchasedSignal : public inject::Signal<std::string> {};
class GoldPurchasedSignal : public inject::Signal<std::string> {
public:
    // Read by IsRootOnlySignal, which needs it to be public.
    static constexpr bool kRootOnly = true;
};
class GamechipsPurchasedSignal : public inject::Signal<std::string> {
public:
    static constexpr bool kRootOnly = true;
};
class NoGamechipsWarningSignal : public inject::Signal<> {};
class NoGoldWarningSignal : public inject::Signal<> {};
class NotHaveEnoughtGCSignal : public inject::Signal<std::shared_ptr<shop::NotEnoughResourcesVO>> {
};
class CueItemSelectedSignal
    : public inject::Signal<std::shared_ptr<shop::ShopCueItemVO>, shop::PurchasePlaces> {};
class ActivateCueSignal : public inject::Signal<std::string> {};
class CuePurchaseAttemptSignal
    : public inject::Signal<std::shared_ptr<shop::ShopCueItemVO>, shop::PurchasePlaces> {};
class SelectedCueUpdatedSignal : public inject::Signal<std::shared_ptr<shop::ActiveCuesVO>> {};
class BoughtCueUpdatedSignal : public inject::Signal<std::shared_ptr<shop::ActiveCuesVO>> {};
class ZentrigUpdateCurrencySignal : public inject::Signal<std::string> {};

// Special offers; the texture is the downloaded offer picture.
class GetSpecialOfferSignal : public inject::Signal<> {};
class ShowSpecialOfferWindowSignal
    : public inject::Signal<engine::Ref<engine::SceneObject>,
                            std::shared_ptr<shop::SpecialOfferData>> {};
// This signal and the three after it have the same payload, so the offer's action is expressed by
// the signal type alone. Whoever dispatches must pick the type that fits the offer.
class PrepareGoToSpecialOfferSignal
    : public inject::Signal<std::shared_ptr<shop::SpecialOfferData>, std::shared_ptr<SDL_Surface>> {
};
class PrepareBuyItemSpecialOfferSignal
    : public inject::Signal<std::shared_ptr<shop::SpecialOfferData>, std::shared_ptr<SDL_Surface>> {
};
class PrepareAddItemSpecialOfferSignal
    : public inject::Signal<std::shared_ptr<shop::SpecialOfferData>, std::shared_ptr<SDL_Surface>> {
};
class PrepareOpenUrlSpecialOfferSignal
    : public inject::Signal<std::shared_ptr<shop::SpecialOfferData>, std::shared_ptr<SDL_Surface>> {
};
class PrepareDisplayMessageSpecialOfferSignal
    : public inject::Signal<std::shared_ptr<shop::SpecialOfferData>, std::shared_ptr<SDL_Surface>> {
};
// The only one of the Prepare signals without a picture, so its listeners have just the offer data
// to work with.
class PrepareShowAdsSpecialOfferSignal
    : public inject::Signal<std::shared_ptr<shop::SpecialOfferData>> {};

}  // namespace baize::core
