#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Image;
class SceneObject;
}  // namespace baize::engine

namespace baize::table {

// The avatar's turn ring and concede mark. The ring counts with its own copy of the time, so it
// keeps filling while the controller's clock is paused.
class GameplayAvatarView : public engine::Cloneable<GameplayAvatarView> {
public:
    engine::Ref<engine::Image> timer;
    engine::Ref<engine::SceneObject> concedeOverlay;
    // Milliseconds of the whole turn; the ring's share is the part of it that has gone.
    float turnTime = 0.0f;

    // Shows `ms` left of the turn; zero or less (or no turn length) empties the ring.
    void SetTimer(float ms);
    // Ring empty, scale back to 1.
    void Reset();
    void ShowConcedeMark();
    void HideConcedeMark();

    float TimeLeft() const { return actuallTime; }

protected:
    void Update() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void ShowElapsed();
    double NowMs() const;

    float actuallTime = 0.0f;
    double lastTime = 0.0;
};

}  // namespace baize::table
