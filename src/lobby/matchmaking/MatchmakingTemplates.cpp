/*
 * Builds the object trees of the matchmaking screen in code and registers them as four templates.
 * The screen itself holds only slots with spawners for the two avatars and the prize view, whose
 * contents come from their own templates; the avatar in turn passes the chip template to its
 * flight component. Builders create child objects and components first and then store references
 * to them in the controllers, so that order must be kept. Several components look up a neighbour
 * on their own object, which decides where they are attached.
 */
#include "lobby/matchmaking/MatchmakingTemplates.h"

#include "common/spawn/TemplateSpawner.h"
#include "common/ui/AvatarRawImage.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/cards/MatchmakingStateAnimation.h"
#include "lobby/matchmaking/GamechipFlight.h"
#include "lobby/matchmaking/MatchingLabels.h"
#include "lobby/matchmaking/PlayerAvatarController.h"
#include "lobby/matchmaking/PlayersMatchingAnimationController.h"
#include "lobby/matchmaking/PlayersMatchingController.h"
#include "shell/components/UiBuild.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::lobby {

namespace ui = shell::ui;
using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::TemplateRegistry;

namespace {

const Color kText = Color::FromRgba8(240, 244, 250);
const Color kMuted = Color::FromRgba8(170, 186, 206);
const Color kGold = Color::FromRgba8(236, 196, 92);
const Color kFrame = Color::FromRgba8(28, 58, 96);
const Color kChip = Color::FromRgba8(60, 170, 90);

// An avatar starts in its waiting state: placeholder picture, searching label visible and nickname
// inactive. The controller receives references to all three parts.
void BuildAvatar(TemplateRegistry& registry, SceneObject& root) {
    root.AddRectLayout().sizeDelta = {260, 320};
    root.AddComponent<engine::CanvasGroup>();
    SceneObject& frame = ui::Child(root, "Frame", {220, 220}, {0, 40});
    ui::Panel(frame, kFrame);
    SceneObject& picture = ui::Child(frame, "Avatar", {200, 200}, {0, 0});
    auto& avatar = picture.AddComponent<common::AvatarRawImage>();
    avatar.SetTexture(engine::ProceduralSprites::kAvatarPlaceholder);
    // Keeps the picture from taking pointer input.
    avatar.SetRaycastTarget(false);
    SceneObject& waiting = ui::Child(frame, "Waiting", {200, 60}, {0, 0});
    ui::KeyLabel(waiting, "IDS_SEARCHING", 26, kMuted, ui::kPlainFont);
    SceneObject& nick = ui::Child(root, "Nickname", {260, 50}, {0, -110});
    ui::Label(nick, 30, kText);
    nick.AddComponent<shell::VocabularyTextSetter>();
    nick.SetActive(false);

    auto& controller = root.AddComponent<PlayerAvatarController>();
    // The result of GetComponent is dereferenced unchecked, so the setter must already have been
    // added to the nickname object.
    controller.playerNicknameField =
        Ref<shell::VocabularyTextSetter>(*nick.GetComponent<shell::VocabularyTextSetter>());
    controller.avatar = Ref<common::AvatarRawImage>(avatar);
    controller.waitingAnimation = Ref<SceneObject>(waiting);
    auto& chips = root.AddComponent<AnimationGCController>();
    // If the lookup gives null, StartAnimation returns at once and no chips fly from this avatar.
    chips.AnimationGamechips = registry.Find(MatchmakingTemplates::kGamechip);
    // Chips leave from the frame's centre, which lies 40 above the centre of the avatar, not from
    // the avatar's own centre.
    chips.StartPosition = Ref<SceneObject>(frame);
}

// Fixes only size and look. StartAnimation reuses this rectangle and sets its anchors, position
// and scale for each chip.
void BuildGamechip(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {36, 36};
    auto& image = root.AddComponent<engine::Image>();
    image.SetSprite(engine::ProceduralSprites::kCircle);
    image.SetColor(kChip);
    // Chips cross other elements in flight and must not catch input meant for them.
    image.SetRaycastTarget(false);
}

void BuildPrizeView(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {420, 160};
    root.AddComponent<engine::CanvasGroup>();
    SceneObject& caption = ui::Child(root, "Caption", {420, 50}, {0, 45});
    ui::KeyLabel(caption, "IDS_PRIZE", 30, kMuted, ui::kPlainFont);
    SceneObject& value = ui::Child(root, "Prize", {420, 80}, {0, -20});
    // The zero stands until MatchingPrizeLabel starts counting. That component finds its text with
    // GetComponent, so both must sit on this same object.
    ui::Label(value, 56, kGold).SetText("0");
    value.AddComponent<MatchingPrizeLabel>();
}

// A flight path from an avatar towards the prize in the middle.
PathAnimation& BuildPath(SceneObject& root, const char* name, float side) {
    SceneObject& path = ui::Child(root, name, {10, 10}, {0, 0});
    auto& animation = path.AddComponent<PathAnimation>();
    // The side mirrors the path: -1 gives x values of -260, -120 and 0, and 1 gives 260, 120 and
    // 0, so both paths end at {0, -20}. Seen from an avatar centred at {-420, 40}, that end lies
    // at {420, -60}.
    const engine::Vector2 points[] = {
        {side * 260.0f, 160.0f}, {side * 120.0f, 40.0f}, {0.0f, -20.0f}};
    int i = 0;
    for (const engine::Vector2& p : points) {
        const std::string pointName = "Point" + std::to_string(i++);
        // The order of Points is the order of flight, as StartAnimation feeds them to the spline
        // in sequence. The points are children of the path object, which is centred on the screen
        // root, so their offsets are measured from the middle.
        animation.Points.emplace_back(ui::Child(path, pointName.c_str(), {4, 4}, p));
    }
    return animation;
}

void BuildMatchmaking(TemplateRegistry& registry, SceneObject& root) {
    root.AddRectLayout().sizeDelta = {1400, 800};
    root.AddComponent<engine::CanvasGroup>();
    SceneObject& heading = ui::Child(root, "Heading", {900, 70}, {0, 350});
    ui::KeyLabel(heading, "IDS_FINDING_OPPONENT", 48, kText);

    SceneObject& user = ui::Child(root, "UserAvatar", {260, 320}, {-420, 40});
    // Both slots use the same avatar template and sit 420 to either side of the middle; the
    // components below tell user from opponent only by which spawner they are given.
    auto& userSpawner = user.AddComponent<common::TemplateSpawner>();
    userSpawner.SetTemplateToInstantiate(registry.Find(MatchmakingTemplates::kAvatar));
    SceneObject& opponent = ui::Child(root, "OpponentAvatar", {260, 320}, {420, 40});
    auto& opponentSpawner = opponent.AddComponent<common::TemplateSpawner>();
    opponentSpawner.SetTemplateToInstantiate(registry.Find(MatchmakingTemplates::kAvatar));
    SceneObject& versus = ui::Child(root, "Versus", {200, 80}, {0, 200});
    ui::KeyLabel(versus, "IDS_VERSUS", 56, kGold);

    SceneObject& stake = ui::Child(root, "Stake", {420, 90}, {0, 110});
    SceneObject& stakeCaption = ui::Child(stake, "Caption", {420, 40}, {0, 25});
    ui::KeyLabel(stakeCaption, "IDS_STAKE", 26, kMuted, ui::kPlainFont);
    SceneObject& stakeValue = ui::Child(stake, "Value", {420, 50}, {0, -20});
    ui::Label(stakeValue, 36, kText);
    // Must share the object with the label, because it writes to the text it finds there.
    stakeValue.AddComponent<MatchingPlayerStake>();
    // Sits on the parent, so that deactivating it hides the caption along with the value.
    stake.AddComponent<FriendsMatchingStakeSelector>();

    SceneObject& prize = ui::Child(root, "PrizeView", {420, 160}, {0, -60});
    auto& prizeSpawner = prize.AddComponent<common::TemplateSpawner>();
    prizeSpawner.SetTemplateToInstantiate(registry.Find(MatchmakingTemplates::kPrizeView));
    // Has to be on the spawner's own object, since it looks the spawner up there to clear its
    // template.
    prize.AddComponent<FriendsPrizeViewSelector>();

    PathAnimation& userPath = BuildPath(root, "UserPath", -1.0f);
    PathAnimation& opponentPath = BuildPath(root, "OpponentPath", 1.0f);

    // Added before the controller, which needs a reference to it. The two components are given the
    // same avatar spawners and so work on the same spawned avatars; the prize spawner and the
    // paths go to the animation alone.
    auto& animation = root.AddComponent<PlayersMatchingAnimationController>();
    animation.userAvatarView = Ref<common::TemplateSpawner>(userSpawner);
    animation.opponetAvatarView = Ref<common::TemplateSpawner>(opponentSpawner);
    animation.PrizeView = Ref<common::TemplateSpawner>(prizeSpawner);
    animation.UserPathAnimation = Ref<PathAnimation>(userPath);
    animation.OpponentPathAnimation = Ref<PathAnimation>(opponentPath);
    auto& controller = root.AddComponent<PlayersMatchingController>();
    controller.userAvatarView = Ref<common::TemplateSpawner>(userSpawner);
    controller.opponetAvatarView = Ref<common::TemplateSpawner>(opponentSpawner);
    controller.playersMatchingAnimationController =
        Ref<PlayersMatchingAnimationController>(animation);
    root.AddComponent<MatchmakingStateAnimation>();
}

}  // namespace

// The avatar and matchmaking builders look up other templates, so their lambdas capture the
// registry by reference; it must still exist whenever they run. The chip and prize view need no
// lookup and are registered as plain functions.
void MatchmakingTemplates::Register(TemplateRegistry& registry) {
    registry.Register(kAvatar, [&registry](SceneObject& root) { BuildAvatar(registry, root); });
    registry.Register(kGamechip, &BuildGamechip);
    registry.Register(kPrizeView, &BuildPrizeView);
    registry.Register(kMatchmaking,
                      [&registry](SceneObject& root) { BuildMatchmaking(registry, root); });
}

}  // namespace baize::lobby
