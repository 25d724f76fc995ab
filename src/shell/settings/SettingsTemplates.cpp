/*
 * Builds five UI templates in code: the settings panel's canvas, two kinds of row, the settings
 * window and the aiming choice. Register gives the registry one builder for each, and a builder
 * fills the root object it receives with children, components and field values. The panel's rows
 * are made in place and wired to their entries at once, while the window's lists hold placeholders
 * whose rows are spawned from the two row templates. BuildRow draws the rows of both, and the
 * child names it uses are relied on by the code that sets captions and icons.
 */
#include "shell/settings/SettingsTemplates.h"

#include <string>
#include <vector>

#include "common/spawn/Initializers.h"
#include "common/spawn/TemplateSpawner.h"
#include "core/tasks/CreateSettingsPreloaderTask.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/Camera.h"
#include "shell/components/ClickWiring.h"
#include "shell/components/UiBuild.h"
#include "shell/entries/AccountEntries.h"
#include "shell/entries/ChooseAimShootController.h"
#include "shell/entries/SettingsURLBehaviour.h"
#include "shell/entries/SignalEntries.h"
#include "shell/entries/SwitchEntries.h"
#include "shell/entries/TutorialEntries.h"
#include "shell/flow/ShowChooseAimShootWindowCommand.h"
#include "shell/links/ExternalLinks.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/settings/CloseSettingsOnClick.h"
#include "shell/settings/DisableInPlayMode.h"
#include "shell/settings/OpenSetting.h"
#include "shell/settings/OpenSettingsWindowCommand.h"
#include "shell/settings/SettingActiveStateController.h"
#include "shell/settings/SettingsButton.h"
#include "shell/settings/SettingsContextView.h"
#include "shell/settings/SettingsIconInitializer.h"
#include "shell/settings/SettingsOutsideField.h"
#include "shell/settings/SettingsPanel.h"
#include "shell/settings/SettingsScrollList.h"
#include "shell/settings/SettingsTabSwitcher.h"
#include "shell/settings/SettingsWindowActiveController.h"
#include "shell/settings/SettingsWindowBlindsSwitcher.h"
#include "shell/tooltip/ButtonTooltipController.h"
#include "shell/windows/CloseButton.h"
#include "shell/windows/SimpleWindowController.h"

