/*
 * Builds the object trees of the achievements notice in code: a card, a large medal picture and
 * the window that uses both. Register stores one builder per template name in the registry. The
 * window builder looks the other two up there, giving the card template to its controller and the
 * medal template to a spawner. Small helpers make the repeated pictures, texts and buttons, and
 * the card and window builders end by storing references to the parts they made in their
 * controller's fields.
 */
#include "table/achievements/AchievementNotificationTemplates.h"

#include "common/spawn/TemplateSpawner.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "shell/bonus/ShareController.h"
#include "shell/components/ShowScrollElementsAnimator.h"
#include "shell/components/UiBuild.h"
#include "shell/text/ZtBitmapFont.h"
#include "table/achievements/AchievementImageEnabler.h"
#include "table/achievements/AchievementNotifItemController.h"
#include "table/achievements/AchievementNotificationController.h"
#include "table/scene/TableAspectScaller.h"

namespace baize::table {

namespace ui = shell::ui;
using engine::Color;
using engine::SceneObject;

namespace {

const Color kFrame = Color::FromRgba8(28, 38, 54);
const Color kCard = Color::FromRgba8(44, 58, 80);
const Color kText = Color::FromRgba8(232, 238, 246);
const Color kGold = Color::FromRgba8(250, 196, 60);
const Color kOk = Color::FromRgba8(56, 150, 76);
const Color kShare = Color::FromRgba8(59, 89, 152);
const Color kMedal = Color::FromRgba8(214, 170, 70);
// The fourth value is alpha out of 255: 90 is about 35 percent, so the frame shows through the
// glow.
const Color kShine = Color::FromRgba8(255, 236, 170, 90);
const Color kPlayers = Color::FromRgba8(120, 160, 210, 200);
// BuildItem sizes the card with these, and BuildWindow derives the viewport height and the
// content's starting size from them, so a change reaches both.
constexpr float kCardWidth = 300.0f;
constexpr float kCardHeight = 340.0f;

// Makes a decorative image: with raycasts off it does not take a press from whatever lies beneath
// it.
engine::Image& Picture(SceneObject& object, const char* sprite, Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// The requested size is also the upper limit and 10 the lower one, so a long achievement name or
// description has room to shrink.
shell::ZtBitmapFont& FittedText(SceneObject& object, int size, const char* font) {
    auto& text = object.AddComponent<shell::ZtBitmapFont>();
    text.SetFont(font);
    text.SetFontSize(size);
    text.maximumFontSize = size;
    text.minimalFontSize = 10;
    text.SetColor(kText);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    return text;
}

// The root carries the fixed size that the window's row lays out, while the visible parts hang
// under the stretched Card child beside the AnimationElement. The zero alpha of the root's
// CanvasGroup hides the whole card until it is raised.
void BuildItem(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {kCardWidth, kCardHeight};
    root.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    SceneObject& slide = ui::Stretched(root, "Card");
    slide.AddComponent<shell::AnimationElement>();
    ui::Panel(slide, kCard);
    SceneObject& picture = ui::Child(slide, "Image", {160.0f, 160.0f}, {0.0f, 60.0f});
    auto& image = Picture(picture, "", Color::White());
    // Picture and spinner share one centre. The picture starts transparent, so at first only the
    // spinner shows in that place.
    image.SetAlpha(0.0f);
    SceneObject& spinner = ui::Child(slide, "Spinner", {70.0f, 70.0f}, {0.0f, 60.0f});
    Picture(spinner, engine::ProceduralSprites::kCircle, Color{1.0f, 1.0f, 1.0f, 0.6f});
    spinner.AddComponent<Rotator>().rotationSpeed = 180.0f;
    SceneObject& name = ui::Child(slide, "Name", {kCardWidth - 30.0f, 50.0f}, {0.0f, -60.0f});
    auto& nameText = FittedText(name, 30, ui::kBoldFont);
    // Centred 60 below Name, which is half of Name's 50 plus half of this 70, so the two boxes
    // meet without overlapping.
    SceneObject& desc = ui::Child(slide, "Collected", {kCardWidth - 30.0f, 70.0f}, {0.0f, -120.0f});
    auto& descText = FittedText(desc, 22, ui::kPlainFont);
    auto& item = root.AddComponent<AchievementNotifItemController>();
    item.achievementName = engine::Ref<engine::Text>(nameText);
    item.achievementDesc = engine::Ref<engine::Text>(descText);
    item.achievementImage = engine::Ref<engine::Image>(image);
    item.rotator = engine::Ref<SceneObject>(spinner);
}

// The size matches the window's LargeImage object, whose spawner is given this template.
void BuildLargeImage(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {260.0f, 260.0f};
    Picture(root, engine::ProceduralSprites::kCircle, kMedal);
}

// Always sets the button parameter, so callers may dereference it afterwards. The returned object
// lets a caller add more components, as the share button does.
SceneObject& Button(SceneObject& parent, const char* name, engine::Vector2 position, Color color,
                    const char* key, engine::Button*& button) {
    SceneObject& object = ui::Child(parent, name, {300.0f, 100.0f}, position);
    auto& face = ui::Panel(object, color);
    button = &object.AddComponent<engine::Button>();
    button->SetTargetGraphic(&face);
    SceneObject& label = ui::Stretched(object, "Text");
    ui::KeyLabel(label, key, 40, kText);
    return object;
}

void BuildWindow(SceneObject& root, const engine::TemplateRegistry& registry) {
    engine::Camera& camera = ui::CameraCanvas(root);
    SceneObject& dim = ui::Stretched(root, "Background");
    dim.AddComponent<engine::Image>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.75f});
    SceneObject& frame = ui::Child(root, "Frame", {1400.0f, 860.0f});
    ui::Panel(frame, kFrame);

