/*
 * Defines in code the object trees that dialogs are assembled from, and gives the registry one
 * builder for each resource path. A builder receives a root object and adds layout, graphics and
 * controllers to it, wiring the references between the parts as it goes. Most paths are constants
 * of the classes that look them up, so both sides share one spelling. The components added here
 * are also what the dialog code searches for later: the text setter, the answer panel controller
 * and the window controller have to stay in their templates.
 */
#include "shell/dialogs/DialogTemplates.h"

#include <string>

#include "common/spawn/DynamicBinder.h"
#include "common/spawn/Initializers.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "shell/components/UiBuild.h"
#include "shell/dialogs/AnswerPanelController.h"
#include "shell/dialogs/ButtonFactory.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ExpandPanel.h"
#include "shell/dialogs/IndicatorSpinner.h"
#include "shell/dialogs/ModalDialogWindowButtonController.h"
#include "shell/dialogs/ModalWindowAnimation.h"
#include "shell/dialogs/ModalWindowConstructor.h"
#include "shell/dialogs/ModalWindowController.h"
#include "shell/dialogs/PulsingImage.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/windows/InputWindowController.h"
#include "shell/windows/ReconnectWindowComponent.h"

namespace baize::shell {

namespace {

using engine::Color;
using engine::SceneObject;

using ui::kBoldFont;
using ui::kPlainFont;
const Color kFrameColor = Color::FromRgba8(34, 45, 62);
const Color kContentColor = Color::FromRgba8(214, 222, 232);
// Shared by the spinner, the reconnection circle and the best offer panel, so a change recolours
// all three.
const Color kAccentColor = Color::FromRgba8(250, 196, 60);

// The rectangle is added at once because callers go on to set sizeDelta through Layout().
SceneObject& Child(SceneObject& parent, const char* name) {
    SceneObject& child = parent.GetScene().CreateObject(name, &parent);
    child.AddRectLayout();
    return child;
}

using ui::Stretched;

// Used for the dialog frame and the best offer panel as well as for buttons, so a change here
// reaches all of them.
engine::Image& SlicedButtonImage(SceneObject& object, Color color) {
    return ui::Panel(object, color);
}

// A wrapping text sized to its content; the dialog narrows it to the frame once it starts.
void BuildDialogueText(SceneObject& root, const char* font, int size, Color color) {
    // Only a starting value: the fitter below replaces it with the preferred size of the text on
    // both axes.
    root.AddRectLayout().sizeDelta = {0.0f, 0.0f};
    auto& text = root.AddComponent<engine::Text>();
    text.SetFont(font);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetWrap(true);
    text.SetRaycastTarget(false);
    root.AddComponent<engine::LayoutElement>();
    root.AddComponent<engine::ContentSizeFitter>().SetFit(
        engine::ContentSizeFitter::FitMode::PreferredSize,
        engine::ContentSizeFitter::FitMode::PreferredSize);
    // The title and content elements search for this component to pass on their key; without it
    // the text would never be set.
    root.AddComponent<VocabularyTextSetter>();
}

void BuildConstructor(SceneObject& root) {
    root.AddComponent<ModalWindowConstructor>();
    root.AddComponent<common::DynamicBinder>().BindAcrossContexts = true;
}

void BuildModalWindow(SceneObject& root) {
    engine::Camera& camera = ui::CameraCanvas(root);
    camera.SetDepth(static_cast<float>(DialogTemplates::kCameraDepth));

    // Dims what is below and takes every touch, so the top dialog alone gets the input.
    SceneObject& dim = Stretched(root, "Dim");
    // With ordinary alpha blending, black at 0.6 leaves 40% of what lies behind, so a channel
    // value of 200 shows as 80.
    dim.AddComponent<engine::Image>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.6f});
    auto& dimGroup = dim.AddComponent<engine::CanvasGroup>();
    // The controller gets the canvas group of the dim layer, not the one of the content, so what
    // it changes there does not interfere with the fade.
    dim.AddComponent<InputWindowController>().canvasGroup = dimGroup;

    SceneObject& content = Stretched(root, "Content");
    // Starts invisible; ModalWindowAnimation fades this same group up to 1. Without the group the
    // fade would have nothing to act on.
    content.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    SceneObject& frame = Child(content, "DialogueWindow");
    // At the reference resolution of 1920 by 1080 the frame takes about 52% of the width and 56%
    // of the height.
    frame.Layout().sizeDelta = {DialogTemplates::kFrameWidth, DialogTemplates::kFrameHeight};
    SlicedButtonImage(frame, kFrameColor);

    // The animation reaches the content in two steps: it refers to this component, whose own
    // Content is the object that carries the canvas group.
    auto& getContent = root.AddComponent<common::GetContent>();
    getContent.Content = content;
    root.AddComponent<ModalWindowAnimation>().Content = getContent;
    // ModalWindowConstructor looks for this controller in each window it creates, and destroys the
    // window again if there is none.
    auto& controller = root.AddComponent<ModalWindowController>();
    controller.camera = camera;
    controller.DialogueWindow = frame;
}

void BuildExpandPanel(SceneObject& root) {
    root.AddRectLayout();
    auto& panel = root.AddComponent<ExpandPanel>();
    panel.ExpandAxis = ExpandPanel::Axis::HORIZONTAL;
    panel.Padding = {40.0f, 40.0f, 40.0f, 40.0f};
    // ExpandPanel adds the spacing after the last child too, so below the footer there are 30 + 40
    // = 70 units, against 40 above the header.
    panel.Spacing = 30.0f;
}

