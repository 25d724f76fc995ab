#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "common/values/NotifiableValue.h"
#include "core/models/ScratchReward.h"

namespace baize::inject {
class Injector;
}

namespace baize::core {

class BegunScratchingScratchcardSignal;
class PlayerGamestateModel;

// The scratch card being played and the prize table; fresh for every login session.
class ScratchModel {
public:
    ScratchModel() = default;
    ScratchModel(const ScratchModel&) = delete;
    ScratchModel& operator=(const ScratchModel&) = delete;

    void Inject(inject::Injector& injector);

    std::shared_ptr<BegunScratchingScratchcardSignal> BegunScrachingSignal;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;

    // The prize table, indexed by symbol number.
    std::vector<ScratchReward> Rewards;
    // Version of the prize table, sent with every card request.
    int Version = 0;
    // Symbol number of the dealt card's prize; empty: no card dealt.
    common::NotifiableValue<std::optional<int>> CurrentReward;
    // The drawn card, one symbol number per cell; kept until the card is reset.
    std::optional<std::vector<int>> SavedScratch;
    bool ChargeScratchRequested = false;
    bool ScratchCharged = false;
    bool AwardScratchRequested = false;
    bool ScratchAwarded = false;

    bool BegunScratching() const { return begunScratching; }
    // The first stroke on a card announces itself once, before the flag is stored.
    void SetBegunScratching(bool value);

    bool HasScratch() const { return CurrentReward.Value().has_value(); }
    // A card is dealt and the player owns a scratch card to pay for it.
    bool CanScratch() const;

    // Forgets the dealt card and its status.
    void Reset();

private:
    bool begunScratching = false;
};

}  // namespace baize::core