    // The glow and the medal below use the same position, so the 700 wide glow reaches (700 - 260)
    // / 2 = 220 past the medal on each side.
    SceneObject& shine = ui::Child(frame, "Shine", {700.0f, 700.0f}, {-360.0f, 40.0f});
    Picture(shine, engine::ProceduralSprites::kCircle, kShine);
    shine.AddComponent<ShineVisibilityController>();
    SceneObject& large = ui::Child(frame, "LargeImage", {260.0f, 260.0f}, {-360.0f, 40.0f});
    auto& enabler = large.AddComponent<AchievementImageEnabler>();
    enabler.initializeOrder = 0;
    large.AddComponent<common::TemplateSpawner>().SetTemplateToInstantiate(
        registry.Find(AchievementNotificationTemplates::kLargeImage));
    SceneObject& players = ui::Child(frame, "SnookerPlayers", {240.0f, 420.0f}, {520.0f, 0.0f});
    Picture(players, engine::ProceduralSprites::kAvatarPlaceholder, kPlayers);

    SceneObject& title = ui::Child(frame, "Congratulations", {1200.0f, 100.0f}, {0.0f, 340.0f});
    auto& congratulations = ui::Label(title, 60, kGold);

    SceneObject& view = ui::Child(frame, "Scroll", {1300.0f, kCardHeight + 20.0f}, {0.0f, 40.0f});
    view.AddComponent<engine::Mask>().SetShowMaskGraphic(false);
    // The mask takes its shape from this image, so the image must stay even though the line above
    // keeps it from being drawn.
    view.AddComponent<engine::Image>().SetColor(Color::White());
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetAxes(true, false);
    SceneObject& content = ui::Child(view, "Content", {kCardWidth, kCardHeight});
    // Anchors and pivot sit at the left middle, so the row starts at the viewport's left edge and
    // grows to the right as cards are added.
    content.Layout().anchorMin = {0.0f, 0.5f};
    content.Layout().anchorMax = {0.0f, 0.5f};
    content.Layout().pivot = {0.0f, 0.5f};
    // Cards keep their own size, and the fitter below widens the content to hold them. Four cards
    // need 4 * 300 + 3 * 30 = 1290 and fit the 1300 wide viewport; five need 1620 and have to
    // scroll.
    auto& layout = content.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(30.0f);
    layout.SetChildControlSize(false, false);
    layout.SetChildForceExpand(false, false);
    content.AddComponent<engine::ContentSizeFitter>().SetFit(
        engine::ContentSizeFitter::FitMode::PreferredSize,
        engine::ContentSizeFitter::FitMode::Unconstrained);
    scroll.SetContent(&content);
    auto& animator = content.AddComponent<shell::ShowScrollElementsAnimator>();

    engine::Button* ok = nullptr;
    Button(frame, "OkButton", {-180.0f, -330.0f}, kOk, "IDS_OK", ok);
    engine::Button* shareButton = nullptr;
    SceneObject& share =
        Button(frame, "ShareButton", {180.0f, -330.0f}, kShare, "IDS_SHARE", shareButton);
    auto& shareController = share.AddComponent<shell::ShareController>();
    shareController.ShareButtonFb = engine::Ref<engine::Button>(*shareButton);

    auto& controller = root.AddComponent<AchievementNotificationController>();
    controller.camera = engine::Ref<engine::Camera>(camera);
    // The content object is both the group handed to the controller and the home of the layout,
    // fitter and animator, so these must stay together on one object.
    controller.scrollGroup = engine::Ref<SceneObject>(content);
    controller.scrollRect = engine::Ref<engine::ScrollRect>(scroll);
    controller.itemTemplate = registry.Find(AchievementNotificationTemplates::kItem);
    controller.congratulationsText = engine::Ref<engine::Text>(congratulations);
    controller.okButton = engine::Ref<engine::Button>(*ok);
    controller.shareController = engine::Ref<shell::ShareController>(shareController);
    controller.listAnimator = engine::Ref<shell::ShowScrollElementsAnimator>(animator);
    controller.snookerPlayers = engine::Ref<SceneObject>(players);
    // Procedural art: every level's backup is the plain medal.
    for (int id = 0; id < AchievementNotificationTemplates::kBackupIds; ++id) {
        AchievementSprites sprites;
        // Five names cover level indexes 0 to 4. The controller's LevelIndex maps level 1 to index
        // 0 and level 5 to index 4, so a higher level falls outside this list.
        sprites.sprites.assign(AchievementNotificationTemplates::kBackupLevels,
                               engine::ProceduralSprites::kCircle);
        controller.achievementSprites.push_back(std::move(sprites));
    }
}

}  // namespace

void AchievementNotificationTemplates::Register(engine::TemplateRegistry& registry) {
    registry.Register(kItem, &BuildItem);
    registry.Register(kLargeImage, &BuildLargeImage);
    // The window builder needs the registry to find the other templates, hence the capture. It is
    // held by reference, so the registry must outlive the stored builder. The two templates it
    // looks up are registered before it.
    registry.Register(kWindow, [&registry](SceneObject& root) { BuildWindow(root, registry); });
}

}  // namespace baize::table
