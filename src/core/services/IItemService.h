#pragma once

#include <string>

namespace baize::core {

// Cue selection, power-up use and the scratch-card requests on the game-state connection.
// Each sends one message and returns; the replies arrive as routed game messages.
class IItemService {
public:
    virtual ~IItemService() = default;

    virtual void SelectCue(const std::string& id) = 0;
    virtual void UseTrick() = 0;
    // Asks for a card of the prize table's current version.
    virtual void GetScratchCard() = 0;
    virtual void RequestScratchcardCharged() = 0;
    virtual void RequestScratchcardAward() = 0;
};

}  // namespace baize::core
