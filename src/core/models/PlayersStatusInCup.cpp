/*
 * Finds matches in the bracket and records live reports and winners, passing over reports without
 * a match and repeated winners.
 */
#include "core/models/PlayersStatusInCup.h"

#include <algorithm>

namespace baize::core {

// The slot stays owned by Cups, so the pointer is good only while the slot is kept there.
SlotInCup* PlayersStatusInCup::GetSlotWithPlayerID(std::int32_t id, std::int32_t round) const {
    for (const auto& slot : Cups) {
        if (slot && slot->Round == round &&
            (slot->LeftPlayerId == id || slot->RightPlayerId == id)) {
            return slot.get();
        }
    }
    return nullptr;
}

void PlayersStatusInCup::SetStatusForSlot(const std::shared_ptr<GameplayInCup>& status) {
    if (!status) {
        return;
    }
    if (SlotInCup* slot = GetSlotWithPlayerID(status->CurrentId, status->Round)) {
        slot->lastStatus = status;
        slot->IsGameStarted = true;
    }
}

void PlayersStatusInCup::CheckAddWinners(const WinnersInCup& winner) {
    // With winner 7 of round 0 stored, the same pair is dropped, while winner 7 of round 1 is
    // added.
    if (std::find(Winners.begin(), Winners.end(), winner) == Winners.end()) {
        Winners.push_back(winner);
    }
}

}  // namespace baize::core
