/*
 * Builds the chat interface in code: the button, the scrolling panel of ready-made messages and
 * the bubble on an avatar. Each Add function creates its objects under the given parent, adds the
 * components, and stores references between them so that they can work together at run time.
 * Register must run before AddMessagePanel on the same registry, because the panel looks up the
 * message button's template there. The texts left empty here are filled later through their
 * VocabularyTextSetter.
 */
#include "table/chat/ChatContent.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/components/UiBuild.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "table/chat/ChatBubbleController.h"
#include "table/chat/ChatBubbleView.h"
#include "table/chat/ChatButton.h"
#include "table/chat/ChatMessages.h"
#include "table/chat/SelectMessageButton.h"
#include "table/chat/SelectMessageButtonsSpawner.h"
#include "table/chat/SelectMessageDialogController.h"
#include "table/chat/SelectMessageDialogView.h"

namespace baize::table {

namespace {

namespace ui = shell::ui;

constexpr engine::Color kPanel{0.05f, 0.12f, 0.09f, 0.92f};
constexpr engine::Color kButton{0.18f, 0.45f, 0.25f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kBubble{1.0f, 1.0f, 1.0f, 0.95f};
constexpr engine::Color kBubbleText{0.1f, 0.1f, 0.1f, 1.0f};
constexpr float kPanelWidth = 520.0f;
constexpr float kRowHeight = 80.0f;

}  // namespace

void ChatContent::BuildMessageButton(engine::SceneObject& root) {
    // Gives 520 - 40 = 480 by 80 - 10 = 70; the missing 10 in height is the gap the panel's column
    // puts between rows.
    root.AddRectLayout().sizeDelta = {kPanelWidth - 40.0f, kRowHeight - 10.0f};
    ui::Panel(root, kButton);
    root.AddComponent<engine::Button>();
    auto& labelObject = ui::Stretched(root, "Label");
    ui::KeyLabel(labelObject, "", 28, kWhite);
    // The setter is dereferenced without a check, so KeyLabel has to run first and leave one on
    // the label object.
    root.AddComponent<SelectMessageButton>().label = engine::Ref<shell::VocabularyTextSetter>(
        *labelObject.GetComponent<shell::VocabularyTextSetter>());
}

void ChatContent::Register(engine::TemplateRegistry& templates) {
    templates.Register(kMessageButton, BuildMessageButton);
}

engine::SceneObject& ChatContent::AddChatButton(engine::SceneObject& canvas) {
    auto& holder = ui::Child(canvas, "ChatButton", {110.0f, 110.0f}, {80.0f, 80.0f});
    // Both anchors are the same point, so the holder keeps its fixed size whatever the size of the
    // canvas.
    holder.Layout().anchorMin = {0.0f, 0.0f};
    holder.Layout().anchorMax = {0.0f, 0.0f};
    auto& button = ui::Stretched(holder, "Button");
    ui::Panel(button, kButton);
    button.AddComponent<engine::Button>();
    auto& label = ui::Stretched(button, "Label");
    ui::KeyLabel(label, "IDS_SETTINGS_CHAT", 26, kWhite);
    holder.AddComponent<ChatButton>().button = engine::Ref<engine::SceneObject>(button);
    return holder;
}

engine::SceneObject& ChatContent::AddMessagePanel(engine::SceneObject& canvas,
                                                  const engine::TemplateRegistry& templates) {
    auto& holder = ui::Stretched(canvas, "ChatPanel");
    // With a centred pivot, an x of 520 / 2 = 260 puts the panel's left edge at 0, and a y of 360
    // makes its 600 units of height run from 60 to 660.
    auto& panel = ui::Child(holder, "Panel", {kPanelWidth, 600.0f}, {kPanelWidth / 2.0f, 360.0f});
    panel.Layout().anchorMin = {0.0f, 0.0f};
    panel.Layout().anchorMax = {0.0f, 0.0f};
    ui::Panel(panel, kPanel);
    auto& viewport = ui::Child(panel, "Viewport", {kPanelWidth - 20.0f, 580.0f});
    // One full row height per message: ten messages would give 800, enough for ten buttons of 70
    // and nine gaps of 10, 790 in all.
    auto& content = ui::Child(
        viewport, "Content",
        {kPanelWidth - 40.0f, kRowHeight * static_cast<float>(ChatMessages::kKeys.size())});
    // Anchors and pivot share the top centre, so the list hangs from the top of the viewport and
    // extra height extends it downwards.
    content.Layout().anchorMin = {0.5f, 1.0f};
    content.Layout().anchorMax = {0.5f, 1.0f};
    content.Layout().pivot = {0.5f, 1.0f};
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(10.0f);
    // The column leaves its children's sizes alone, so the buttons keep the size set in
    // BuildMessageButton.
    column.SetChildControlSize(false, false);
    auto& scroll = panel.AddComponent<engine::ScrollRect>();
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    scroll.SetAxes(false, true);
    auto& spawner = content.AddComponent<SelectMessageButtonsSpawner>();
    // The buttons follow the order of kKeys, and the content height above counts the same array,
    // so a new key needs no other change here.
    for (const char* key : ChatMessages::kKeys) {
        spawner.Messages.emplace_back(key);
    }
    spawner.buttonTemplate = templates.Find(kMessageButton);
    spawner.material = kClipMaterial;
    // The spawner gets the viewport, not the content, because the viewport is the part that stays
    // in place while the list scrolls.
    spawner.shaderRectTransform = engine::Ref<engine::SceneObject>(viewport);
    auto& view = panel.AddComponent<SelectMessageDialogView>();
    view.scrollView = engine::Ref<engine::ScrollRect>(scroll);
    holder.AddComponent<SelectMessageDialogController>().view =
        engine::Ref<SelectMessageDialogView>(view);
    return holder;
}

engine::SceneObject& ChatContent::AddChatBubble(engine::SceneObject& avatar) {
    // The root carries the view and the canvas group, while the child "Bubble" is what gets scaled
    // and deactivated, so hiding the bubble leaves the view's own object active.
    auto& root = ui::Child(avatar, "ChatBubble", {10.0f, 10.0f}, {0.0f, 120.0f});
    auto& group = root.AddComponent<engine::CanvasGroup>();
    auto& scaled = ui::Child(root, "Bubble", {500.0f, 500.0f});
    // An x pivot of 1 is also what SetRight(false) sets; SetRight(true) moves it to 0. The 500 by
    // 500 size lasts until the first message is fitted.
    scaled.Layout().pivot = {1.0f, 0.0f};
    auto& background = ui::Stretched(scaled, "Background");
    ui::Panel(background, kBubble);
    auto& textObject = ui::Stretched(scaled, "Text");
    auto& label = ui::KeyLabel(textObject, "", 28, kBubbleText);
    auto& view = root.AddComponent<ChatBubbleView>();
    // The text object supplies two references: the setter that takes the message key, and the
    // label whose preferred size the bubble is fitted to.
    view.text = engine::Ref<shell::VocabularyTextSetter>(
        *textObject.GetComponent<shell::VocabularyTextSetter>());
    view.label = engine::Ref<engine::Text>(label);
    view.background = engine::Ref<engine::SceneObject>(background);
    view.toScale = engine::Ref<engine::SceneObject>(scaled);
    view.canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    // The controller goes on the avatar itself, beside the bubble's root rather than inside it,
    // and reaches the view through this reference.
    avatar.AddComponent<ChatBubbleController>().bubble = engine::Ref<ChatBubbleView>(view);
    return root;
}

}  // namespace baize::table
