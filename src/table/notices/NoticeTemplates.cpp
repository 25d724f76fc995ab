/*
 * Builds the object trees of the on-table notices and wires the panel that shows them. Each Build
 * function turns a bare root into one notice, using small helpers for the background box, the text
 * lines and the buttons; a button carries a SendAnswerComponent with a decision group and a
 * number. Register stores the builders under their names and AddNotificationPanel looks the same
 * names up for the controller, so Register has to run first on that registry. The make-answer
 * wrapper is built without a prompt, which MakeAnswertController::SetAnswer supplies.
 */
#include "table/notices/NoticeTemplates.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/components/UiBuild.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "table/models/GameLogicAnswers.h"
#include "table/notices/InGameNotificationController.h"
#include "table/notices/MakeAnswertController.h"
#include "table/notices/OnTableNotificationsController.h"
#include "table/notices/OnTableNotificationsView.h"
#include "table/notices/SendAnswerComponent.h"
#include "table/notices/TimedButton.h"
#include "table/notices/TwoFieldTextView.h"

namespace baize::table {

namespace {

namespace ui = shell::ui;

constexpr engine::Color kBox{0.05f, 0.12f, 0.09f, 0.92f};
constexpr engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kSubText{0.95f, 0.85f, 0.45f, 1.0f};
constexpr engine::Color kButtonFace{0.18f, 0.45f, 0.25f, 1.0f};
constexpr engine::Vector2 kBoxSize{880.0f, 150.0f};
// The taller box makes room for two text lines and a row of buttons; Question takes only its
// width.
constexpr engine::Vector2 kPromptSize{880.0f, 300.0f};

// Where a content sits on the panel (which spans the screen): the view places it 121 below
// this, a prompt then moves 541 up from there.
constexpr engine::Vector2 kContentAnchor{0.5f, 0.45f};

// The box a notice draws on, centred on the content's root.
engine::SceneObject& Box(engine::SceneObject& root, engine::Vector2 size) {
    root.AddRectLayout().sizeDelta = size;
    // Equal minimum and maximum anchors pin the root to one point of its parent, so the box keeps
    // the given size whatever the size of the panel.
    root.Layout().anchorMin = kContentAnchor;
    root.Layout().anchorMax = kContentAnchor;
    auto& box = ui::Stretched(root, "Box");
    ui::Panel(box, kBox);
    return box;
}

// Returns the text setter so that a two-line notice can keep it and change the line later. It
// relies on KeyLabel having put that component on the object, as the result is dereferenced
// unchecked.
shell::VocabularyTextSetter& Line(engine::SceneObject& parent, const char* name, const char* key,
                                  engine::Vector2 size, engine::Vector2 at, int fontSize,
                                  engine::Color color) {
    auto& object = ui::Child(parent, name, size, at);
    ui::KeyLabel(object, key, fontSize, color);
    return *object.GetComponent<shell::VocabularyTextSetter>();
}

// A button sending (group, answer), with a plain label.
engine::SceneObject& AnswerButton(engine::SceneObject& parent, const char* name, const char* key,
                                  GameLogicAnswers group, int answer, engine::Vector2 at,
                                  engine::Vector2 size = {260.0f, 90.0f}) {
    auto& object = ui::Child(parent, name, size, at);
    ui::Panel(object, kButtonFace);
    object.AddComponent<engine::Button>();
    auto& send = object.AddComponent<SendAnswerComponent>();
    // Group and number together are the decision: the same number means something else in another
    // group, such as 1 for red in SelectBall and 1 for yes in Pushout.
    send.gameLogicAnswers = group;
    send.answer = answer;
    auto& label = ui::Stretched(object, "Label");
    ui::KeyLabel(label, key, 30, kText);
    return object;
}

// A button whose label counts down when it is the prompt's default; off until then.
TimedButton& TimedAnswerButton(engine::SceneObject& parent, const char* name, const char* key,
                               int answer, engine::Vector2 at) {
    auto& object = ui::Child(parent, name, {205.0f, 90.0f}, at);
    // The prompt picks the background sprite by the buttons shown; the face draws under it.
    ui::Panel(object, kButtonFace);
    ui::Panel(ui::Stretched(object, "Face"), kButtonFace);
    object.AddComponent<engine::Button>();
    auto& send = object.AddComponent<SendAnswerComponent>();
    // All timed buttons share this group, so only the answer number tells them apart.
    send.gameLogicAnswers = GameLogicAnswers::SelectRestart;
    send.answer = answer;
    auto& label = ui::Stretched(object, "Label");
    // A plain label instead of a KeyLabel, because the text also has to show the count-down;
    // TimedButton receives both the text and its key.
    auto& text = ui::Label(label, 26, kText);
    auto& timed = object.AddComponent<TimedButton>();
    timed.text = engine::Ref<engine::Text>(text);
    timed.answer = engine::Ref<SendAnswerComponent>(send);
    timed.IDS = key;
    timed.fullTime = NoticeTemplates::kPromptSeconds;
    timed.SetEnabled(false);
    return timed;
}

// Builds the box and the question line only. Callers fetch the box again by the name "Box" to add
// their buttons, so that name must stay the same in Box and in each of them.
void Question(engine::SceneObject& root, const char* key) {
    auto& box = Box(root, {kPromptSize.x, 220.0f});
    Line(box, "Question", key, {840.0f, 80.0f}, {0.0f, 80.0f}, 34, kText);
}

}  // namespace

void NoticeTemplates::BuildSimple(engine::SceneObject& root) {
    auto& box = Box(root, kBoxSize);
    Line(box, "Text", "", {840.0f, 130.0f}, {0.0f, 0.0f}, 36, kText);
}

void NoticeTemplates::BuildTwoText(engine::SceneObject& root) {
    auto& box = Box(root, kBoxSize);
    // The view sits on the root, not on the box, so it is found on the notice object itself.
    auto& view = root.AddComponent<TwoFieldTextView>();
    view.MainText = engine::Ref<shell::VocabularyTextSetter>(
        Line(box, "MainText", "", {840.0f, 60.0f}, {0.0f, 30.0f}, 34, kText));
    view.SubText = engine::Ref<shell::VocabularyTextSetter>(
        Line(box, "SubText", "", {840.0f, 50.0f}, {0.0f, -35.0f}, 28, kSubText));
}

void NoticeTemplates::BuildDynamic(engine::SceneObject& root) {
    auto& box = Box(root, kPromptSize);
    auto& view = root.AddComponent<TwoFieldTextView>();
    view.MainText = engine::Ref<shell::VocabularyTextSetter>(
        Line(box, "MainText", "", {840.0f, 60.0f}, {0.0f, 95.0f}, 34, kText));
    view.SubText = engine::Ref<shell::VocabularyTextSetter>(
        Line(box, "SubText", "", {840.0f, 50.0f}, {0.0f, 35.0f}, 28, kSubText));
    // The four buttons are 205 wide and 214 apart, which leaves gaps of 9. The outer ones reach
    // 321 + 102.5 = 423.5 from the middle, just inside the row's half width of 430.
    auto& row = ui::Child(box, "Buttons", {860.0f, 100.0f}, {0.0f, -70.0f});
    auto& prompt = root.AddComponent<InGameNotificationController>();
    // The numbers 0 to 3 follow the order in which InGameNotificationController::Buttons lists the
    // buttons.
    prompt.ContinueButton = engine::Ref<TimedButton>(
        TimedAnswerButton(row, "Continue", "IDS_BS_CONTINUE", 0, {-321.0f, 0.0f}));
    prompt.PassButton =
        engine::Ref<TimedButton>(TimedAnswerButton(row, "Pass", "IDS_BS_PASS", 1, {-107.0f, 0.0f}));
    prompt.RepeatButton = engine::Ref<TimedButton>(
        TimedAnswerButton(row, "Repeat", "IDS_BS_REPEAT", 2, {107.0f, 0.0f}));
    prompt.NominateButton = engine::Ref<TimedButton>(
        TimedAnswerButton(row, "Nominate", "IDS_BS_NOMINATE", 3, {321.0f, 0.0f}));
}

void NoticeTemplates::BuildColourChoice(engine::SceneObject& root) {
    Question(root, "IDS_B8UK_CHOOSE_COLOR");
    auto& box = *root.FindChild("Box");
    // The numbers 1 and 3 equal BALL_TYPE_FULL and BALL_TYPE_HALF, the red and yellow groups of
    // EBallType; 2 is the black ball and is not offered. At 260 wide and 150 either side of the
    // middle, the buttons leave a gap of 40.
    AnswerButton(box, "Red", "IDS_B8UK_COLOR_RED", GameLogicAnswers::SelectBall, 1,
                 {-150.0f, -60.0f});
    AnswerButton(box, "Yellow", "IDS_B8UK_COLOR_YELLOW", GameLogicAnswers::SelectBall, 3,
                 {150.0f, -60.0f});
}

void NoticeTemplates::BuildPushout(engine::SceneObject& root) {
    Question(root, "IDS_B9_PUSHOUT_QUESTION");
    auto& box = *root.FindChild("Box");
    AnswerButton(box, "Yes", "IDS_YES", GameLogicAnswers::Pushout, 1, {-150.0f, -60.0f});
    AnswerButton(box, "No", "IDS_NO", GameLogicAnswers::Pushout, 0, {150.0f, -60.0f});
}

void NoticeTemplates::BuildAfterPushout(engine::SceneObject& root) {
    Question(root, "IDS_B9_AFTER_PUSHOUT_QUESTION");
    auto& box = *root.FindChild("Box");
    // Uses the same group and numbers as Continue (0) and Pass (1) of the timed prompt, but with
    // plain buttons that have no count-down.
    AnswerButton(box, "Play", "IDS_B9_PLAY", GameLogicAnswers::SelectRestart, 0, {-150.0f, -60.0f});
    AnswerButton(box, "Pass", "IDS_BS_PASS", GameLogicAnswers::SelectRestart, 1, {150.0f, -60.0f});
}

void NoticeTemplates::BuildMakeAnswer(engine::SceneObject& root) {
    // Lays out the root itself instead of calling Box, so that the background belongs to
    // SimpleText and turns away together with its label. A box on the root would stay visible
    // behind the prompt.
    root.AddRectLayout().sizeDelta = kBoxSize;
    root.Layout().anchorMin = kContentAnchor;
    root.Layout().anchorMax = kContentAnchor;
    auto& simple = ui::Child(root, "SimpleText", kBoxSize);
    ui::Panel(simple, kBox);
    auto& label = ui::Stretched(simple, "Label");
    ui::KeyLabel(label, "IDS_MAKE_DECISION", 36, kText);
    // Answer stays empty here; until SetAnswer fills it, Action only turns the text away.
    root.AddComponent<MakeAnswertController>().SimpleText =
        engine::Ref<engine::SceneObject>(simple);
}

// A notice needs its entry here as well as a matching lookup in AddNotificationPanel.
void NoticeTemplates::Register(engine::TemplateRegistry& templates) {
    templates.Register(kSimple, BuildSimple);
    templates.Register(kTwoText, BuildTwoText);
    templates.Register(kDynamic, BuildDynamic);
    templates.Register(kColourChoice, BuildColourChoice);
    templates.Register(kPushout, BuildPushout);
    templates.Register(kAfterPushout, BuildAfterPushout);
    templates.Register(kMakeAnswer, BuildMakeAnswer);
}

engine::SceneObject& NoticeTemplates::AddNotificationPanel(
    engine::SceneObject& canvas, const engine::TemplateRegistry& templates) {
    // The stretched root carries the view and the controller, while the view gets the Panel child
    // as its window area, so the panel can move without moving the root.
    auto& root = ui::Stretched(canvas, "Notifications");
    // The panel spans the screen, so its slides end off-screen on either side.
    auto& panel = ui::Child(root, "Panel", {kPanelWidth, kPanelHeight});
    auto& view = root.AddComponent<OnTableNotificationsView>();
    view.windowArea = engine::Ref<engine::SceneObject>(panel);
    auto& controller = root.AddComponent<OnTableNotificationsController>();
    controller.notificationView = engine::Ref<OnTableNotificationsView>(view);
    // The controller is given the templates found at this moment; it does not receive the registry
    // itself.
    controller.simpleNotificationTemplate = templates.Find(kSimple);
    controller.twoTextNotificationTemplate = templates.Find(kTwoText);
    controller.dynamicNotification = templates.Find(kDynamic);
    controller.blackBallColorNotification = templates.Find(kColourChoice);
    controller.pushoutTemplate = templates.Find(kPushout);
    controller.afterPushoutTemplate = templates.Find(kAfterPushout);
    controller.makeAnswertTemplate = templates.Find(kMakeAnswer);
    return root;
}

}  // namespace baize::table