void BuildAnswerPanel(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {0.0f, 0.0f};
    auto& row = root.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(40.0f);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // Buttons keep the size from their own template instead of being stretched. Two of them make a
    // row of 300 + 40 + 300 = 640 by 100 units, as no padding is set.
    row.SetChildControlSize(false, false);
    row.SetChildForceExpand(false, false);
    root.AddComponent<engine::ContentSizeFitter>().SetFit(
        engine::ContentSizeFitter::FitMode::PreferredSize,
        engine::ContentSizeFitter::FitMode::PreferredSize);
    // AnswerButtonsDialogWindowElement passes its buttons to this controller.
    root.AddComponent<AnswerPanelController>();
}

void BuildIndicator(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {160.0f, 160.0f};
    SceneObject& spinner = Child(root, "Spinner");
    spinner.Layout().sizeDelta = {120.0f, 120.0f};
    auto& image = spinner.AddComponent<engine::Image>();
    image.SetSprite(engine::ProceduralSprites::kCircle);
    // The radial fill is what makes the animation visible: IndicatorSpinner changes nothing but
    // the fill amount.
    image.SetType(engine::Image::Type::Filled);
    image.SetFillMethod(engine::FillMethod::Radial360);
    image.SetColor(kAccentColor);
    image.SetRaycastTarget(false);
    spinner.AddComponent<IndicatorSpinner>();
}

void BuildReconnectElement(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {160.0f, 160.0f};
    auto& image = root.AddComponent<engine::Image>();
    image.SetSprite(engine::ProceduralSprites::kCircle);
    image.SetColor(kAccentColor);
    image.SetRaycastTarget(false);
    root.AddComponent<PulsingImage>();
    root.AddComponent<ReconnectWindowComponent>();
}

void BuildBestOfferImagePanel(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {400.0f, 240.0f};
    SlicedButtonImage(root, kAccentColor).SetRaycastTarget(false);
}

engine::ObjectTemplate::Builder ButtonBuilder(Color color) {
    // The colour is captured by value, since the builder is kept after this call and after the
    // loop in Register have ended.
    return [color](SceneObject& root) {
        root.AddRectLayout().sizeDelta = {DialogTemplates::kButtonWidth,
                                          DialogTemplates::kButtonHeight};
        auto& image = SlicedButtonImage(root, color);
        root.AddComponent<engine::Button>().SetTargetGraphic(&image);
        // Repeats the size for layout groups that control their children; the answer row does not,
        // and goes by sizeDelta.
        root.AddComponent<engine::LayoutElement>().SetPreferredSize(DialogTemplates::kButtonWidth,
                                                                    DialogTemplates::kButtonHeight);
        // Part of the template, so every button has it; CloseOnClick is left to the factory,
        // because a button may be asked not to close the dialog.
        root.AddComponent<ModalDialogWindowButtonController>();
        SceneObject& label = Stretched(root, "Text");
        auto& text = label.AddComponent<engine::Text>();
        text.SetFont(kBoldFont);
        text.SetFontSize(40);
        text.SetColor(Color::White());
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        // The label is stretched over the button, so it must not take the hit in place of the
        // image below it.
        text.SetRaycastTarget(false);
        label.AddComponent<VocabularyTextSetter>();
    };
}

}  // namespace

// Has to run before the first dialog is built, because DialogResources and ModalWindowConstructor
// treat a path that is not registered as an error.
void DialogTemplates::Register(engine::TemplateRegistry& registry) {
    registry.Register(kConstructor, &BuildConstructor);
    registry.Register(ModalWindowConstructor::kModalWindow, &BuildModalWindow);
    registry.Register(ModalWindowConstructor::kExpandPanel, &BuildExpandPanel);
    registry.Register(TitleTextDialogWindowElement::kTemplate, [](SceneObject& root) {
        BuildDialogueText(root, kBoldFont, 56, Color::White());
    });
    registry.Register(ContentTextDialogWindowElement::kTemplate, [](SceneObject& root) {
        BuildDialogueText(root, kPlainFont, 40, kContentColor);
    });
    registry.Register(AnswerButtonsDialogWindowElement::kTemplate, &BuildAnswerPanel);
    registry.Register(IndicatorWindowElement::kTemplate, &BuildIndicator);
    registry.Register(ReconnectContentWindowElement::kTemplate, &BuildReconnectElement);
    registry.Register(BestOfferImageDialogWindowElement::kTemplate, &BuildBestOfferImagePanel);
    // The value -1 matches no enumerator, so its path is the fallback that unlisted options share.
    // A new option with a path of its own needs a row here too, or its buttons will find no
    // template.
    const std::pair<ModalButtonOption, Color> buttons[] = {
        {ModalButtonOption::BLUE, Color::FromRgba8(44, 120, 220)},
        {ModalButtonOption::GREEN, Color::FromRgba8(52, 166, 84)},
        {ModalButtonOption::RED, Color::FromRgba8(206, 58, 52)},
        {ModalButtonOption::GO_TO_SHOP, Color::FromRgba8(226, 160, 30)},
        {static_cast<ModalButtonOption>(-1), Color::FromRgba8(110, 118, 130)},
    };
    for (const auto& [option, color] : buttons) {
        registry.Register(ButtonFactory::TemplatePath(option), ButtonBuilder(color));
    }
}

}  // namespace baize::shell
