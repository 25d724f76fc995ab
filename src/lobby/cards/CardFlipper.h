#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/Tween.h"
#include "lobby/cards/CardButtonController.h"

namespace baize::lobby {

class CardButtonController;

// Turns a two-faced card about its vertical axis: half a turn to edge-on, the faces swapped,
// half a turn back. A card that shows its back turns to its front when its list is scrolled.
class CardFlipper : public engine::Cloneable<CardFlipper> {
public:
    static constexpr float HALF_FLIP_TIME = 0.25f;
    static constexpr engine::Vector3 UP{0.0f, 1.0f, 0.0f};
    static constexpr engine::Vector3 NO_ROTATION_ANGLES{0.0f, 0.0f, 0.0f};

    engine::Ref<engine::SceneObject> cardFrontface;
    engine::Ref<engine::SceneObject> cardBackface;
    engine::Ref<CardButtonController> buttonController;
    bool disableFliping = true;

    void FlipToBack();
    void FlipToFront();
    void SetFlipDisabled(bool disabled) { disableFliping = disabled; }
    bool IsFlipped() const { return *isFlipped_; }
    bool Flipping() const { return rotation_->IsActive(); }

    void RemapReferences(const engine::ReferenceMap& map) override {
        map.Remap(cardFrontface);
        map.Remap(cardBackface);
        map.Remap(buttonController);
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // c: the half-flip correction for this card and its canvas's camera.
    float Correction() const;
    void Flip(bool toBack);
    void TurnTo(float y, engine::Ease ease, std::function<void()> done);

    engine::NotCloned<bool> isFlipped_;
    engine::NotCloned<float> previousPosition_;
    engine::NotCloned<engine::Tween> rotation_;
};

}  // namespace baize::lobby