namespace baize::shell {

namespace {

using engine::Color;
using engine::SceneObject;

// Shared by the panel and both windows; kRowBackground also colours the selected tab and the
// aiming answers and is passed to the close button.
const Color kFrame = Color::FromRgba8(28, 38, 54);
const Color kRow = Color::FromRgba8(44, 58, 80);
const Color kRowBackground = Color::FromRgba8(60, 78, 104);
const Color kIcon = Color::FromRgba8(250, 196, 60);
const Color kText = Color::FromRgba8(232, 238, 246);
const Color kSwitchOff = Color::FromRgba8(90, 100, 116);
const Color kSwitchOn = Color::FromRgba8(76, 190, 110);

// Panel rows are built 40 units narrower than the panel, 560 - 40 = 520, which matches the
// column's padding of 20 on each side. A change to one of these needs the other changed too.
constexpr float kPanelWidth = 560.0f;
constexpr float kPanelRow = 84.0f;
constexpr float kWindowRowWidth = 1100.0f;
constexpr float kWindowRow = 110.0f;

// A switch drawn inside a row; the row's button presses it, so it takes no touches itself.
void AddSwitch(SceneObject& row, float rowWidth) {
    // The offset is measured from the row's centre. In a 1100 wide row the switch is centred at
    // 550 - 90 = 460 and ends at 515, and in a 520 wide row at 170 and 225, so both leave 35 units
    // to the right edge.
    SceneObject& holder = ui::Child(row, "Toggle", {110.0f, 56.0f}, {rowWidth / 2 - 90.0f, 0.0f});
    auto& track = ui::Panel(holder, kSwitchOff);
    track.SetRaycastTarget(false);
    SceneObject& mark = ui::Child(holder, "Checkmark", {110.0f, 56.0f});
    auto& on = ui::Panel(mark, kSwitchOn);
    on.SetRaycastTarget(false);
    auto& toggle = holder.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&track);
    // The mark has the same size as the track and covers it while the toggle is on, so the switch
    // seems to change colour.
    toggle.SetCheckmark(&on);
    toggle.SetInteractable(false);
}

// A row: its face is the button; "Icon", "Text" and "Background" are what the icon initializer
// sets in the window's rows.
engine::Button& BuildRow(SceneObject& row, float width, float height, int textSize) {
    // The row's real size comes from sizeDelta, because the columns that hold rows are told not to
    // control their children's size. The LayoutElement below reports the same numbers as the
    // preferred size, so the two must stay equal.
    row.AddRectLayout().sizeDelta = {width, height};
    auto& face = ui::Panel(row, kRow);
    row.AddComponent<engine::LayoutElement>().SetPreferredSize(width, height);
    auto& button = row.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    SceneObject& background = ui::Stretched(row, "Background");
    auto& backgroundImage = ui::Panel(background, kRowBackground);
    backgroundImage.SetRaycastTarget(false);
    // Starts disabled, so the plain face shows until something enables it; a placeholder asks for
    // it through showBackground.
    backgroundImage.SetEnabled(false);
    // Both the size and the distance from the left edge follow the row's height. At 110 high and
    // 1100 wide the icon is 60.5 across and centred at -550 + 66 = -484.
    SceneObject& icon = ui::Child(row, "Icon", {height * 0.55f, height * 0.55f},
                                  {-width / 2 + height * 0.6f, 0.0f});
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.SetSprite(engine::ProceduralSprites::kCircle);
    iconImage.SetColor(kIcon);
    iconImage.SetRaycastTarget(false);
    // The caption leaves 1.2 row heights free at each end, for the icon on the left and the switch
    // on the right. At 1100 by 110 it is 1100 - 264 = 836 wide and its centre works out to -550 +
    // 132 + 418 = 0.
    SceneObject& text = ui::Child(row, "Text", {width - height * 2.4f, height},
                                  {-width / 2 + height * 1.2f + (width - height * 2.4f) / 2, 0.0f});
    ui::Label(text, textSize, kText).SetAlignment(engine::TextAnchor::MiddleLeft);
    text.AddComponent<VocabularyTextSetter>();
    return button;
}

// Works only on a row made by BuildRow, since the "Text" child and its VocabularyTextSetter are
// used without a check. The key is stored on the setter, not written into the label as text.
void SetCaption(SceneObject& row, const char* key) {
    row.FindChild("Text")->GetComponent<VocabularyTextSetter>()->SetIDS(key);
}

// One row of the panel, wired to its entry's click method.
template <class Entry>
Entry& PanelRow(SceneObject& list, const char* name, const char* key, bool withSwitch = false) {
    // The object is created bare because BuildRow adds the rect layout itself. The entry is added
    // last, when the caption and the optional switch already exist beneath the row.
    SceneObject& row = list.GetScene().CreateObject(name, &list);
    BuildRow(row, kPanelWidth - 40.0f, kPanelRow, 34);
    SetCaption(row, key);
    if (withSwitch) {
        AddSwitch(row, kPanelWidth - 40.0f);
    }
    auto& entry = row.AddComponent<Entry>();
    ClickWiring::Wire(row, entry, &Entry::OnClick);
    return entry;
}

// The row counts as inactive by default, so a state missing from the list leaves it hidden. The
// states are taken by value and moved into the controller.
SettingActiveStateController& ShowOnlyIn(SceneObject& row, std::vector<core::AppStates> states) {
    auto& controller = row.AddComponent<SettingActiveStateController>();
    controller.activeStates = std::move(states);
    controller.isActiveByDefault = false;
    return controller;
}

// The canvas of the settings panel: the dimming field and the panel, in the panel's own
// context.
void BuildCanvas(SceneObject& root) {
    engine::Camera& camera = ui::CameraCanvas(root);
    camera.SetDepth(static_cast<float>(SettingsTemplates::kCanvasDepth));
    root.AddComponent<SettingsContextView>();

    SceneObject& field = ui::Stretched(root, "OutsideField");
    auto& dim = field.AddComponent<engine::Image>();
    // Fully transparent at first, but the image still spans the canvas and gives the button an
    // area to be pressed outside the panel.
    dim.SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    field.AddComponent<engine::CanvasGroup>();
    field.AddComponent<engine::Button>().SetTargetGraphic(&dim);
    field.AddComponent<SettingsOutsideField>();

    SceneObject& panel = ui::Child(root, "SettingsPanel", {kPanelWidth, 0.0f});
    engine::RectLayout& layout = panel.Layout();
    // Anchors and pivot all sit at the top right corner, so the position reads as 40 units in from
    // the right edge and 100 down from the top. With the pivot on the top edge, the panel grows
    // downwards as rows are added.
    layout.anchorMin = layout.anchorMax = {1.0f, 1.0f};
    layout.pivot = {1.0f, 1.0f};
    layout.anchoredPosition = {-40.0f, -100.0f};
    ui::Panel(panel, kFrame);
    // The panel starts invisible; its alpha has to be raised before players can see it.
    panel.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    auto& column = panel.AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({20.0f, 20.0f, 20.0f, 20.0f});
    column.SetSpacing(8.0f);
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    column.SetChildControlSize(false, false);
    column.SetChildForceExpand(false, false);
    // The width stays at kPanelWidth while the height, created as 0, follows the rows. With all
    // ten rows showing it is 10 * 84 + 9 * 8 + 40 = 952.
    panel.AddComponent<engine::ContentSizeFitter>().SetFit(
        engine::ContentSizeFitter::FitMode::Unconstrained,
        engine::ContentSizeFitter::FitMode::PreferredSize);
    panel.AddComponent<SettingsPanel>();

    PanelRow<SoundSetting>(panel, "Sound", "IDS_SETTINGS_SOUND", true);
    PanelRow<AutoReconnectSetting>(panel, "AutoReconnect", "IDS_SETTINGS_AUTO_RECONNECT", true);
    auto& concede = PanelRow<ConcedeSetting>(panel, "Concede", "IDS_CONCEDE");
    // Conceding makes sense only during a game, so this is the one row bound to an application
    // state here.
    ShowOnlyIn(concede.Object(), {core::AppStates::PLAYING_GAME});
    PanelRow<FeedbackSetting>(panel, "Feedback", "IDS_FEEDBACK");
    auto& tutorial = PanelRow<StartTutorialSettings>(panel, "Tutorial", "IDS_START_TUTORIAL");
    tutorial.Object().AddComponent<DisableInPlayMode>();
    PanelRow<StartRulesTutorialSettings>(panel, "Rules", "IDS_RULES");
    auto& logout = PanelRow<LogoutSetting>(panel, "Logout", "IDS_LOGOUT");
    logout.Object().AddComponent<DisableInPlayMode>();
    auto& remove = PanelRow<DeleteAccountSetting>(panel, "DeleteAccount", "IDS_DELETE_ACCOUNT");
    remove.Object().AddComponent<DisableInPlayMode>();
    PanelRow<OpenSetting>(panel, "MoreSettings", "IDS_MORE_SETTINGS");
    PanelRow<CloseSettingsOnClick>(panel, "Close", "IDS_CLOSE");

    // The button the panel hangs under, with the tooltip that points players at the tutorial.
    SceneObject& button = ui::Child(root, "SettingsButton", {90.0f, 90.0f}, {-60.0f, -55.0f});
    // Anchored to the same corner as the panel. The centre lies 55 below the top and the button is
    // 90 high, so its lower edge is at 55 + 45 = 100, exactly where the panel begins.
    button.Layout().anchorMin = button.Layout().anchorMax = {1.0f, 1.0f};
    auto& face = ui::Panel(button, kRow);
    button.AddComponent<engine::Button>().SetTargetGraphic(&face);
    SceneObject& gear = ui::Child(button, "Icon", {54.0f, 54.0f});
    auto& gearImage = gear.AddComponent<engine::Image>();
    gearImage.SetSprite(engine::ProceduralSprites::kCircle);
    gearImage.SetColor(kIcon);
    gearImage.SetRaycastTarget(false);
    auto& tooltip = button.AddComponent<ButtonTooltipController>();
    tooltip.tooltipIds = "IDS_TOOLTIP_SETTINGS";
    // Below the button, the arrow turned up at it.
    tooltip.tooltipPosition = {-170.0f, -90.0f};
    tooltip.anchroHorizontal = AnchorHorizontal::RIGHT;
    tooltip.anchroVertical = AnchorVertical::BOTTOM;
    auto& settingsButton = button.AddComponent<SettingsButton>();
    ClickWiring::Wire(button, settingsButton, &SettingsButton::OnClick);
}

// Made without a caption or click wiring: a placeholder in the window's lists supplies the icon,
// the key and the entry for each spawned row.
void BuildSwitchRow(SceneObject& root) {
    BuildRow(root, kWindowRowWidth, kWindowRow, 40);
    AddSwitch(root, kWindowRowWidth);
}

// Same as the switch row but with no switch, for entries that only carry out an action.
void BuildActionRow(SceneObject& root) {
    BuildRow(root, kWindowRowWidth, kWindowRow, 40);
}

// A placeholder of the window's lists: the row template, its icon and caption, and the entry
// moved onto the row once it is made.
template <class Entry>
Entry& Placeholder(engine::TemplateRegistry& registry, SceneObject& list, const char* name,
                   const char* rowTemplate, const char* key, bool background = false) {
    SceneObject& holder = ui::Child(list, name, {kWindowRowWidth, kWindowRow});
    // The placeholder stays a second after its row is made; it must not take a place.
    holder.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    // The row template is looked up by name here, so it has to be registered by the time the
    // window is built.
    holder.AddComponent<common::TemplateSpawner>().SetTemplateToInstantiate(
        registry.Find(rowTemplate));
    auto& icon = holder.AddComponent<SettingsIconInitializer>();
    icon.Icon = engine::ProceduralSprites::kCircle;
    icon.IDS = key;
    icon.showBackground = background;
    auto& entry = holder.AddComponent<Entry>();
    // The entry is created on the placeholder so that it can be configured before any row exists,
    // and it is listed here to be moved later. The returned reference is to this entry, which lets
    // the caller set more fields on it, as the link rows do.
    auto& move = holder.AddComponent<common::RecreateBehavioursInitializer>();
    move.behaviours.emplace_back(entry);
    move.initializeOrder = 1;
    return entry;
}

// Returns the content object that rows go into, not the page itself; the page is its parent. In
// the 920 high frame the page covers 200 down to -420 from the centre, below the tabs, whose lower
// edge is at 255.
SceneObject& TabPage(SceneObject& frame, const char* name) {
    SceneObject& page = ui::Child(frame, name, {kWindowRowWidth + 40.0f, 620.0f}, {0.0f, -110.0f});
    // SettingsTabSwitcher fades the page through this group; without it the page would switch at
    // once.
    page.AddComponent<engine::CanvasGroup>();
    page.AddComponent<engine::Image>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    // Clips rows that are scrolled beyond the page, without drawing the mask's own image.
    page.AddComponent<engine::Mask>().SetShowMaskGraphic(false);
    SceneObject& content = ui::Child(page, "Content", {kWindowRowWidth + 40.0f, 0.0f});
    engine::RectLayout& layout = content.Layout();
    // Stretches the content across the page's top edge. With both anchors on that edge and a zero
    // sizeDelta, it takes the page's full width and replaces the width given at creation; the top
    // pivot keeps the first row in place while the height grows.
    layout.anchorMin = {0.0f, 1.0f};
    layout.anchorMax = {1.0f, 1.0f};
    layout.pivot = {0.5f, 1.0f};
    layout.sizeDelta = {0.0f, 0.0f};
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({20.0f, 20.0f, 10.0f, 10.0f});
    column.SetSpacing(12.0f);
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    column.SetChildControlSize(false, false);
    column.SetChildForceExpand(false, false);
    // Gives the scroll area its height. Six rows need 6 * 110 + 5 * 12 + 20 = 740, which is 120
    // more than the page's 620, so the list can scroll by that much.
    content.AddComponent<engine::ContentSizeFitter>().SetFit(
        engine::ContentSizeFitter::FitMode::Unconstrained,
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = page.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetAxes(false, true);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    // Must sit on the same object as the ScrollRect, which it looks up on its own object.
    page.AddComponent<SettingsScrollList>();
    return content;
}

// Tabs are 420 wide and placed at -215 and 215, so they end at -5 and 5 and leave a gap of 10
// between them.
engine::Toggle& Tab(SceneObject& frame, const char* name, const char* key, float x,
                    engine::ToggleGroup& group) {
    SceneObject& tab = ui::Child(frame, name, {420.0f, 90.0f}, {x, 300.0f});
    auto& face = ui::Panel(tab, kRow);
    SceneObject& mark = ui::Stretched(tab, "Checkmark");
    auto& selected = ui::Panel(mark, kRowBackground);
    selected.SetRaycastTarget(false);
    SceneObject& label = ui::Stretched(tab, "Text");
    ui::KeyLabel(label, key, 40, kText);
    auto& toggle = tab.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&face);
    // The stretched mark covers the face while the tab is on, which is how the selected tab gets
    // its lighter colour.
    toggle.SetCheckmark(&selected);
    // The shared group lets one tab be on at a time, so turning one on turns the other off and
    // both pages get their change.
    toggle.SetGroup(&group);
    return toggle;
}

void BuildWindow(engine::TemplateRegistry& registry, SceneObject& root) {
    engine::Camera& camera = ui::CameraCanvas(root);
    SceneObject& dim = ui::Stretched(root, "Background");
    dim.AddComponent<engine::Image>().SetColor(Color{0.02f, 0.04f, 0.08f, 0.92f});

    SceneObject& blinds = ui::Stretched(root, "Blinds");
    auto& picture = blinds.AddComponent<engine::RawImage>();
    // Drawn at 12% opacity over the dark background; the texture itself is set when the switcher
    // starts.
    picture.SetColor(Color{1.0f, 1.0f, 1.0f, 0.12f});
    picture.SetRaycastTarget(false);
    blinds.AddComponent<SettingsWindowBlindsSwitcher>().snookerTexture =
        engine::ProceduralSprites::kCloth;

    SceneObject& frame = ui::Child(root, "Frame", {1240.0f, 920.0f});
    ui::Panel(frame, kFrame);
    SceneObject& title = ui::Child(frame, "Title", {900.0f, 100.0f}, {0.0f, 400.0f});
    ui::KeyLabel(title, "IDS_SETTINGS", 56, kText);

    ui::CloseButton(frame, {560.0f, 400.0f}, kRowBackground, kText);

    auto& group = frame.AddComponent<engine::ToggleGroup>();
    engine::Toggle& mainToggle = Tab(frame, "GameTab", "IDS_SETTINGS_GAME", -215.0f, group);
    engine::Toggle& socialToggle = Tab(frame, "AboutTab", "IDS_SETTINGS_ABOUT", 215.0f, group);

    SceneObject& mainList = TabPage(frame, "MainContent");
    Placeholder<SettingsSoundBehaviour>(registry, mainList, "Sound", SettingsTemplates::kSwitchRow,
                                        "IDS_SETTINGS_SOUND");
    Placeholder<SettingsChatBehaviour>(registry, mainList, "Chat", SettingsTemplates::kSwitchRow,
                                       "IDS_SETTINGS_CHAT");
    Placeholder<SettingsReconnectBehaviour>(registry, mainList, "AutoReconnect",
                                            SettingsTemplates::kSwitchRow,
                                            "IDS_SETTINGS_AUTO_RECONNECT");
    Placeholder<SettingsLeftHandBehaviour>(registry, mainList, "LeftHand",
                                           SettingsTemplates::kSwitchRow, "IDS_SETTINGS_LEFT_HAND");
    Placeholder<SettingsWebAimingBehaviour>(
        registry, mainList, "WebAiming", SettingsTemplates::kSwitchRow, "IDS_SETTINGS_WEB_AIMING");
    Placeholder<SettingsPushesBehaviour>(registry, mainList, "Pushes",
                                         SettingsTemplates::kSwitchRow, "IDS_SETTINGS_PUSHES");

    SceneObject& aboutList = TabPage(frame, "SocialContent");
    Placeholder<SettingsRateBehaviour>(registry, aboutList, "Rate", SettingsTemplates::kActionRow,
                                       "IDS_RATE_APP", true);
    Placeholder<SettingsFeedbackBehaviour>(registry, aboutList, "Feedback",
                                           SettingsTemplates::kActionRow, "IDS_FEEDBACK");
    // The assignment after the call sets the pages on the entry that Placeholder returns. The
    // rules entry takes the whole list from RulesPages, while terms and privacy each get a list of
    // one.
    Placeholder<SettingsURLBehaviour>(registry, aboutList, "Rules", SettingsTemplates::kActionRow,
                                      "IDS_RULES")
        .SnookerURL = ExternalLinks::RulesPages();
    Placeholder<SettingsURLBehaviour>(registry, aboutList, "Terms", SettingsTemplates::kActionRow,
                                      "IDS_TERMS")
        .SnookerURL = {ExternalLinks::TermsPage()};
    Placeholder<SettingsURLBehaviour>(registry, aboutList, "Privacy", SettingsTemplates::kActionRow,
                                      "IDS_PRIVACY")
        .SnookerURL = {ExternalLinks::PrivacyPage()};
    Placeholder<SettingsDeleteAccountBehaviour>(
        registry, aboutList, "DeleteAccount", SettingsTemplates::kActionRow, "IDS_DELETE_ACCOUNT");

    // The switcher needs the pages, which carry the canvas groups and the masks, but TabPage
    // returned their contents; hence the step up to the parent. All four references are set here,
    // before the switcher's Start reads them.
    auto& tabs = frame.AddComponent<SettingsTabSwitcher>();
    tabs.mainContent = *mainList.Parent();
    tabs.socialContent = *aboutList.Parent();
    tabs.mainToggle = mainToggle;
    tabs.socialToggle = socialToggle;

    root.AddComponent<SettingsWindowActiveController>();
    // Its camera draws at its place on the window stack.
    root.AddComponent<SimpleWindowController>().camera = engine::Ref<engine::Camera>(camera);
}

// The aiming choice: a question and one answer per aiming style.
void BuildChooseAimShoot(SceneObject& root) {
    engine::Camera& camera = ui::CameraCanvas(root);
    SceneObject& dim = ui::Stretched(root, "Background");
    dim.AddComponent<engine::Image>().SetColor(Color{0.02f, 0.04f, 0.08f, 0.92f});
    SceneObject& frame = ui::Child(root, "Frame", {1240.0f, 640.0f});
    ui::Panel(frame, kFrame);
    SceneObject& title = ui::Child(frame, "Title", {1100.0f, 200.0f}, {0.0f, 160.0f});
    ui::KeyLabel(title, "IDS_CHOOSE_AIM_SHOOT", 48, kText);
    auto& controller = root.AddComponent<ChooseAimShootController>();
    // Builds one answer and wires its button to the given method of the controller, which
    // therefore has to exist first. The buttons are 480 wide and centred at -280 and 280, so their
    // inner edges at -40 and 40 leave a gap of 80.
    const auto answer = [&](const char* name, const char* key, float x,
                            void (ChooseAimShootController::*method)()) {
        SceneObject& button = ui::Child(frame, name, {480.0f, 150.0f}, {x, -140.0f});
        auto& face = ui::Panel(button, kRowBackground);
        button.AddComponent<engine::Button>().SetTargetGraphic(&face);
        SceneObject& label = ui::Stretched(button, "Text");
        ui::KeyLabel(label, key, 40, kText);
        ClickWiring::Wire(button, controller, method);
    };
    answer("Flash", "IDS_AIM_SHOOT_DRAG", -280.0f, &ChooseAimShootController::SetFlash);
    answer("Mobile", "IDS_AIM_SHOOT_TOUCH", 280.0f, &ChooseAimShootController::SetMobile);
    root.AddComponent<SimpleWindowController>().camera = engine::Ref<engine::Camera>(camera);
}

}  // namespace

// The row templates are registered before the window, whose placeholders look them up by name.
void SettingsTemplates::Register(engine::TemplateRegistry& registry) {
    registry.Register(core::CreateSettingsPreloaderTask::kTemplate, &BuildCanvas);
    registry.Register(kSwitchRow, &BuildSwitchRow);
    registry.Register(kActionRow, &BuildActionRow);
    // This builder needs the registry for those lookups, so it is wrapped in a lambda. The
    // registry is captured by reference and must still exist whenever the builder runs.
    registry.Register(OpenSettingsWindowCommand::kTemplate,
                      [&registry](SceneObject& root) { BuildWindow(registry, root); });
    registry.Register(ShowChooseAimShootWindowCommand::kTemplate, &BuildChooseAimShoot);
}

}  // namespace baize::shell
