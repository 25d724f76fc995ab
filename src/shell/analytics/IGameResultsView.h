#pragma once

namespace baize::shell {

// What "game_status" reads of a finished match's results; the table's results model, which
// builds on the shell, provides it.
class IGameResultsView {
public:
    virtual ~IGameResultsView() = default;
    // The player's own result.
    virtual bool IsWinner() const = 0;
    // The opponent's result.
    virtual bool OpponentConceded() const = 0;
    virtual bool OpponentDisconnected() const = 0;
};

}  // namespace baize::shell
