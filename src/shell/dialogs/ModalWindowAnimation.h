#pragma once

#include "common/spawn/Initializers.h"
#include "engine/scene/Ref.h"
#include "shell/windows/WindowInterfaces.h"

namespace baize::shell {

// Fades a dialog's content in and out through its canvas group (0.15 s, real time). Destroyed
// mid-fade, it completes its tweens.
class ModalWindowAnimation : public engine::Cloneable<ModalWindowAnimation>,
                             public IWindowAnimationIn,
                             public IWindowAnimationOut {
public:
    // Its referenced object carries the canvas group.
    engine::Ref<common::GetContent> Content;

    engine::Tween AnimationIn() override { return FadeTo(1.0f); }
    engine::Tween AnimationOut() override { return FadeTo(0.0f); }

    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(Content); }

protected:
    void OnDestroy() override;

private:
    engine::Tween FadeTo(float alpha);
};

}  // namespace baize::shell
