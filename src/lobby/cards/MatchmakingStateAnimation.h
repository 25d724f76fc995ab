#pragma once

#include "core/lobby/IStateAnimation.h"
#include "engine/scene/Component.h"

namespace baize::lobby {

// The matchmaking content: every canvas group below it fades in on open and out on close.
class MatchmakingStateAnimation : public engine::Cloneable<MatchmakingStateAnimation>,
                                  public core::IStateAnimation {
public:
    static constexpr float kFadeTime = 0.3f;

    void Open() override { FadeAll(1.0f); }
    void Close() override { FadeAll(0.0f); }

protected:
    void OnDestroy() override;

private:
    void FadeAll(float alpha);
};

}  // namespace baize::lobby
