/*
 * Builds the end-of-match screen in code and registers it, with the small friendly-match block, as
 * templates. The Build functions each add one part to the frame, attach the behaviours and point
 * their references at the objects just made; the behaviours fill in texts and figures once the
 * screen runs. Positions are relative to the parent, and later siblings are drawn over earlier
 * ones, so the order of the calls in BuildScreen matters. Marks and highlights are built switched
 * off and wait for the results.
 */
#include "table/match/end/ResultScreenTemplates.h"

#include "common/spawn/TemplateSpawner.h"
#include "common/ui/AvatarRawImage.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "shell/components/CounterValueChanger.h"
#include "shell/components/UiBuild.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/windows/ResultScreenWindowController.h"
#include "table/match/end/EndGameSummaryCommands.h"
#include "table/match/end/PlayerResultsCueController.h"
#include "table/match/end/ResultScreenButtons.h"
#include "table/match/end/ResultScreenPieces.h"
#include "table/match/end/ResultsLevelBar.h"

namespace baize::table {

namespace {

namespace ui = shell::ui;
using engine::Color;
using engine::SceneObject;

// The frame colour is also the text colour on the white chat bubble, so lightening it would make
// that text harder to read.
const Color kFrame = Color::FromRgba8(24, 34, 50);
const Color kBlock = Color::FromRgba8(36, 50, 72);
const Color kText = Color::FromRgba8(232, 238, 246);
// Shared by the prize, the level number, the level-up burst and, at low alpha, the winner's
// highlight.
const Color kGold = Color::FromRgba8(250, 196, 60);
const Color kRibbon = Color::FromRgba8(214, 64, 52);
const Color kGreen = Color::FromRgba8(48, 160, 72);
const Color kBlue = Color::FromRgba8(44, 112, 200);
const Color kBarBack = Color::FromRgba8(16, 22, 32);
const Color kBarFill = Color::FromRgba8(80, 190, 240);

// The label gets no text here; the returned reference lets the caller wire it to
// PlayerResultsView, which writes the number.
engine::Text& Number(SceneObject& parent, const char* name, engine::Vector2 at) {
    SceneObject& object = ui::Child(parent, name, {180.0f, 60.0f}, at);
    return ui::Label(object, 44, kText);
}

// A round mark that ignores the pointer and starts hidden. Its owner switches it on:
// PlayerResultsView::Init for the ribbon, ResultsPlayerInfo::Init for the concede mark.
SceneObject& Mark(SceneObject& parent, const char* name, engine::Vector2 size, engine::Vector2 at,
                  Color color) {
    SceneObject& object = ui::Child(parent, name, size, at);
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(engine::ProceduralSprites::kCircle);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    object.SetActive(false);
    return object;
}

// The parts hang under the bar and not directly under the block, so moving the bar moves the level
// number, slider, gained points and burst together.
void BuildLevelBar(SceneObject& block) {
    SceneObject& bar = ui::Child(block, "LevelBar", {560.0f, 90.0f}, {0.0f, -150.0f});
    SceneObject& level = ui::Child(bar, "Level", {90.0f, 90.0f}, {-320.0f, 0.0f});
    auto& levelText = ui::Label(level, 48, kGold);

    SceneObject& sliderObject = ui::Child(bar, "Slider", {480.0f, 34.0f});
    ui::Panel(sliderObject, kBarBack);
    // The slider sets the fill's anchors; a size of its own would add to them.
    SceneObject& fill = ui::Stretched(sliderObject, "Fill");
    ui::Panel(fill, kBarFill).SetRaycastTarget(false);
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    slider.SetFillRect(&fill);
    // The slider only displays progress, so the player must not be able to drag it.
    slider.SetInteractable(false);

    SceneObject& gained = ui::Child(bar, "Gained", {200.0f, 60.0f}, {0.0f, 56.0f});
    auto& gainedText = ui::Label(gained, 40, kGreen);
    // Bursts from the level number.
    SceneObject& particles = ui::Child(bar, "LevelUpParticles", {90.0f, 90.0f}, {-320.0f, 0.0f});
    particles.AddComponent<engine::ParticleBurst>().SetColor(kGold);
    // Kept off while building so that no burst shows with the screen; the controller gets the
    // object through levelUpParticles.
    particles.SetActive(false);

    auto& controller = bar.AddComponent<LevelBarController>();
    controller.LvlText = engine::Ref<engine::Text>(levelText);
    controller.XPGained = engine::Ref<engine::Text>(gainedText);
    controller.SliderBar = engine::Ref<engine::Slider>(slider);
    controller.levelUpParticles = engine::Ref<SceneObject>(particles);
    // This component refers to the controller on the same object, so the controller has to be
    // added and wired first.
    bar.AddComponent<ResultsLevelBar>().levelBarController =
        engine::Ref<LevelBarController>(controller);
}

// Builds the same block for either side. The blocks are 640 wide and centred at -360 and 360, so
// they cover -680 to -40 and 40 to 680: a gap of 80 between them, inside the 1600 wide frame.
void BuildPlayerBlock(SceneObject& frame, bool isPlayer) {
    SceneObject& block = ui::Child(frame, isPlayer ? "PlayerResults" : "OpponentResults",
                                   {640.0f, 520.0f}, {isPlayer ? -360.0f : 360.0f, 40.0f});
    ui::Panel(block, kBlock);
    // The winner's block glows gold over its whole panel.
    SceneObject& highlight = ui::Child(block, "Highlight", {640.0f, 520.0f});
    ui::Panel(highlight, kGold.WithAlpha(0.18f)).SetRaycastTarget(false);
    // ResultsPlayerInfo::Init turns this on for the winner only, so neither block glows before the
    // results are handed out.
    highlight.SetActive(false);
    SceneObject& ribbon = Mark(block, "Ribbon", {120.0f, 120.0f}, {260.0f, 220.0f}, kRibbon);

    SceneObject& name = ui::Child(block, "PlayerName", {560.0f, 70.0f}, {0.0f, 200.0f});
    auto& nameText = ui::Label(name, 44, kText);
    // The concede mark is drawn over the picture.
    SceneObject& avatarObject = ui::Child(block, "PlayerAvatar", {96.0f, 96.0f}, {-260.0f, 200.0f});
    auto& avatar = avatarObject.AddComponent<common::AvatarRawImage>();
    avatar.SetCenterTexture(engine::ProceduralSprites::kAvatarPlaceholder, 1, 1);
    avatar.SetRaycastTarget(false);
    SceneObject& conceded =
        Mark(block, "ConcedeFlag", {80.0f, 80.0f}, {-260.0f, 200.0f}, Color::White());

    // The three figures stand 180 apart. BuildCaptions repeats these columns in the frame's
    // coordinates, so moving one here means moving its caption there.
    auto& pocketed = Number(block, "PocketedBalls", {-180.0f, 40.0f});
    auto& run = Number(block, "LongestRun", {0.0f, 40.0f});
    auto& fouls = Number(block, "Fouls", {180.0f, 40.0f});

    // The view and the info below both implement IPlayerResults, which is how
    // ResultsIsPlayerBehaviour finds them; neither is told directly which player it shows.
    auto& view = block.AddComponent<PlayerResultsView>();
    view.Ribbon = engine::Ref<SceneObject>(ribbon);
    view.PocketedBalls = engine::Ref<engine::Text>(pocketed);
    view.LongestRun = engine::Ref<engine::Text>(run);
    view.Fouls = engine::Ref<engine::Text>(fouls);
    auto& info = block.AddComponent<ResultsPlayerInfo>();
    info.Highlight = engine::Ref<SceneObject>(highlight);
    info.PlayerName = engine::Ref<engine::Text>(nameText);
    info.PlayerAvatar = engine::Ref<common::AvatarRawImage>(avatar);
    info.ConcedeFlag = engine::Ref<SceneObject>(conceded);

    BuildLevelBar(block);
    SceneObject& cue = ui::Child(block, "Cue", {560.0f, 60.0f}, {0.0f, -220.0f});
    cue.AddComponent<PlayerResultsCueController>().IsPlayer = isPlayer;
    // This flag decides whose results the whole block receives. The cue has a flag of its own, and
    // both must come from the same argument.
    block.AddComponent<ResultsIsPlayerBehaviour>().isPlayer = isPlayer;
}

// Captions exist for the local player's block only. That block is centred at -360 and its figures
// at -180, 0 and 180, which gives -540, -360 and -180 in the frame. With 180 between columns, a
// width of 176 leaves 4 units between neighbours.
void BuildCaptions(SceneObject& frame) {
    // Each caption sits over its figure and is no wider than the gap between two figures.
    SceneObject& row = ui::Child(frame, "Captions", {1400.0f, 50.0f}, {0.0f, 140.0f});
    SceneObject& first = ui::Child(row, "PocketedCaption", {176.0f, 50.0f}, {-540.0f, 0.0f});
    ui::Label(first, 22, kText, ui::kPlainFont);
    // No key is given to the first two captions, since their wording depends on the game;
    // ResultScreenTranslator sets it on start. Fouls read the same in each game and have a fixed
    // key.
    auto& firstKey = first.AddComponent<shell::VocabularyTextSetter>();
    SceneObject& second = ui::Child(row, "RunCaption", {176.0f, 50.0f}, {-360.0f, 0.0f});
    ui::Label(second, 22, kText, ui::kPlainFont);
    auto& secondKey = second.AddComponent<shell::VocabularyTextSetter>();
    SceneObject& fouls = ui::Child(row, "FoulsCaption", {176.0f, 50.0f}, {-180.0f, 0.0f});
    ui::KeyLabel(fouls, "IDS_RESULT_FOULS", 22, kText, ui::kPlainFont);
    auto& translator = row.AddComponent<ResultScreenTranslator>();
    translator.PocketedBallsText = engine::Ref<shell::VocabularyTextSetter>(firstKey);
    translator.LongestRunText = engine::Ref<shell::VocabularyTextSetter>(secondKey);
}

// The panel serves as the button's target graphic, and the label is a stretched child named
// "Text", the name by which BuildButtons finds it again.
SceneObject& Button(SceneObject& parent, const char* name, engine::Vector2 at, Color color,
                    const char* key) {
    SceneObject& button = ui::Child(parent, name, {420.0f, 110.0f}, at);
    auto& face = ui::Panel(button, color);
    button.AddComponent<engine::Button>().SetTargetGraphic(&face);
    SceneObject& label = ui::Stretched(button, "Text");
    ui::KeyLabel(label, key, 40, kText);
    return button;
}

void BuildButtons(SceneObject& frame) {
    SceneObject& rematch =
        Button(frame, "RematchButton", {-250.0f, -330.0f}, kGreen, RematchButton::kRematch);
    // Relies on the child name used in Button; renaming the label there without changing it here
    // would leave nothing to dereference.
    SceneObject& label = *rematch.FindChild("Text");
    SceneObject& icon = ui::Child(rematch, "Icon", {60.0f, 60.0f}, {-170.0f, 0.0f});
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.SetSprite(engine::ProceduralSprites::kCircle);
    iconImage.SetRaycastTarget(false);
    auto& button = rematch.AddComponent<RematchButton>();
    // The button needs the label in two roles: as a Text and as the setter that takes a text key,
    // such as the change from the rematch caption to the invitation one.
    button.ButtonText = engine::Ref<engine::Text>(label.GetComponent<engine::Text>());
    button.ButtonTextSetter =
        engine::Ref<shell::VocabularyTextSetter>(label.GetComponent<shell::VocabularyTextSetter>());
    button.icon = engine::Ref<engine::Image>(iconImage);
    // Both this button and the next-opponent one lead to another game at the stake, so each
    // carries its own disabler.
    rematch.AddComponent<LowCashResultsButtonDisabler>();

    SceneObject& next =
        Button(frame, "NextOpponentButton", {250.0f, -330.0f}, kBlue, "IDS_NEXT_OPPONENT");
    next.AddComponent<NextOpponentButtonController>();
    next.AddComponent<LowCashResultsButtonDisabler>();
    // A friend's challenge or a cup round has no next opponent at the same stake.
    next.AddComponent<NonRankedMatchResultsController>();
}

// Shares its horizontal centre, 360, with the opponent's block. Its lower edge is at 330 - 55 =
// 275 and the block's top at 40 + 260 = 300, so they overlap by 25 units and the bubble has to be
// built after the block.
void BuildBubble(SceneObject& frame) {
    SceneObject& bubble = ui::Child(frame, "ChatBubble", {420.0f, 110.0f}, {360.0f, 330.0f});
    ui::Panel(bubble, Color::White());
    // One group lets the panel and its text fade together through a single alpha.
    auto& group = bubble.AddComponent<engine::CanvasGroup>();
    SceneObject& text = ui::Stretched(bubble, "Text");
    ui::Label(text, 34, kFrame, ui::kPlainFont);
    auto& setter = text.AddComponent<shell::VocabularyTextSetter>();
    auto& view = bubble.AddComponent<ResultsChatBubble>();
    view.textField = engine::Ref<shell::VocabularyTextSetter>(setter);
    view.canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    // The controller can sit on the bubble itself because hiding only changes alpha and scale; the
    // object stays active and goes on listening.
    bubble.AddComponent<ResultsChatBubbleController>().bubble =
        engine::Ref<ResultsChatBubble>(view);
}

// The registry is passed in because one placeholder needs a template from it while the screen is
// being built.
void BuildScreen(engine::TemplateRegistry& registry, SceneObject& root) {
    engine::Camera& camera = ui::CameraCanvas(root);
    SceneObject& dim = ui::Stretched(root, "Background");
    // Black at three quarters opacity, added first so that it lies behind the frame and dims what
    // is under the screen.
    dim.AddComponent<engine::Image>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.75f});
    SceneObject& frame = ui::Child(root, "Frame", {1600.0f, 900.0f});
    ui::Panel(frame, kFrame);

