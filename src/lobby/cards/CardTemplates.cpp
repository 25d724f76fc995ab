/*
 * Builds the lobby's card objects and card screens in code and registers them by path. A screen
 * holds placeholders rather than cards: each has a spawner for the card base plus initializers
 * that carry its game, mode or stake. A last placeholder spawns the scroll list and names the card
 * spawners whose cards go into it. Many builders look up other templates through the registry,
 * which therefore has to stay alive as long as they can run.
 */
#include "lobby/cards/CardTemplates.h"

#include <string>
#include <vector>

#include "common/spawn/TemplateSpawner.h"
#include "core/models/CheckAvailabilityFeatures.h"
#include "core/types/GameTypes.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SnapScroll.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyMiddleController.h"
#include "lobby/cards/CardButtonController.h"
#include "lobby/cards/CardContentManager.h"
#include "lobby/cards/CardFlipper.h"
#include "lobby/cards/CardImageController.h"
#include "lobby/cards/CardInitializers.h"
#include "lobby/cards/CardScaler.h"
#include "lobby/cards/GameCard.h"
#include "lobby/cards/GameModeCard.h"
#include "lobby/cards/ImageTwoUV.h"
#include "lobby/cards/ListBehaviours.h"
#include "lobby/cards/LobbyScrollerInitializer.h"
#include "lobby/cards/MatchmakingStateAnimation.h"
#include "lobby/cards/PlayersOnline.h"
#include "lobby/cards/RulesItem.h"
#include "lobby/cards/StakeCard.h"
#include "shell/components/OnTouchScalerController.h"
#include "shell/components/ShowScrollElementsAnimator.h"
#include "shell/components/UiBuild.h"
#include "shell/layout/OnlyOnePressedController.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::lobby {

namespace ui = shell::ui;
using core::GameTypes;
using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::TemplateRegistry;

