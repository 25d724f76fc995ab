/*
 * Defines the text and bubble templates of the tooltips and registers them under the names
 * TooltipFactory looks up. The text sizes itself, while the bubble consists of a root of no size,
 * a background and an arrow. The factory later places the text inside the bubble, and
 * TooltipController resizes and turns the background to suit.
 */
#include "shell/tooltip/TooltipTemplates.h"

#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "shell/components/UiBuild.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/tooltip/TooltipController.h"
#include "shell/tooltip/TooltipFactory.h"

namespace baize::shell {

namespace {

const engine::Color kBubble = engine::Color::FromRgba8(250, 244, 226);
const engine::Color kInk = engine::Color::FromRgba8(36, 40, 52);

// A text that sizes itself to what it says.
void BuildText(engine::SceneObject& root) {
    root.AddRectLayout().sizeDelta = {0.0f, 0.0f};
    ui::Label(root, 30, kInk);
    // CreateTextForTooltip searches for this component to set the key.
    root.AddComponent<VocabularyTextSetter>();
    root.AddComponent<engine::ContentSizeFitter>().SetFit(
        engine::ContentSizeFitter::FitMode::PreferredSize,
        engine::ContentSizeFitter::FitMode::PreferredSize);
}

// The bubble: a background with its arrow on its right edge; the controller turns the
// background so that the arrow points at the button.
void BuildView(engine::SceneObject& root) {
    root.AddRectLayout().sizeDelta = {0.0f, 0.0f};
    root.AddComponent<engine::CanvasGroup>();
    // Only a starting size: SetRectLayoutToBackground replaces it.
    engine::SceneObject& background = ui::Child(root, "Background", {200.0f, 100.0f});
    engine::Image& face = ui::Panel(background, kBubble);
    face.SetRaycastTarget(false);
    // A child of the background rather than of the root, so it follows the background's turning
    // and mirroring.
    engine::SceneObject& arrow = ui::Child(background, "Arrow", {28.0f, 28.0f});
    engine::RectLayout& layout = arrow.Layout();
    // Both anchors sit at the middle of the right edge, which keeps the arrow there at whatever
    // size the background takes.
    layout.anchorMin = layout.anchorMax = {1.0f, 0.5f};
    // Turned by 45 degrees, the 28 x 28 square points a corner outwards, which forms the tip.
    arrow.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    auto& tip = arrow.AddComponent<engine::Image>();
    tip.SetSprite(engine::ProceduralSprites::kWhite);
    tip.SetColor(kBubble);
    tip.SetRaycastTarget(false);
    // Without this reference SetRectLayoutToBackground only logs an error.
    root.AddComponent<TooltipController>().Background = engine::Ref<engine::Image>(face);
}

}  // namespace

void TooltipTemplates::Register(engine::TemplateRegistry& registry) {
    registry.Register(TooltipFactory::kTextTemplate, &BuildText);
    registry.Register(TooltipFactory::kViewTemplate, &BuildView);
}

}  // namespace baize::shell
