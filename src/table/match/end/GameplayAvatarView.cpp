/*
 * Draws what the controller decides: the picture, the turn ring and the concede overlay. SetTimer
 * takes the time left and Update then counts it down by itself, redrawing the ring through
 * ShowElapsed until it runs out and Reset empties it. The ring needs turnTime set beforehand, as
 * its fill is a share of that length.
 */
#include "table/match/end/GameplayAvatarView.h"

#include "common/ui/AvatarRawImage.h"
#include "core/assets/AvatarPicture.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Image.h"
#include "table/match/end/ColorGradient.h"

namespace baize::table {

double GameplayAvatarView::NowMs() const {
    return GetEngine().GetTime().UnscaledTimeSeconds() * 1000.0;
}

void GameplayAvatarView::OnCreate() {
    KeepEmptyTexture();
}

// Records the first picture only. Without emptyKept, a later call from SetAvatar would take a
// player's picture for the empty one.
void GameplayAvatarView::KeepEmptyTexture() {
    const auto* image = avatar.Get();
    if (!image || emptyKept) {
        return;
    }
    emptyTexture = image->Texture();
    emptyUv = image->GetUvRect();
    emptyKept = true;
}

void GameplayAvatarView::SetAvatar(const core::Texture& picture) {
    common::AvatarRawImage* image = avatar.Get();
    if (!image) {
        return;
    }
    // A view given its avatar after it was made keeps the picture it has at the first call.
    KeepEmptyTexture();
    // When no picture could be shown, texture and UV rectangle are put back together; the texture
    // alone would be drawn with the last picture's crop.
    if (!core::AvatarPicture::Show(*image, picture)) {
        image->SetTexture(emptyTexture);
        image->SetUvRect(emptyUv);
    }
}

void GameplayAvatarView::StartScalingAnimation() {
    auto& tweens = GetEngine().Tweens();
    // An earlier pulse is stopped and the scale set to 1 first, so that two tweens do not fight
    // over the scale and the swing starts from 1.
    tweens.KillByTarget(&Object());
    Object().SetLocalScale({1.0f, 1.0f, 1.0f});
    tweens.ScaleTo(Object(), kPulseScale, kPulseSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetOwner(Watch());
}

void GameplayAvatarView::SetTimer(float ms) {
    actuallTime = ms;
    lastTime = NowMs();
    if (actuallTime > 0.0f && turnTime > 0.0f) {
        ShowElapsed();
    } else {
        Reset();
    }
}

void GameplayAvatarView::Update() {
    const double now = NowMs();
    if (actuallTime > 0.0f) {
        actuallTime -= static_cast<float>(now - lastTime);
        if (actuallTime > 0.0f && turnTime > 0.0f) {
            ShowElapsed();
        } else {
            // Zeroing the time makes Reset run once at the end of the count rather than in each
            // later frame.
            actuallTime = 0.0f;
            Reset();
        }
    }
    lastTime = now;
}

// Fills the ring by the share of the turn that has gone: 7500 ms left of 30000 gives 0.75, while
// 36000 left gives -0.2, raised to 0. Both callers check that turnTime is above zero, which the
// division relies on.
void GameplayAvatarView::ShowElapsed() {
    engine::Image* ring = timer.Get();
    if (!ring) {
        return;
    }
    // A clock longer than the turn (a server ahead of us) shows an empty ring, not a negative one.
    float fill = 1.0f - actuallTime / turnTime;
    fill = fill < 0.0f ? 0.0f : fill;
    ring->SetFillAmount(fill);
    ring->SetColor(ColorGradient::TurnRing().Evaluate(fill));
}

void GameplayAvatarView::Reset() {
    GetEngine().Tweens().KillByTarget(&Object());
    Object().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (engine::Image* ring = timer.Get()) {
        ring->SetFillAmount(0.0f);
    }
}

void GameplayAvatarView::ShowConcedeMark() {
    if (auto* mark = concedeOverlay.Get()) {
        mark->SetActive(true);
    }
}

void GameplayAvatarView::HideConcedeMark() {
    if (auto* mark = concedeOverlay.Get()) {
        mark->SetActive(false);
    }
}

void GameplayAvatarView::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(avatar);
    map.Remap(timer);
    map.Remap(concedeOverlay);
}

}  // namespace baize::table
