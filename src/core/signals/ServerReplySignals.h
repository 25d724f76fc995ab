/*
 * Declares one signal type per kind of server reply, all with a single std::string as payload.
 * Because the payloads are identical, the type is the only thing that ties a text to the command
 * that understands it, and dispatching on the wrong signal still compiles. Five of the signals
 * also set kRootOnly, which IsRootOnlySignal in RootOnly.h reads to keep them in the root context.
 * The others leave the flag out and so count as not root-only.
 */
#pragma once

#include <string>

#include "inject/Signal.h"

namespace baize::core {

// Raw JSON texts of game-state messages; the bound commands parse them.
// OnSetSocialInfoMessageSignal and OnCancelInviteMessageSignal have no message registered.

class OnLoadConfigMessageSignal : public inject::Signal<std::string> {};
class OnLoadGamestateMessageSignal : public inject::Signal<std::string> {};
// IsRootOnlySignal is true for this type and false for a neighbour without the flag, such as
// OnFindGameMessageSignal.
class OnGetPlayerProfileSignal : public inject::Signal<std::string> {
public:
    // Must stay public: the trait tests S::kRootOnly from outside the class, and a private member
    // would fail that test quietly and leave the trait false.
    static constexpr bool kRootOnly = true;
};
class OnFindGameMessageSignal : public inject::Signal<std::string> {};
class OnGameCanceledMessageSignal : public inject::Signal<std::string> {};
class OnBuyItemMessageSignal : public inject::Signal<std::string> {
public:
    static constexpr bool kRootOnly = true;
};
class OnBuyTableItemMessageSignal : public inject::Signal<std::string> {
public:
    static constexpr bool kRootOnly = true;
};
// Root-only here, while ScratchCardsPurchasedSignal in ShopSignals.h is not; the flag belongs to
// one type and does not pass to signals with similar names.
class OnScratchCardsPurchasedMessageSignal : public inject::Signal<std::string> {
public:
    static constexpr bool kRootOnly = true;
};
class OnTricksPurchasedMessageSignal : public inject::Signal<std::string> {
public:
    static constexpr bool kRootOnly = true;
};
class OnBuyCueMessageSignal : public inject::Signal<std::string> {};
class OnSelectCueMessageSignal : public inject::Signal<std::string> {};
// For gold and gamechips the split is the other way round: these reply signals have no flag, but
// GoldPurchasedSignal and GamechipsPurchasedSignal in ShopSignals.h do.
class OnGoldPurchasedMessageSignal : public inject::Signal<std::string> {};
class OnGamechipsPurchasedMessageSignal : public inject::Signal<std::string> {};
class OnGameEndedSignal : public inject::Signal<std::string> {};
class OnTrickUsed : public inject::Signal<std::string> {};
class OnGamestateGameResultsSignal : public inject::Signal<std::string> {};
class OnSetSocialInfoMessageSignal : public inject::Signal<std::string> {};
class OnOnlineFriendsSignal : public inject::Signal<std::string> {};
class OnFriendsTotalWinnigsSignal : public inject::Signal<std::string> {};
class OnLoadGamesInfoMessageSignal : public inject::Signal<std::string> {};
class OnInviteOponentMessageSignal : public inject::Signal<std::string> {};
class OnSubscribeToTournamentSignal : public inject::Signal<std::string> {};
class OnGetRankingsSignal : public inject::Signal<std::string> {};
class OnCancelInviteMessageSignal : public inject::Signal<std::string> {};
class OnAcceptInviteMessageSignal : public inject::Signal<std::string> {};
class OnChallengeMessageSignal : public inject::Signal<std::string> {};
class BonusCoinsClaimResponseSignal : public inject::Signal<std::string> {};
class RewardMobileMigrationSignal : public inject::Signal<std::string> {};
class WarmupBonusCollectedSignal : public inject::Signal<std::string> {};
class GetRetentionBonusSignal : public inject::Signal<std::string> {};
class OnAchievementsGrantedMessageSignal : public inject::Signal<std::string> {};
class OnChangeLanguageMessageSignal : public inject::Signal<std::string> {};
class OnWarmupBonusGrantedSignal : public inject::Signal<std::string> {};
class OnGetScratchSignal : public inject::Signal<std::string> {};
class OnScratchcardAwardedResponseSignal : public inject::Signal<std::string> {};
class OnScratchcardChargedResponseSignal : public inject::Signal<std::string> {};
class OnGetProgressiveBonusSignal : public inject::Signal<std::string> {};
class OnCollectProgressiveBonusSignal : public inject::Signal<std::string> {};
class OnGetSpecialOfferSignal : public inject::Signal<std::string> {};

}  // namespace baize::core
