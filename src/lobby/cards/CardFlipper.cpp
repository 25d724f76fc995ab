/*
 * Flips a card by chaining two tweens on its root: the first turns it to edge-on, and its
 * completion swaps the faces and starts the second, which ends at 0 degrees for either face. Both
 * are kept in rotation_, so one Kill stops whichever half is running. Update compares the card's
 * canvas position with that of the last frame and sends a flipped card to its front once it moves.
 */
#include "lobby/cards/CardFlipper.h"

#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGeometry.h"
#include "engine/world/Camera.h"
#include "lobby/cards/CardButtonController.h"
#include "lobby/cards/CardPlacement.h"

namespace baize::lobby {
namespace {

// The local turn about the vertical axis in (-180, 180].
float SignedY(const engine::SceneObject& o) {
    // 270 becomes -90, so a turn back to 0 covers 90 degrees and not 270.
    float y = o.LocalEulerAngles().y;
    if (y > 180.0f) {
        y -= 360.0f;
    }
    return y;
}

}  // namespace

void CardFlipper::Start() {
    *previousPosition_ = CardPlacement::HorizontalPosition(Object());
}

float CardFlipper::Correction() const {
    engine::Canvas* canvas = engine::UiGeometry::RootCanvasOf(Object());
    engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    if (!camera) {
        return 0.0f;
    }
    const engine::Vector3 forward = camera->Object().Rotation() * engine::Vector3{0.0f, 0.0f, 1.0f};
    // Our cameras are orthographic: the ray through any point runs along the forward direction.
    return CardPlacement::HalfFlipCorrection(forward, forward);
}

void CardFlipper::TurnTo(float y, engine::Ease ease, std::function<void()> done) {
    engine::SceneObject* card = &Object();
    *rotation_ = GetEngine()
                     .Tweens()
                     .To<float>([card] { return SignedY(*card); },
                                [card](float v) {
                                    card->SetLocalEulerAngles({0.0f, v, 0.0f});
                                },
                                y, HALF_FLIP_TIME)
                     .SetEase(ease)
                     .SetOwner(Watch())
                     .OnComplete(std::move(done));
}

void CardFlipper::Flip(bool toBack) {
    // Stopping comes before the disabled check, so a call on a disabled flipper still ends a
    // running turn.
    rotation_->Kill();
    if (disableFliping) {
        return;
    }
    // Turning to the front clears isFlipped_ at once, so Update does not restart the turn on each
    // frame of a scroll; turning to the back sets it only at the very end.
    if (toBack) {
        if (CardButtonController* button = buttonController.Get()) {
            button->SetButtonInteractable(false);
        }
    } else {
        *isFlipped_ = false;
        if (CardButtonController* button = buttonController.Get()) {
            button->SetButtonInteractable(true);
        }
    }
    const float c = Correction();
    const float edgeOn = toBack ? -90.0f - c : 90.0f - c;
    TurnTo(edgeOn, engine::Ease::InBack, [this, toBack] {
        if (engine::SceneObject* front = cardFrontface.Get()) {
            front->SetActive(!toBack);
        }
        if (engine::SceneObject* back = cardBackface.Get()) {
            back->SetActive(toBack);
        }
        // Half a turn keeps the card edge-on but brings the new face round the right way. With c =
        // 0, to the back: -90 becomes 90 and turns on to 0; to the front: 90 becomes 270, read as
        // -90, and turns on to 0.
        Object().SetLocalEulerAngles({0.0f, SignedY(Object()) + 180.0f, 0.0f});
        TurnTo(NO_ROTATION_ANGLES.y, engine::Ease::OutBack, [this, toBack] {
            if (toBack) {
                *isFlipped_ = true;
            }
        });
    });
}

void CardFlipper::FlipToBack() {
    Flip(true);
}

void CardFlipper::FlipToFront() {
    Flip(false);
}

void CardFlipper::Update() {
    const float position = CardPlacement::HorizontalPosition(Object());
    if (*isFlipped_ && position != *previousPosition_) {
        FlipToFront();
    }
    *previousPosition_ = position;
}

void CardFlipper::OnDestroy() {
    rotation_->Kill();
}

}  // namespace baize::lobby
