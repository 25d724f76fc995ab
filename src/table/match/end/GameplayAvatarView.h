#pragma once

#include <string>

#include "core/models/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"

namespace baize::common {
class AvatarRawImage;
}

namespace baize::engine {
class Image;
class SceneObject;
}  // namespace baize::engine

namespace baize::table {

// The avatar's picture, turn ring and concede mark. The ring counts with its own copy of the
// time, so it keeps filling while the controller's clock is paused.
class GameplayAvatarView : public engine::Cloneable<GameplayAvatarView> {
public:
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.5f;

    engine::Ref<common::AvatarRawImage> avatar;
    engine::Ref<engine::Image> timer;
    engine::Ref<engine::SceneObject> concedeOverlay;
    // Milliseconds of the whole turn; the ring's share is the part of it that has gone.
    float turnTime = 0.0f;

    // The picture's centred square; none shows the picture the avatar had when the view was made.
    void SetAvatar(const core::Texture& picture);
    // Pulses to kPulseScale and back in kPulseSeconds, endlessly, until Reset.
    void StartScalingAnimation();
    // Shows `ms` left of the turn; zero or less (or no turn length) empties the ring.
    void SetTimer(float ms);
    // Pulse stopped, scale back to 1, ring empty.
    void Reset();
    void ShowConcedeMark();
    void HideConcedeMark();

    float TimeLeft() const { return actuallTime; }

protected:
    void OnCreate() override;
    void Update() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void ShowElapsed();
    void KeepEmptyTexture();
    double NowMs() const;

    float actuallTime = 0.0f;
    double lastTime = 0.0;
    // What the avatar showed when the view was made.
    std::string emptyTexture;
    engine::UvRect emptyUv;
    bool emptyKept = false;
};

}  // namespace baize::table