namespace {

const Color kFace = Color::FromRgba8(28, 58, 96);
const Color kFaceEdge = Color::FromRgba8(236, 196, 92);
const Color kText = Color::FromRgba8(240, 244, 250);
const Color kMuted = Color::FromRgba8(170, 186, 206);
const Color kRibbon = Color::FromRgba8(196, 52, 52);
const Color kBarBack = Color::FromRgba8(12, 26, 44);
const Color kBarFill = Color::FromRgba8(96, 200, 112);
const Color kChip = Color::FromRgba8(60, 170, 90);
// Size of the scroll list and of its placeholder; the width is also that of a whole card screen.
constexpr float kListWidth = 1400.0f;
constexpr float kListHeight = 600.0f;

// Screens are registered under the content folder of LobbyMiddleController, so the name passed
// here is the bare one without the folder.
std::string ContentPath(const char* name) {
    return std::string(LobbyMiddleController::kContentFolder) + name;
}

// Adds a text setter but gives it no key, unlike ui::KeyLabel, for texts that depend on the card's
// data. Callers fetch the setter again with GetComponent to hand it to a controller.
engine::Text& PlainLabel(SceneObject& object, int size, Color color, const char* font) {
    auto& text = ui::Label(object, size, color, font);
    object.AddComponent<shell::VocabularyTextSetter>();
    return text;
}

// The card: a front and a back face under a sliding part, the button and the list effects on
// the root.
void BuildCardBase(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {CardTemplates::kCardWidth, CardTemplates::kCardHeight};
    root.AddComponent<engine::CanvasGroup>();
    // CardFlipper and CardScaler change the rotation and scale of the root, while the
    // AnimationElement sits on this child, apart from them.
    SceneObject& slide = ui::Stretched(root, "Slide");
    slide.AddComponent<shell::AnimationElement>();

    SceneObject& front = ui::Stretched(slide, "Front");
    SceneObject& frame = ui::Stretched(front, "Frame");
    ui::Panel(frame, kFaceEdge);
    // 12 units smaller than the frame in both directions, which leaves the frame showing as an
    // edge.
    SceneObject& face =
        ui::Child(front, "Face", {CardTemplates::kCardWidth - 12, CardTemplates::kCardHeight - 12});
    auto& frontImage = ui::Panel(face, kFace);
    frontImage.SetRaycastTarget(false);
    auto& frameImage = *frame.GetComponent<engine::Image>();
    // Both faces need a slot of their own: CardContentManager searches from the face object and
    // gives up with a log entry when it finds none.
    SceneObject& frontContent = ui::Stretched(front, "Content");
    frontContent.AddComponent<CardContentController>();

    SceneObject& back = ui::Stretched(slide, "Back");
    auto& backImage = back.AddComponent<engine::Image>();
    back.AddComponent<ImageTwoUV>();
    SceneObject& backContent = ui::Stretched(back, "Content");
    backContent.AddComponent<CardContentController>();
    // The card starts front up; CardFlipper swaps the active flags of the two faces when the card
    // is edge-on.
    back.SetActive(false);

    auto& images = root.AddComponent<CardImageController>();
    images.frontfaceCardImage = Ref<engine::Image>(frontImage);
    images.backfaceCardImage = Ref<engine::Image>(backImage);
    root.AddComponent<CardContentManager>();
    auto& button = root.AddComponent<engine::Button>();
    // The frame serves as the button's graphic, since the face in front of it takes no raycasts.
    button.SetTargetGraphic(&frameImage);
    auto& controller = root.AddComponent<CardButtonController>();
    root.AddComponent<shell::OnlyOnePressedButtonController>();
    root.AddComponent<shell::OnTouchScalerController>().scaleValue = 0.05f;
    root.AddComponent<CardScaler>();
    // A new flipper has disableFliping set, so the card does not turn until SetFlipDisabled(false)
    // is called. The three references are remapped when the card is cloned.
    auto& flipper = root.AddComponent<CardFlipper>();
    flipper.cardFrontface = Ref<SceneObject>(front);
    flipper.cardBackface = Ref<SceneObject>(back);
    flipper.buttonController = Ref<CardButtonController>(controller);
}

// Face content for one game. The title key is fixed for the template, while level and progress
// start at zero and the player count has no key; GameTypeContentController gets references to
// these three.
void BuildGameContent(SceneObject& root, const char* titleKey) {
    root.AddRectLayout();
    // Anchors at opposite corners of the parent tie the content to the size of the face slot it is
    // instantiated under.
    root.Layout().anchorMin = {0.0f, 0.0f};
    root.Layout().anchorMax = {1.0f, 1.0f};
    SceneObject& title = ui::Child(root, "Title", {280, 70}, {0, 140});
    ui::KeyLabel(title, titleKey, 40, kText);
    SceneObject& levelCaption = ui::Child(root, "LevelCaption", {200, 40}, {-30, -40});
    ui::KeyLabel(levelCaption, "IDS_LEVEL", 26, kMuted, ui::kPlainFont);
    SceneObject& level = ui::Child(root, "Level", {80, 40}, {90, -40});
    auto& levelText = ui::Label(level, 30, kText);
    levelText.SetText("0");

    SceneObject& bar = ui::Child(root, "Experience", {240, 18}, {0, -85});
    bar.AddComponent<engine::Image>().SetColor(kBarBack);
    // The fill has no size of its own, as it is handed to the slider through SetFillRect.
    SceneObject& fill = ui::Child(bar, "Fill", {0, 0}, {0, 0});
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.SetColor(kBarFill);
    fillImage.SetRaycastTarget(false);
    auto& slider = bar.AddComponent<engine::Slider>();
    // The slider serves as a progress bar, so the player must not be able to drag it.
    slider.SetInteractable(false);
    slider.SetFillRect(&fill);
    slider.SetValueWithoutNotify(0.0f);

    SceneObject& players = ui::Child(root, "PlayersOnline", {280, 40}, {0, -160});
    PlainLabel(players, 24, kMuted, ui::kPlainFont);

    auto& content = root.AddComponent<GameTypeContentController>();
    content.levelText = Ref<engine::Text>(levelText);
    content.levelProgresSlider = Ref<engine::Slider>(slider);
    content.playersOnlineText =
        Ref<shell::VocabularyTextSetter>(*players.GetComponent<shell::VocabularyTextSetter>());
}

// One template serves all the game modes, so the title has no key here; the key travels in
// GameModeInitializer::gameModeIDS. The coming-soon ribbon has the title's position and stays
// hidden until it is switched on.
void BuildModeContent(SceneObject& root) {
    root.AddRectLayout();
    root.Layout().anchorMin = {0.0f, 0.0f};
    root.Layout().anchorMax = {1.0f, 1.0f};
    SceneObject& title = ui::Child(root, "Title", {280, 80}, {0, 60});
    PlainLabel(title, 40, kText, ui::kBoldFont);
    SceneObject& ribbon = ui::Child(root, "ComingSoon", {300, 60}, {0, 60});
    ribbon.AddComponent<engine::Image>().SetColor(kRibbon);
    SceneObject& ribbonText = ui::Stretched(ribbon, "Text");
    ui::KeyLabel(ribbonText, "IDS_COMING_SOON", 30, kText);
    ribbon.SetActive(false);
    SceneObject& players = ui::Child(root, "PlayersOnline", {280, 40}, {0, -140});
    PlainLabel(players, 24, kMuted, ui::kPlainFont);
    auto& updater = players.AddComponent<GameModePlayersOnlineUpdater>();
    // Starts disabled, as the template does not know yet which mode the card will stand for.
    updater.SetEnabled(false);

    auto& controller = root.AddComponent<GameModeController>();
    controller.commingSoonRibbon = Ref<SceneObject>(ribbon);
    controller.gameModeTitle =
        Ref<shell::VocabularyTextSetter>(*title.GetComponent<shell::VocabularyTextSetter>());
    controller.playersOnlineUpdater = Ref<GameModePlayersOnlineUpdater>(updater);
}

// Front and back of a stake card both take their sprites from here, so a change reaches the icons
// and the rule rows together.
ModifierSprites RuleSprites() {
    ModifierSprites sprites;
    sprites.blitz = engine::ProceduralSprites::kCircle;
    sprites.constDeclaration = engine::ProceduralSprites::kCircle;
    sprites.noPowers = engine::ProceduralSprites::kCircle;
    sprites.noRuler = engine::ProceduralSprites::kCircle;
    sprites.declare = engine::ProceduralSprites::kCircle;
    return sprites;
}

// Template for one icon of a stake card's modifier row, which keeps the 44 by 44 size set here. It
// is a button and can be pressed apart from the card.
void BuildModifierIcon(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {44, 44};
    auto& image = root.AddComponent<engine::Image>();
    image.SetColor(kFaceEdge);
    root.AddComponent<engine::Button>().SetTargetGraphic(&image);
}

// Icon and text share a 270 wide row: the icon spans -130 to -90 and the text -80 to 130, both
// inside the row's -135 to 135. Widening one means moving the other.
void BuildRuleRow(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {270, 56};
    SceneObject& icon = ui::Child(root, "Icon", {40, 40}, {-110, 0});
    auto& image = icon.AddComponent<engine::Image>();
    image.SetColor(kFaceEdge);
    image.SetRaycastTarget(false);
    SceneObject& text = ui::Child(root, "Text", {210, 56}, {25, 0});
    auto& label = PlainLabel(text, 18, kText, ui::kPlainFont);
    label.SetAlignment(engine::TextAnchor::MiddleLeft);
    auto& item = root.AddComponent<RulesItem>();
    item.rulesImage = Ref<engine::Image>(image);
    item.rulesText =
        Ref<shell::VocabularyTextSetter>(*text.GetComponent<shell::VocabularyTextSetter>());
}

// Front of a stake card. The level ribbon lies at the title's position and, like the cup prize,
// starts hidden; StakeFrontController gets references to them and to the title, so it can switch
// between them. The updater of the player count starts disabled.
void BuildStakeFront(TemplateRegistry& registry, SceneObject& root) {
    root.AddRectLayout();
    root.Layout().anchorMin = {0.0f, 0.0f};
    root.Layout().anchorMax = {1.0f, 1.0f};
    SceneObject& title = ui::Child(root, "Title", {280, 80}, {0, 120});
    auto& titleText = ui::Label(title, 44, kText);
    SceneObject& coin = ui::Child(root, "Gamechip", {90, 90}, {0, 20});
    auto& coinImage = coin.AddComponent<engine::Image>();
    coinImage.SetSprite(engine::ProceduralSprites::kCircle);
    coinImage.SetColor(kChip);
    coinImage.SetRaycastTarget(false);

    SceneObject& ribbon = ui::Child(root, "LevelRequired", {300, 60}, {0, 120});
    ribbon.AddComponent<engine::Image>().SetColor(kRibbon);
    SceneObject& ribbonText = ui::Stretched(ribbon, "Text");
    PlainLabel(ribbonText, 26, kText, ui::kBoldFont);
    ribbon.SetActive(false);

    SceneObject& modifiers = ui::Child(root, "Modifiers", {260, 50}, {-20, -70});
    // Room for five icons: 5 * 44 plus 4 gaps of 8 makes 252 of the 260 units. Fewer icons are
    // centred in the row.
    auto& row = modifiers.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(8.0f);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The row only places the icons; it neither resizes them nor spreads them over spare room.
    row.SetChildControlSize(false, false);
    row.SetChildForceExpand(false, false);
    SceneObject& question = ui::Child(root, "QuestionMark", {50, 50}, {115, -70});
    auto& questionFace = ui::Panel(question, kFaceEdge);
    question.AddComponent<engine::Button>().SetTargetGraphic(&questionFace);
    SceneObject& questionText = ui::Stretched(question, "Text");
    ui::Label(questionText, 30, kFace).SetText("?");

    SceneObject& prize = ui::Child(root, "CupPrize", {280, 40}, {0, -120});
    PlainLabel(prize, 24, kFaceEdge, ui::kBoldFont);
    prize.SetActive(false);

    SceneObject& players = ui::Child(root, "PlayersOnline", {280, 40}, {0, -165});
    PlainLabel(players, 22, kMuted, ui::kPlainFont);
    players.AddComponent<StakePlayersOnlineUpdater>().SetEnabled(false);

    auto& front = root.AddComponent<StakeFrontController>();
    front.questionMarkButton = Ref<engine::Button>(*question.GetComponent<engine::Button>());
    front.gameTitleText = Ref<engine::Text>(titleText);
    front.title = Ref<SceneObject>(title);
    front.levelRequiredRibbon = Ref<SceneObject>(ribbon);
    front.levelRequiredText =
        Ref<shell::VocabularyTextSetter>(*ribbonText.GetComponent<shell::VocabularyTextSetter>());
    front.modifiersLayoutGroup = Ref<SceneObject>(modifiers);
    front.modifierTemplate = registry.Find(CardTemplates::kModifierIcon);
    front.sprites = RuleSprites();
    front.cupPrize = Ref<SceneObject>(prize);
    front.cupPrizeText =
        Ref<shell::VocabularyTextSetter>(*prize.GetComponent<shell::VocabularyTextSetter>());
    front.playersOnlineGO = Ref<SceneObject>(players);
}

// Back of a stake card: the table rules in a column above a button. The rows are not built here;
// StakeBackController gets the column, the row template and the sprites for them.
void BuildStakeBack(TemplateRegistry& registry, SceneObject& root) {
    root.AddRectLayout();
    root.Layout().anchorMin = {0.0f, 0.0f};
    root.Layout().anchorMax = {1.0f, 1.0f};
    SceneObject& heading = ui::Child(root, "Heading", {280, 50}, {0, 170});
    ui::KeyLabel(heading, "IDS_TABLE_RULES", 30, kText);
    SceneObject& rules = ui::Child(root, "Rules", {270, 300}, {0, 0});
    // Five rows of 56 with 4 gaps of 4 take 296 of the column's 300 units; a sixth would run over.
    auto& column = rules.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(4.0f);
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    column.SetChildControlSize(false, false);
    column.SetChildForceExpand(false, false);
    SceneObject& flip = ui::Child(root, "FlipBack", {200, 56}, {0, -175});
    auto& flipFace = ui::Panel(flip, kFaceEdge);
    flip.AddComponent<engine::Button>().SetTargetGraphic(&flipFace);
    SceneObject& flipText = ui::Stretched(flip, "Text");
    ui::KeyLabel(flipText, "IDS_BACK", 28, kFace);

    auto& back = root.AddComponent<StakeBackController>();
    back.flipCardButton = Ref<engine::Button>(*flip.GetComponent<engine::Button>());
    back.rulesLayoutGroup = Ref<SceneObject>(rules);
    back.rulesTemplate = registry.Find(CardTemplates::kRuleRow);
    back.sprites = RuleSprites();
}

// Plain is used for games, Modes for game modes and Snapping for stakes. The kinds differ only in
// the scroll component that BuildList adds last.
enum class ListKind { Plain, Modes, Snapping };

// A horizontal scroll list whose "Content" row the list initializer fills.
void BuildList(SceneObject& root, ListKind kind) {
    root.AddRectLayout().sizeDelta = {kListWidth, kListHeight};
    auto& hit = root.AddComponent<engine::Image>();
    hit.SetColor(Color::Clear());  // takes the drags between cards
    // Clips the cards to the list's rectangle while the mask's own graphic stays undrawn.
    root.AddComponent<engine::Mask>().SetShowMaskGraphic(false);
    // Starts with no width: the size fitter below widens it to what the row prefers. Anchor and
    // pivot sit at the left middle, so it grows to the right and the first card stays at the left
    // end.
    SceneObject& content = ui::Child(root, "Content", {0, kListHeight}, {0, 0});
    engine::RectLayout& layout = content.Layout();
    layout.anchorMin = layout.anchorMax = {0.0f, 0.5f};
    layout.pivot = {0.0f, 0.5f};
    auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    row.SetChildControlSize(false, false);
    row.SetChildForceExpand(false, false);
    row.SetPadding({60, 60, 0, 0});
    content.AddComponent<engine::ContentSizeFitter>().SetFit(
        engine::ContentSizeFitter::FitMode::PreferredSize,
        engine::ContentSizeFitter::FitMode::Unconstrained);
    auto& separator = content.AddComponent<LobbyCardsSeparator>();
    separator.horizontalLayoutGroup = Ref<engine::HorizontalLayoutGroup>(row);

    auto& scroll = root.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetAxes(true, false);
    switch (kind) {
    case ListKind::Plain:
        root.AddComponent<LobbyScrollerBehaviour>().scrollRect = Ref<engine::ScrollRect>(scroll);
        break;
    case ListKind::Modes:
        root.AddComponent<GameModeScrollerBehaviour>();
        break;
    case ListKind::Snapping:
        root.AddComponent<engine::SnapScroll>();
        break;
    }
}

// A placeholder for one card of a list.
common::TemplateSpawner& CardPlaceholder(TemplateRegistry& registry, SceneObject& list,
                                         const std::string& name, const std::string& content,
                                         CardFace face = CardFace::FRONTFACE) {
    // The placeholder has the size of a card and carries the spawner together with the
    // initializers. Callers reach it again through the returned spawner to add their own.
    SceneObject& holder =
        ui::Child(list, name.c_str(), {CardTemplates::kCardWidth, CardTemplates::kCardHeight});
    auto& spawner = holder.AddComponent<common::TemplateSpawner>();
    spawner.SetTemplateToInstantiate(registry.Find(CardTemplates::kCardBase));
    auto& slot = holder.AddComponent<CardContentInitializer>();
    slot.contentToBeAdded = registry.Find(content);
    slot.cardFace = face;
    // Content takes order 0 and the callers number theirs from 1, which places the game, mode or
    // stake data behind the content it is meant for.
    slot.initializeOrder = 0;
    return spawner;
}

// The list's own placeholder, last so that the cards exist when it arranges them.
LobbyScrollerInitializer& ListPlaceholder(TemplateRegistry& registry, SceneObject& root,
                                          const char* listTemplate,
                                          const std::vector<common::TemplateSpawner*>& cards) {
    SceneObject& holder = ui::Child(root, "List", {kListWidth, kListHeight}, {0, 0});
    holder.AddComponent<common::TemplateSpawner>().SetTemplateToInstantiate(
        registry.Find(listTemplate));
    auto& arranger = holder.AddComponent<LobbyScrollerInitializer>();
    for (common::TemplateSpawner* card : cards) {
        // The list gets references to the spawners, because the cards themselves do not exist yet
        // while the screen is being built.
        arranger.elementsToPutIntoScroller.emplace_back(*card);
    }
    return arranger;
}

// Common part of the game, mode and stake screens. In the 800 high root the heading spans 315 to
// 385 and the list -300 to 300, so they stay clear of each other.
SceneObject& ContentRoot(SceneObject& root, const char* titleKey) {
    root.AddRectLayout().sizeDelta = {kListWidth, 800.0f};
    root.AddComponent<shell::ShowScrollElementsAnimator>();
    root.AddComponent<NumberOfPlayersUpdater>();
    SceneObject& title = ui::Child(root, "Heading", {900, 70}, {0, 350});
    ui::KeyLabel(title, titleKey, 48, kText);
    return root;
}

// The name has two uses: it names the placeholder and ends the path of the game's content
// template. Register and BuildGameList both read kGames, so the two cannot drift apart.
struct GameEntry {
    const char* name;
    GameTypes game;
    const char* titleKey;
};
const GameEntry kGames[] = {
    {"EightBall", GameTypes::Billiard8, "IDS_GAME_8BALL"},
    {"EightBallUK", GameTypes::Billiard8UK, "IDS_GAME_8BALL_UK"},
    {"NineBall", GameTypes::Billiard9, "IDS_GAME_9BALL"},
    {"Snooker", GameTypes::Snooker, "IDS_GAME_SNOOKER"},
};

void BuildGameList(TemplateRegistry& registry, SceneObject& root) {
    ContentRoot(root, "IDS_CHOOSE_GAME");
    std::vector<common::TemplateSpawner*> cards;
    for (const GameEntry& entry : kGames) {
        auto& spawner = CardPlaceholder(registry, root, entry.name,
                                        std::string(CardTemplates::kGameContent) + entry.name);
        auto& choice = spawner.Object().AddComponent<ChooseGameInitializer>();
        choice.GameType = entry.game;
        choice.initializeOrder = 1;
        cards.push_back(&spawner);
    }
    ListPlaceholder(registry, root, CardTemplates::kCardList, cards);
}

struct ModeEntry {
    const char* name;
    GameModeType mode;
    const char* titleKey;
    const char* feature;  // a feature the card needs, or null
};

void BuildModes(TemplateRegistry& registry, SceneObject& root,
                const std::vector<ModeEntry>& modes) {
    ContentRoot(root, "IDS_CHOOSE_MODE");
    std::vector<common::TemplateSpawner*> cards;
    for (const ModeEntry& entry : modes) {
        auto& spawner = CardPlaceholder(registry, root, entry.name, CardTemplates::kModeContent);
        auto& mode = spawner.Object().AddComponent<GameModeInitializer>();
        mode.gameModeType = entry.mode;
        mode.gameModeIDS = entry.titleKey;
        mode.initializeOrder = 1;
        // Only an entry with a feature name gets the availability check; for the others the
        // component is not added at all. Of the entries passed in below, SixRed is the one that
        // uses it.
        if (entry.feature) {
            spawner.Object().AddComponent<core::CheckAvailabilityFeatures>().FeatureName =
                entry.feature;
        }
        cards.push_back(&spawner);
    }
    ListPlaceholder(registry, root, CardTemplates::kModeList, cards);
}

// Serves normal and cup stakes: cup picks the heading and is passed on to the GameStakeInitializer
// of each card.
void BuildStakes(TemplateRegistry& registry, SceneObject& root, const std::vector<int>& stakes,
                 bool cup) {
    ContentRoot(root, cup ? "IDS_CHOOSE_CUP_STAKE" : "IDS_CHOOSE_STAKE");
    std::vector<common::TemplateSpawner*> cards;
    for (int id : stakes) {
        auto& spawner = CardPlaceholder(registry, root, "Stake" + std::to_string(id),
                                        CardTemplates::kStakeFront);
        // A second content initializer beside the one from CardPlaceholder fills the back face.
        // Orders 0, 1 and 2 stand for front, back and the stake itself, so both faces come ahead
        // of the stake.
        auto& backSlot = spawner.Object().AddComponent<CardContentInitializer>();
        backSlot.contentToBeAdded = registry.Find(CardTemplates::kStakeBack);
        backSlot.cardFace = CardFace::BACKFACE;
        backSlot.initializeOrder = 1;
        auto& stake = spawner.Object().AddComponent<GameStakeInitializer>();
        stake.StakeID = id;
        stake.tournamentStake = cup;
        stake.initializeOrder = 2;
        cards.push_back(&spawner);
    }
    ListPlaceholder(registry, root, CardTemplates::kStakeList, cards);
}

// Both ends are included: Range(8, 12) gives the five ids 8 to 12. If from is above to, the result
// is empty.
std::vector<int> Range(int from, int to) {
    std::vector<int> ids;
    for (int i = from; i <= to; ++i) {
        ids.push_back(i);
    }
    return ids;
}

}  // namespace

