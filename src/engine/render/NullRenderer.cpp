/*
 * Keeps a copy of the latest frame's commands, replaced on each Render, and running totals per
 * kind that are not reset.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

namespace baize::engine {

void NullRenderer::Render(const DrawList& list) {
    ++frames_;
    last_.clear();
    for (const DrawCommand* c : list.Sorted()) {
        // Copied, because the pointers from Sorted do not outlive changes to the list.
        last_.push_back(*c);
        ++totals_[static_cast<std::size_t>(c->Kind())];
    }
}

std::size_t NullRenderer::LastCount(CommandKind kind) const {
    return static_cast<std::size_t>(std::count_if(
        last_.begin(), last_.end(), [kind](const DrawCommand& c) { return c.Kind() == kind; }));
}

std::size_t NullRenderer::TotalCount(CommandKind kind) const {
    return totals_[static_cast<std::size_t>(kind)];
}

}  // namespace baize::engine
