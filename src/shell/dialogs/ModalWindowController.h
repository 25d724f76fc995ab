#pragma once

#include "engine/scene/Ref.h"
#include "shell/windows/WindowController.h"

namespace baize::shell {

// The controller of a dialog window. It keeps the camera depth of its template, ignores being
// dropped below a full-screen window, and one tick after it starts narrows every element of
// the panel that is wider than its frame less 200 and lays the panel out again.
class ModalWindowController : public engine::Cloneable<ModalWindowController, WindowController> {
public:
    static constexpr float kFrameMargin = 200.0f;

    // The frame that holds the panel.
    engine::Ref<engine::SceneObject> DialogueWindow;
    float DialogueWindowFrameOffset = 0.0f;
    engine::Ref<engine::SceneObject> panel;

    // Keeps the panel and puts it into the frame (local placement kept).
    void SetDialogueWindowFrame(engine::SceneObject& dialogPanel);

    void SetWindowOrder(int /*order*/) override {}
    void Deactivate() override {}
    // NotImplementedError: a dialog has no purchase place.
    shop::PurchasePlaces GetAnalyticsPurchasePlace() const override;

    // Caps the preferred widths at the frame's width less 200 and lays the panel out again.
    void LayOut();

    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnStart() override;
};

}  // namespace baize::shell
