#pragma once

#include "common/spawn/Initializers.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"
#include "shell/windows/Side.h"
#include "shell/windows/WindowInterfaces.h"

namespace baize::shell {

// Slides a window's panel in from one side and out to it over 0.4 s of real time. Destroyed
// mid-slide, it completes its tweens, so a window destroyed while closing is still finished.
class SimpleWindowAnimations
    : public engine::Cloneable<SimpleWindowAnimations, common::InjectedBehaviour>,
      public IWindowAnimationIn,
      public IWindowAnimationOut,
      public IWindowDeactive {
public:
    // Its referenced object is the sliding panel.
    engine::Ref<common::GetContent> Content;
    shell::Side Side = shell::Side::LEFT;

    // Places the panel off-screen, returns its slide home; the opening hooks run 0.4 s later.
    engine::Tween AnimationIn() override;
    // Runs the closing hooks, returns the slide off-screen.
    engine::Tween AnimationOut() override;
    // Jumps the panel off-screen and runs the closing hooks.
    void Deactivate() override;

    // The panel's position off-screen: its width or height beyond the side.
    engine::Vector2 OffScreenOffset() const;

    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(Content); }

protected:
    void OnEnd() override;

private:
    engine::SceneObject* Panel() const;
    void AfterAnimationOut();
};

}  // namespace baize::shell
