/*
 * Shows a player's result numbers as plain decimal text, skipping a text that is not there, and
 * remaps the three text references for a cloned block.
 */
#include "shell/components/ResultsPlayerStatisticController.h"

#include <string>

#include "engine/template/ReferenceMap.h"
#include "engine/ui/Text.h"

namespace baize::shell {

void ResultsPlayerStatisticController::Write(const engine::Ref<engine::Text>& text, int value) {
    if (auto* t = text.Get()) {
        t->SetText(std::to_string(value));
    }
}

void ResultsPlayerStatisticController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(PocketedBalls);
    map.Remap(LongestRun);
    map.Remap(Fouls);
}

}  // namespace baize::shell