    SceneObject& prize = ui::Child(frame, "Prize", {500.0f, 80.0f}, {0.0f, 380.0f});
    ui::Label(prize, 56, kGold);
    prize.AddComponent<shell::CounterValueChanger>();
    // The prize label has no text of its own; ResultsPrize gives the counter its value on start.
    prize.AddComponent<ResultsPrize>().ValueChanger =
        engine::Ref<shell::CounterValueChanger>(prize.GetComponent<shell::CounterValueChanger>());

    BuildPlayerBlock(frame, true);
    BuildPlayerBlock(frame, false);
    // Over the local block's figures, so after the blocks.
    BuildCaptions(frame);
    BuildButtons(frame);
    BuildBubble(frame);

    // The cup's blocks come with the cup; until then their placeholders spawn nothing.
    SceneObject& cupButtons = ui::Child(frame, "CupButtons", {900.0f, 110.0f}, {0.0f, -330.0f});
    // Each placeholder pairs a spawner with a selector on one object, since the selector looks for
    // the spawner beside it.
    cupButtons.AddComponent<common::TemplateSpawner>();
    cupButtons.AddComponent<CupButtonsSelector>();
    SceneObject& cupResults = ui::Child(frame, "CupResults", {900.0f, 200.0f}, {0.0f, 0.0f});
    cupResults.AddComponent<common::TemplateSpawner>();
    cupResults.AddComponent<CupResultsSelector>();
    SceneObject& friends = ui::Child(frame, "FriendsResults", {600.0f, 80.0f}, {0.0f, 300.0f});
    friends.AddComponent<common::TemplateSpawner>();
    // The lookup happens each time the screen is built, so the friends block must be registered by
    // then. The selector hands it to the spawner only when the match is not ranked.
    friends.AddComponent<FriendsResultSelector>().block =
        registry.Find(ResultScreenTemplates::kFriendsBlock);

    // The window controller goes on the root and gets the camera that was made for this screen's
    // canvas.
    root.AddComponent<shell::ResultScreenWindowController>().camera =
        engine::Ref<engine::Camera>(camera);
}

// Shown for a match that is not ranked: the score of the friends' series is not kept, so the
// block only marks the kind of match.
void BuildFriendsBlock(SceneObject& root) {
    // The root is not made through ui::Child, so it needs its own layout and size. The size equals
    // that of the FriendsResults placeholder, so the two should change together.
    root.AddRectLayout().sizeDelta = {600.0f, 80.0f};
    ui::Panel(root, kBlock);
    SceneObject& label = ui::Stretched(root, "Text");
    ui::KeyLabel(label, "IDS_FRIENDLY_MATCH", 36, kText);
}

}  // namespace

// Only the builders are stored here and nothing is built yet. The screen's builder holds the
// registry by reference, so the registry must still exist whenever the builder runs.
void ResultScreenTemplates::Register(engine::TemplateRegistry& registry) {
    registry.Register(kFriendsBlock, &BuildFriendsBlock);
    registry.Register(ShowResultsScreenCommand::kTemplate,
                      [&registry](SceneObject& root) { BuildScreen(registry, root); });
}

}  // namespace baize::table
