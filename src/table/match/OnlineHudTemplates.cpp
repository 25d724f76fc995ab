/*
 * Builds the online table's on-screen display in code: avatars, next-ball strip, point displays,
 * blinker and shot controls. Register stores builders for the two avatars and the point displays;
 * Build later places spawners on the canvas and looks these templates up, so registration has to
 * come first. The two sides share their builders, mirrored by a flag: the local player sits at the
 * left edge with positive x offsets, the opponent at the right edge with negative ones. Within a
 * builder, the graphics are created first and then handed as references to the components that
 * work with them.
 */
#include "table/match/OnlineHudTemplates.h"

#include "common/spawn/TemplateSpawner.h"
#include "common/ui/AvatarRawImage.h"
#include "common/ui/TextureRepository.h"
#include "engine/render/Color.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/components/UiBuild.h"
#include "table/chat/ChatContent.h"
#include "table/content/controls/CanvasControls.h"
#include "table/indicators/TurnIndicators.h"
#include "table/match/end/AvatarPieces.h"
#include "table/match/end/GameplayAvatarController.h"
#include "table/match/end/GameplayAvatarView.h"
#include "table/match/end/PlayerInformationModelSelector.h"
#include "table/scene/TableSelectors.h"

namespace baize::table {

namespace {

namespace ui = shell::ui;
using engine::Color;
using engine::SceneObject;

// Sizes and offsets in canvas units. With centred pivots, the 210 ring round a point 130 from the
// side leaves 130 - 105 = 25 free at the side and 135 - 105 = 30 at the top.
constexpr float kAvatarSize = 150.0f;
constexpr float kRingSize = 210.0f;
constexpr float kAvatarMargin = 130.0f;
constexpr float kAvatarTop = -135.0f;
constexpr float kNextBallWidth = 400.0f;
constexpr float kNextBallHeight = 90.0f;
constexpr float kNextBallSize = 70.0f;
constexpr float kNextBallInset = 60.0f;

const Color kText = Color::FromRgba8(232, 238, 246);
const Color kGold = Color::FromRgba8(250, 196, 60);
const Color kPanel = Color::FromRgba8(24, 34, 50);

// The avatar a spawner produces: picture, turn ring, concede mark, nick, level, the turn panel
// that slides aside on the other side's turn, and on the local side the my-cues button.
void BuildAvatar(SceneObject& root, bool isPlayer) {
    // The spawned avatar takes its own place (a spawner does not pass its layout on): the top
    // corner of its side.
    auto& layout = root.AddRectLayout();
    // Equal anchors pin the avatar to a single point, the top left or top right corner, so
    // sizeDelta is its real size. The offset has to point inwards, hence 130 for the player and
    // -130 for the opponent. AvatarSpawner uses the same corner, size and offset, so a change here
    // belongs there too.
    layout.anchorMin = layout.anchorMax = {isPlayer ? 0.0f : 1.0f, 1.0f};
    layout.sizeDelta = {kAvatarSize, kAvatarSize};
    layout.anchoredPosition = {isPlayer ? kAvatarMargin : -kAvatarMargin, kAvatarTop};

    SceneObject& ring = ui::Child(root, "Ring", {kRingSize, kRingSize});
    auto& ringImage = ring.AddComponent<engine::Image>();
    ringImage.SetSprite(engine::ProceduralSprites::kCircle);
    ringImage.SetType(engine::Image::Type::Filled);
    ringImage.SetFillMethod(engine::FillMethod::Radial360);
    // The ring starts empty and is reached later through the view's timer reference.
    ringImage.SetFillAmount(0.0f);
    ringImage.SetRaycastTarget(false);

    SceneObject& picture = ui::Child(root, "Picture", {kAvatarSize, kAvatarSize});
    // A touch on the picture reaches the avatar's button (the profile). The downloaded picture
    // replaces the placeholder once it arrives.
    auto& pictureImage = picture.AddComponent<common::AvatarRawImage>();
    pictureImage.SetCenterTexture(engine::ProceduralSprites::kAvatarPlaceholder, 1, 1);

    SceneObject& conceded = ui::Child(root, "Conceded", {kAvatarSize, kAvatarSize});
    auto& mark = conceded.AddComponent<engine::Image>();
    mark.SetSprite(engine::ProceduralSprites::kCircle);
    mark.SetColor(Color::FromRgba8(200, 40, 40, 160));
    // The mark is as large as the picture, so it has to let touches through to the avatar's
    // button.
    mark.SetRaycastTarget(false);
    // Hidden from the start; the view's concedeOverlay reference is the way to it later.
    conceded.SetActive(false);

    // The panel extends towards the middle of the screen, to the right of the player's avatar and
    // to the left of the opponent's. With centred pivots it spans 230 - 160 = 70 to 230 + 160 =
    // 390 from the avatar's centre, so it begins just inside the picture's edge at 75.
    const float side = isPlayer ? 1.0f : -1.0f;
    SceneObject& panel = ui::Child(root, "TurnPanel", {320.0f, 110.0f}, {side * 230.0f, 0.0f});
    ui::Panel(panel, kPanel).SetRaycastTarget(false);
    panel.AddComponent<AnimationOnMyTurnController>();
    // Nick and level are children of the panel, so they move along when it slides. Their offsets
    // of 24 and -28 put them in the upper and lower half of its height of 110.
    SceneObject& nick = ui::Child(panel, "Nick", {300.0f, 50.0f}, {0.0f, 24.0f});
    auto& nickText = ui::Label(nick, 32, kText, ui::kPlainFont);
    SceneObject& level = ui::Child(panel, "Level", {300.0f, 44.0f}, {0.0f, -28.0f});
    auto& levelText = ui::Label(level, 30, kGold);

    // The view gathers picture, ring and concede mark, and the controller is given the view rather
    // than the single pieces. All of them must exist before the references are taken.
    auto& view = root.AddComponent<GameplayAvatarView>();
    view.avatar = engine::Ref<common::AvatarRawImage>(pictureImage);
    view.timer = engine::Ref<engine::Image>(ringImage);
    view.concedeOverlay = engine::Ref<SceneObject>(conceded);
    root.AddComponent<engine::Button>();
    auto& controller = root.AddComponent<GameplayAvatarController>();
    controller.PlayerAvatarView = engine::Ref<GameplayAvatarView>(view);
    root.AddComponent<NickController>().nick = engine::Ref<engine::Text>(nickText);
    root.AddComponent<LevelController>().level = engine::Ref<engine::Text>(levelText);

    if (isPlayer) {
        // Only the local side gets this button, centred 130 below the avatar. Its face image is
        // kept because the activator below needs a reference to it.
        SceneObject& cues = ui::Child(root, "MyCues", {90.0f, 90.0f}, {0.0f, -130.0f});
        auto& face = ui::Panel(cues, kGold);
        cues.AddComponent<engine::Button>();
        cues.AddComponent<OpenMyCuesInPlayerProfileController>();
        // The button fades out between two games of the match.
        cues.AddComponent<BetweenGamesButtonActivator>().toDisable =
            engine::Ref<engine::Image>(face);
    }
    // The avatar's chat bubble (it takes the avatar's player model).
    ChatContent::AddChatBubble(root);
}

// The flag picks the spawner's name, corner, offset and template, and is passed on to the model
// selector, so all five agree on the side. Both avatar templates must be registered before this
// runs.
SceneObject& AvatarSpawner(SceneObject& canvas, const engine::TemplateRegistry& templates,
                           bool isPlayer) {
    SceneObject& spawner = ui::Child(canvas,
                                     isPlayer ? OnlineHudTemplates::kPlayerAvatarSpawner
                                              : OnlineHudTemplates::kOpponentAvatarSpawner,
                                     {kAvatarSize, kAvatarSize},
                                     {isPlayer ? kAvatarMargin : -kAvatarMargin, kAvatarTop});
    auto& layout = spawner.Layout();
    layout.anchorMin = layout.anchorMax = {isPlayer ? 0.0f : 1.0f, 1.0f};
    spawner.AddComponent<common::TemplateSpawner>().SetTemplateToInstantiate(templates.Find(
        isPlayer ? OnlineHudTemplates::kPlayerAvatar : OnlineHudTemplates::kOpponentAvatar));
    spawner.AddComponent<PlayerInformationModelSelector>().isPlayer = isPlayer;
    return spawner;
}

// The ball to play next, on the mover's side of a strip at the top.
void BuildNextBall(SceneObject& canvas) {
    SceneObject& container = ui::Child(canvas, OnlineHudTemplates::kNextBall,
                                       {kNextBallWidth, kNextBallHeight}, {0.0f, -150.0f});
    auto& layout = container.Layout();
    // The strip hangs from the middle of the top edge, 150 down.
    layout.anchorMin = layout.anchorMax = {0.5f, 1.0f};
    SceneObject& indicator =
        ui::Child(container, "NextBall", {kNextBallSize, kNextBallSize}, {kNextBallInset, 0.0f});
    auto& indicatorLayout = indicator.Layout();
    // The indicator is pinned to the middle of the strip's left end, 60 in. This is its starting
    // place; BallSelectContainer below holds a reference to it.
    indicatorLayout.anchorMin = indicatorLayout.anchorMax = {0.0f, 0.5f};
    auto& image = indicator.AddComponent<engine::Image>();
    image.SetSprite(engine::ProceduralSprites::kCircle);
    image.SetRaycastTarget(false);
    auto& repository = indicator.AddComponent<common::TextureRepository>();
    // Adds the names snooker1 to snooker6, since the loop starts at 1 and includes 6. All six map
    // to the same circle, so the sprite alone does not tell the balls apart.
    for (int ball = 1; ball <= 6; ++ball) {
        repository.sprites.push_back(
            {"snooker" + std::to_string(ball), engine::ProceduralSprites::kCircle});
    }
    auto& next = indicator.AddComponent<NextBallController>();
    next.image = engine::Ref<engine::Image>(image);
    next.repository = engine::Ref<common::TextureRepository>(repository);
    next.redBallSprite = engine::ProceduralSprites::kCircle;
    next.questionBallSprite = engine::ProceduralSprites::kCircle;
    container.AddComponent<BallSelectContainer>().nextBallIndicator =
        engine::Ref<SceneObject>(indicator);
}

// Each side's total and current break under its avatar.
void BuildPointDisplays(SceneObject& root) {
    // Over the whole canvas, so that each block sits under its side's avatar.
    auto& layout = root.AddRectLayout();
    layout.anchorMin = {0.0f, 0.0f};
    layout.anchorMax = {1.0f, 1.0f};
    // With the anchors at opposite corners, sizeDelta is added to the parent's size, so zero means
    // exactly the full area.
    layout.sizeDelta = {0.0f, 0.0f};
    // One pass for each side, mirrored like the avatars. The vertical offset is -135 - 170 = -305;
    // with centred pivots the 120 high block begins at -245, just below the ring's lower edge at
    // -240.
    for (bool player : {true, false}) {
        SceneObject& block =
            ui::Child(root, player ? "PlayerPoints" : "OpponentPoints", {220.0f, 120.0f},
                      {player ? kAvatarMargin : -kAvatarMargin, kAvatarTop - 170.0f});
        auto& layout = block.Layout();
        layout.anchorMin = layout.anchorMax = {player ? 0.0f : 1.0f, 1.0f};
        // Around the block's centre the total spans 56 to -8 and the break -12 to -56, which
        // leaves a gap of 4 and stays within the block's height of 120.
        SceneObject& total = ui::Child(block, "Total", {220.0f, 64.0f}, {0.0f, 24.0f});
        SceneObject& current = ui::Child(block, "Break", {220.0f, 44.0f}, {0.0f, -34.0f});
        auto& display = block.AddComponent<PointDisplayController>();
        display.playerPoints = player;
        display.totalPointText = engine::Ref<engine::Text>(ui::Label(total, 52, kText));
        display.currentPointText = engine::Ref<engine::Text>(ui::Label(current, 34, kGold));
    }
}

}  // namespace

void OnlineHudTemplates::Register(engine::TemplateRegistry& templates) {
    // Both avatars come from one builder and differ only in the flag bound here; separate names
    // let each spawner ask for its own side.
    templates.Register(kPlayerAvatar, [](SceneObject& root) { BuildAvatar(root, true); });
    templates.Register(kOpponentAvatar, [](SceneObject& root) { BuildAvatar(root, false); });
    templates.Register(kPointDisplays, [](SceneObject& root) { BuildPointDisplays(root); });
}

// Looks templates up as it goes, so Register has to have run on the same registry before.
void OnlineHudTemplates::Build(SceneObject& canvas, const engine::TemplateRegistry& templates) {
    AvatarSpawner(canvas, templates, true);
    AvatarSpawner(canvas, templates, false);
    BuildNextBall(canvas);

    SceneObject& points = ui::Child(canvas, kPointDisplaysSpawner);
    points.AddComponent<common::TemplateSpawner>();
    // The spawner itself gets no template here. The selector beside it holds them by game, and
    // only the two snooker entries are filled, both with the same display.
    auto& byGame = points.AddComponent<GameModeTemplateSelector>();
    byGame.snookerTemplate = templates.Find(kPointDisplays);
    byGame.snookerExpertTemplate = byGame.snookerTemplate;

    // The blinker stands 130 + 110 = 240 from the left edge and 250 below the top, so it belongs
    // to the local player's corner, below and to the right of the avatar.
    SceneObject& blinker =
        ui::Child(canvas, kBlinker, {60.0f, 60.0f}, {kAvatarMargin + 110.0f, -250.0f});
    auto& blinkerLayout = blinker.Layout();
    blinkerLayout.anchorMin = blinkerLayout.anchorMax = {0.0f, 1.0f};
    auto& dot = blinker.AddComponent<engine::Image>();
    dot.SetSprite(engine::ProceduralSprites::kCircle);
    dot.SetColor(kGold);
    // Decoration only: touches pass through the dot.
    dot.SetRaycastTarget(false);
    blinker.AddComponent<Blinker>();
}

// Puts the shared shot controls on the same canvas as the display. BuildScene calls this before
// Build, so the controls are created ahead of the avatars and the other display parts.
void OnlineHudTemplates::BuildShotControls(SceneObject& canvas,
                                           const engine::TemplateRegistry& templates) {
    CanvasControls::BuildInputGate(canvas);
    CanvasControls::BuildStrengthMeter(canvas, templates, nullptr);
    CanvasControls::BuildScrollWheel(canvas);
    CanvasControls::BuildSpinPanel(canvas, templates);
}

}  // namespace baize::table
