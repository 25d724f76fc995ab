#pragma once

#include <optional>
#include <vector>

#include "table/history/HistoryData.h"

namespace baize::table {

// The practice table's shot history. undoStep is 0 or minus the number of steps undone from the
// end; the current step is steps[count + undoStep - 1]. Moves beyond either end do nothing and
// return nothing.
class PracticeHistoryModel {
public:
    void AddStep(HistoryData step);
    HistoryData* GetLast();
    HistoryData* GetActuall();
    int GetCount() const { return static_cast<int>(steps.size()); }
    int UndoStep() const { return undoStep; }

    // The step before the current one, which becomes current.
    std::optional<HistoryData> UndoMove();
    // The step after the current one, which becomes current.
    std::optional<HistoryData> ForwardMove();
    // The step whose shot is replayed: the same move as ForwardMove.
    std::optional<HistoryData> OnPlay();
    // Drops the undone steps.
    void RemoveHistoryFromStep();
    // Keeps only the first step.
    void Reset();

    bool CanReset() const { return !steps.empty(); }
    bool CanUndo() const { return GetCount() + undoStep > 1; }
    bool CanPlay() const { return undoStep < 0; }
    bool CanForward() const { return undoStep < 0; }

    const std::vector<HistoryData>& Steps() const { return steps; }

private:
    HistoryData* At(int index);

    std::vector<HistoryData> steps;
    int undoStep = 0;
};

}  // namespace baize::table