// Templates are registered ahead of those that look them up: card base, contents and lists before
// the screens, modifier icon and rule row before the stake faces. New entries should keep to this,
// so that a lookup finds its path whenever the registry runs the builder.
void CardTemplates::Register(TemplateRegistry& registry) {
    registry.Register(kCardBase, &BuildCardBase);
    for (const GameEntry& entry : kGames) {
        const char* key = entry.titleKey;
        registry.Register(std::string(kGameContent) + entry.name,
                          [key](SceneObject& root) { BuildGameContent(root, key); });
    }
    registry.Register(kModeContent, &BuildModeContent);
    registry.Register(kModifierIcon, &BuildModifierIcon);
    registry.Register(kRuleRow, &BuildRuleRow);
    // The stake faces look up further templates while they are built, so their builders capture
    // the registry by reference.
    registry.Register(kStakeFront,
                      [&registry](SceneObject& root) { BuildStakeFront(registry, root); });
    registry.Register(kStakeBack,
                      [&registry](SceneObject& root) { BuildStakeBack(registry, root); });
    registry.Register(kCardList, [](SceneObject& root) { BuildList(root, ListKind::Plain); });
    registry.Register(kModeList, [](SceneObject& root) { BuildList(root, ListKind::Modes); });
    registry.Register(kStakeList, [](SceneObject& root) { BuildList(root, ListKind::Snapping); });

    registry.Register(ContentPath(kGameList),
                      [&registry](SceneObject& root) { BuildGameList(registry, root); });
    // The order of the entries becomes the order of the placeholders and of the spawners handed to
    // the list.
    registry.Register(ContentPath(kGameModes), [&registry](SceneObject& root) {
        BuildModes(registry, root,
                   {{"QuickGame", GameModeType::QUICK_GAME, "IDS_MODE_QUICK_GAME", nullptr},
                    {"Cup", GameModeType::TOURNAMENT, "IDS_MODE_CUP", nullptr},
                    {"Practice", GameModeType::PRACTISE, "IDS_MODE_PRACTICE", nullptr}});
    });
    // Snooker adds expert, six-red and tutorial cards to the three modes of the other games.
    registry.Register(ContentPath(kSnookerGameModes), [&registry](SceneObject& root) {
        BuildModes(registry, root,
                   {{"QuickGame", GameModeType::QUICK_GAME, "IDS_MODE_QUICK_GAME", nullptr},
                    {"Expert", GameModeType::EXPERT, "IDS_MODE_EXPERT", nullptr},
                    {"SixRed", GameModeType::SNOOKERSIX, "IDS_MODE_SNOOKER_SIX", "snooker_six"},
                    {"Cup", GameModeType::TOURNAMENT, "IDS_MODE_CUP", nullptr},
                    {"Practice", GameModeType::PRACTISE, "IDS_MODE_PRACTICE", nullptr},
                    {"Tutorial", GameModeType::TUTORIAL, "IDS_MODE_TUTORIAL", nullptr}});
    });
    // Stake ids as the games info splits them.
    std::vector<int> snooker = Range(0, 7);
    // The three snooker lists split the ids 0 to 16 without overlap: 0 to 7 and 13 here, 8 to 12
    // for expert, 14 to 16 for six-red. An id moved into one list has to leave the other.
    snooker.push_back(13);
    // The cup lists use the ids 0 to 9 again; the cup flag is what sets their cards apart from
    // normal stakes with the same numbers.
    const struct {
        const char* name;
        std::vector<int> ids;
        bool cup;
    } lists[] = {
        {kStakes, Range(0, 9), false},
        {kSnookerStakes, snooker, false},
        {kSnookerExpertStakes, Range(8, 12), false},
        {kSnookerSixStakes, Range(14, 16), false},
        {kCupStakes, Range(0, 9), true},
        {kSnookerCupStakes, Range(0, 9), true},
    };
    for (const auto& list : lists) {
        // Copied for the capture: the lists array is gone when Register returns, while the builder
        // may run later.
        const std::vector<int> ids = list.ids;
        const bool cup = list.cup;
        registry.Register(ContentPath(list.name), [&registry, ids, cup](SceneObject& root) {
            BuildStakes(registry, root, ids, cup);
        });
    }
}

}  // namespace baize::lobby
