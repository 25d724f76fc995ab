/*
 * Declares the signals for bonuses, scratch cards and rankings. Each one derives from
 * inject::Signal, whose template arguments are the payload that listeners receive. Many share the
 * empty payload Signal<>, so the class itself is what tells one event from another; turning two of
 * them into aliases of the same base would merge them. Signals without a payload only say that
 * something is wanted or has happened, and the few with data carry a ranking type or shared
 * objects.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/signals/ForeignPayloads.h"
#include "core/signals/SignalVOs.h"
#include "inject/Signal.h"

namespace baize::core {

// Bonuses.
class ClaimBonusCoinsClickedSignal : public inject::Signal<> {};
class GamechipsBonusClaimedSignal : public inject::Signal<> {};
// Has the same payload type as GoldBonusAnimationSignal, so the record does not say which currency
// it is for; only the choice of signal does.
class GamechipsBonusAnimationSignal
    : public inject::Signal<std::shared_ptr<BonusAnimationSignalVO>> {};
class GoldBonusAnimationSignal : public inject::Signal<std::shared_ptr<BonusAnimationSignalVO>> {};
class ShowWarmupBonusSignal : public inject::Signal<> {};
class CollectWarmupBonusSignal : public inject::Signal<> {};
class CollectProgressiveBonusSignal : public inject::Signal<> {};
class LoadDailyBonusSignal : public inject::Signal<> {};
class ScheduleDailyBonusCheckSignal : public inject::Signal<> {};
class DailyBonusReadySignal : public inject::Signal<> {};
class ShowDailyBonusTicketScreenSignal : public inject::Signal<> {};
class ShowDailyBonusSuitcaseScreenSignal : public inject::Signal<> {};
// Copying this vector copies pointers, so the copies still refer to the same reward objects.
class ProgressiveBonusCollectedSignal
    : public inject::Signal<std::vector<std::shared_ptr<rewards::IDailyBonusReward>>> {};
class SuitcaseClickedSignal : public inject::Signal<> {};
class DailyBonusZoomAnimationFinishedSignal : public inject::Signal<> {};
class BeginCollectDailyBonusSignal : public inject::Signal<> {};
class PlayNormalDailyBonusRewardSignal : public inject::Signal<> {};
class HideDailyBonusTicketsSignal : public inject::Signal<> {};

// Scratch cards.
class ShowScratchcardsWindowSignal : public inject::Signal<> {};
class ScratchcardShownSignal : public inject::Signal<> {};
class BegunScratchingScratchcardSignal : public inject::Signal<> {};
class ScratchcardScratchedSignal : public inject::Signal<> {};
class ScratchcardAwardedSignal
    : public inject::Signal<std::shared_ptr<ScratchcardAwardedSignalVO>> {};
class ScratchcardChargedConfirmationSignal : public inject::Signal<> {};
class AutoscratchSignal : public inject::Signal<> {};
class NextScratchSignal : public inject::Signal<> {};

// Rankings and friends.
class GetRankingsSignal : public inject::Signal<> {};
class RankingsReadySignal : public inject::Signal<> {};
class ShowGlobalRankingsSignal : public inject::Signal<> {};
// Takes the same payload as RankingShownSignal below; the compiler will not notice if the two are
// swapped.
class ShowRankingTypeSignal : public inject::Signal<rewards::RankingTypes> {};
class RankingShownSignal : public inject::Signal<rewards::RankingTypes> {};
class ShowFriendsRankingsSignal : public inject::Signal<> {};
class FriendsRankingsPreparedSignal : public inject::Signal<> {};

}  // namespace baize::core
