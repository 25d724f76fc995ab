/*
 * Keeps a list of steps and an offset from its end that is zero or negative; undo and forward
 * shift the offset, while adding and cutting change the list.
 */
#include "table/history/PracticeHistoryModel.h"

namespace baize::table {

HistoryData* PracticeHistoryModel::At(int index) {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return &steps[static_cast<size_t>(index)];
}

// Leaves undoStep alone, so undone steps must be dropped first: 3 steps with undoStep -1 would
// become 4, and the current index 4 - 1 - 1 = 2 is the undone step, not the new one.
void PracticeHistoryModel::AddStep(HistoryData step) {
    steps.push_back(std::move(step));
}

HistoryData* PracticeHistoryModel::GetLast() {
    return At(GetCount() - 1);
}

HistoryData* PracticeHistoryModel::GetActuall() {
    return At(GetCount() + undoStep - 1);
}

std::optional<HistoryData> PracticeHistoryModel::UndoMove() {
    if (!CanUndo()) {
        return std::nullopt;
    }
    // With 3 steps and undoStep 0 this copies index 1, which the decrement then makes current.
    HistoryData step = *At(GetCount() + undoStep - 2);
    undoStep -= 1;
    return step;
}

std::optional<HistoryData> PracticeHistoryModel::ForwardMove() {
    if (!CanForward()) {
        return std::nullopt;
    }
    HistoryData step = *At(GetCount() + undoStep);
    undoStep += 1;
    return step;
}

std::optional<HistoryData> PracticeHistoryModel::OnPlay() {
    return ForwardMove();
}

void PracticeHistoryModel::RemoveHistoryFromStep() {
    if (undoStep < 0) {
        steps.resize(static_cast<size_t>(GetCount() + undoStep));
        undoStep = 0;
    }
}

void PracticeHistoryModel::Reset() {
    if (steps.size() > 1) {
        steps.resize(1);
    }
    undoStep = 0;
}

}  // namespace baize::table
