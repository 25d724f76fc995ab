/*
 * Offers one setter per result number; the setters differ only in the text reference they hand to
 * a shared static writer.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Text;
}

namespace baize::shell {

// The three numbers of a player's result block.
class ResultsPlayerStatisticController
    : public engine::Cloneable<ResultsPlayerStatisticController> {
public:
    engine::Ref<engine::Text> PocketedBalls;
    engine::Ref<engine::Text> LongestRun;
    engine::Ref<engine::Text> Fouls;

    void SetNumberPocketedBalls(int value) { Write(PocketedBalls, value); }
    void SetNumberLongestRun(int value) { Write(LongestRun, value); }
    void SetNumberFouls(int value) { Write(Fouls, value); }

protected:
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    // Does nothing when the reference is empty, so a block may leave out one of its texts.
    static void Write(const engine::Ref<engine::Text>& text, int value);
};

}  // namespace baize::shell
