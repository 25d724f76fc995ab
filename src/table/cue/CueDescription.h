/*
 * Declares the two ends of the cue-name tooltip. They know each other only through a show and a
 * hide signal, so one tooltip can serve many cues and neither end holds a reference to the other.
 * Both must be injected before they can send or listen.
 */
#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/world/ColliderHover.h"

namespace baize::engine {
class CanvasGroup;
class Text;
}  // namespace baize::engine
namespace baize::shell {
class IVocabularyService;
}
namespace baize::shop {
class ShopCueItemVO;
}

namespace baize::table {

class HideCueDescriptionSignal;
class ShowCueDescriptionSignal;

// On a cue's picture: the pointer over its collider shows the cue's name in the tooltip.
class ShowCueDescription : public engine::Cloneable<ShowCueDescription, common::InjectedBehaviour>,
                           public engine::IColliderPointerHandler {
public:
    // Named like its type, which is why the type is written with table:: here and in Inject.
    std::shared_ptr<table::ShowCueDescriptionSignal> ShowCueDescriptionSignal;
    std::shared_ptr<table::HideCueDescriptionSignal> HideCueDescriptionSignal;
    std::shared_ptr<shell::IVocabularyService> VocabularyService;
    // Set by CueFactory after the cue is created; while it is null, entering the collider
    // dispatches nothing.
    std::shared_ptr<const shop::ShopCueItemVO> Model;

    void Inject(inject::Injector& injector) override;
    void SetModel(std::shared_ptr<const shop::ShopCueItemVO> item) { Model = std::move(item); }

    void OnPointerEnterCollider() override;
    void OnPointerExitCollider() override;
};

// The cue-name tooltip: opens at the pointer towards the screen's centre and fades in and out.
class GuiShowCueDescription
    : public engine::Cloneable<GuiShowCueDescription, common::InjectedBehaviour> {
public:
    static constexpr float kFadeSeconds = 0.3f;

    GuiShowCueDescription() = default;
    // Copies only the scene references. The signals stay null until the copy is injected, and the
    // copy starts without a fade, so it cannot stop or steer the one running on its source.
    GuiShowCueDescription(const GuiShowCueDescription& other)
        : Cloneable(other), View(other.View), Transform(other.Transform), CueName(other.CueName) {}

    engine::Ref<engine::CanvasGroup> View;
    // The panel that is moved to the pointer and mirrored.
    engine::Ref<engine::SceneObject> Transform;
    // Mirrored together with the panel: -1 times -1 gives 1, so the letters are not reversed.
    engine::Ref<engine::Text> CueName;
    std::shared_ptr<table::ShowCueDescriptionSignal> ShowCueDescriptionSignal;
    std::shared_ptr<table::HideCueDescriptionSignal> HideCueDescriptionSignal;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void Show(const std::string& text);
    void Hide();

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void FadeTo(float alpha);
    // The latest fade, kept so that the next one or OnEnd can kill it.
    engine::Tween fade_;
};

}  // namespace baize::table
