/*
 * Rule signals come in here and leave as text notices or decision prompts on the view. Each
 * handler picks a text key or a template, Instantiate creates and injects the content, and the
 * view slides it in, for a fixed time for notices or with no time limit for prompts. An answer, a
 * timeout or the end of the game hides the panel. What was last handled is remembered between
 * signals, so repeats and notices that would push a fresh prompt away are dropped. Inject must run
 * before OnStart, which subscribes to the injected signals.
 */
#include "table/notices/OnTableNotificationsController.h"

#include <algorithm>

#include "core/models/PlayerGamestateModel.h"
#include "core/signals/ServerReplySignals.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "inject/Injector.h"
#include "shell/localization/IVocabularyService.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "table/models/EBallType.h"
#include "table/models/FirstNotificationModel.h"
#include "table/models/TableModel.h"
#include "table/notices/InGameNotificationController.h"
#include "table/notices/MakeAnswertController.h"
#include "table/notices/OnTableNotificationsView.h"
#include "table/notices/TimedButton.h"
#include "table/notices/TwoFieldTextView.h"
#include "table/signals/NotificationTypesHelper.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

// Copies the templates and the view reference only. Services, listeners and the memory of past
// notices start at their defaults, so a clone must be injected and started on its own and begins
// with no notice handled.
OnTableNotificationsController::OnTableNotificationsController(
    const OnTableNotificationsController& other)
    : Cloneable(other),
      simpleNotificationTemplate(other.simpleNotificationTemplate),
      twoTextNotificationTemplate(other.twoTextNotificationTemplate),
      dynamicNotification(other.dynamicNotification),
      blackBallColorNotification(other.blackBallColorNotification),
      pushoutTemplate(other.pushoutTemplate),
      afterPushoutTemplate(other.afterPushoutTemplate),
      makeAnswertTemplate(other.makeAnswertTemplate),
      notificationView(other.notificationView) {}

void OnTableNotificationsController::Inject(inject::Injector& injector) {
    NotificationModel = injector.Get<FirstNotificationModel>();
    TableModel = injector.Get<table::TableModel>();
    AnsweredSignal = injector.Get<table::AnsweredSignal>();
    TimeoutSignal = injector.Get<table::TimeoutSignal>();
    Vocabulary = injector.Get<shell::IVocabularyService>();
    // The injector is kept because every notice made later needs its own components injected. It
    // must already be owned by a shared_ptr for shared_from_this to work.
    Injector = injector.shared_from_this();
    NotificationSignal = injector.Get<table::NotificationSignal>();
    BlackBallPickColor = injector.Get<BlackBallPickColorSignal>();
    PushoutSignal = injector.Get<table::PushoutSignal>();
    AfterPushoutSignal = injector.Get<table::AfterPushoutSignal>();
    SnookerFaulSignal = injector.Get<table::SnookerFaulSignal>();
    OnGameEndedSignal = injector.Get<core::OnGameEndedSignal>();
    Tweens = injector.Get<engine::TweenManager>();
}

void OnTableNotificationsController::RemapReferences(const engine::ReferenceMap& map) {
    // The copied reference still names the source's view until it is remapped.
    map.Remap(notificationView);
}

void OnTableNotificationsController::OnStart() {
    // A second start without a stop in between would subscribe twice and handle every signal two
    // times.
    if (listening_) {
        return;
    }
    listening_ = true;
    auto& l = *listeners_;
    l += NotificationSignal->AddListener([this](NotificationTypes code, int side, bool white) {
        OnNotification(code, side, white);
    });
    l += BlackBallPickColor->AddListener([this] { OnBlackBallPickColor(); });
    l += PushoutSignal->AddListener([this] { OnPushout(); });
    l += AfterPushoutSignal->AddListener([this] { OnAfterPushoutSignal(); });
    l += SnookerFaulSignal->AddListener(
        [this](std::shared_ptr<const SnookerFaulSignalData> data, int side) {
            if (data) {
                OnSnookerFaulSignal(*data, side);
            }
        });
    l += AnsweredSignal->AddListener([this](GameLogicAnswers, int) { HidePanel(); });
    l += TimeoutSignal->AddListener([this] { HidePanel(); });
    l += OnGameEndedSignal->AddListener([this](const std::string&) { HidePanel(); });
    // The table's first notice came before this controller existed.
    Tweens
        ->DelayedCall(kReplayDelay,
                      [this] {
                          // The replay takes the same path as a live signal, so it is dropped when
                          // its code was already the last one handled. Its owner is this object,
                          // which lets StopListening cancel it while it is still pending.
                          if (NotificationModel) {
                              OnNotification(NotificationModel->Notification,
                                             NotificationModel->Side,
                                             NotificationModel->WhiteInHand);
                          }
                      })
        .SetOwner(Watch());
}

void OnTableNotificationsController::StopListening() {
    // The listeners and the delayed replay capture this, so both must go before the object is
    // pooled or ended. Clearing the flag lets a later OnStart subscribe again, and a second call
    // finds nothing left to do.
    listeners_->Clear();
    listening_ = false;
    if (Tweens) {
        Tweens->KillByOwner(Watch());
    }
}

void OnTableNotificationsController::OnReturnToPool() {
    StopListening();
}

void OnTableNotificationsController::OnEnd() {
    StopListening();
}

int OnTableNotificationsController::MyId() const {
    if (!TableModel || !TableModel->PlayerGamestateModel) {
        // -1 stands for a local player whose id can't be read yet.
        return -1;
    }
    const auto& social = TableModel->PlayerGamestateModel->PlayerGamestate().PlayerSocialModel();
    return social ? social->ID : -1;
}

std::string OnTableNotificationsController::SidedKey(const std::string& name, int side) const {
    // With side -1 player ids are compared, otherwise table sides. For example, GAMEPLAY_MOVE with
    // side 1 and a local PlayerSide of 0 gives IDS_GAMEPLAY_MOVE_OS.
    const bool mine =
        side == -1 ? TableModel->PlayerTurnID.Value() == MyId() : side == TableModel->PlayerSide;
    return "IDS_" + name + (mine ? "_YS" : "_OS");
}

std::string OnTableNotificationsController::TextKey(int code, int side) const {
    const std::string name = NotificationTypesHelper::MessageIDS(code);
    if (std::find(std::begin(SwitchSideIDS), std::end(SwitchSideIDS), code) !=
        std::end(SwitchSideIDS)) {
        // The flip comes before the key is built. Code 6 with side 0, seen by the player on side
        // 0, is looked up as side 1 and so gets the "_OS" text.
        side = side == 0 ? 1 : 0;
    }
    const std::string sided = SidedKey(name, side);
    // Without a vocabulary the sided text can't be confirmed, so the plain key is used.
    if (Vocabulary && Vocabulary->HasIDS(sided)) {
        return sided;
    }
    return "IDS_" + name;
}

void OnTableNotificationsController::OnNotification(NotificationTypes type, int side,
                                                    bool whiteInHand) {
    const int code = static_cast<int>(type);
    const int turn = TableModel->PlayerTurnID.Value();
    // The block swallows exactly one notice, whatever its code, and leaves the remembered code and
    // player as they were. It is set after a two-text notice and after a snooker prompt, so that
    // the notice right behind them does not replace them on the panel.
    if (blockNotification) {
        blockNotification = false;
        return;
    }
    // A repeat of the code last handled is never shown, whatever the move or the player.
    if (lastEventID && *lastEventID == code) {
        return;
    }
    yourTurnMessageShown = TableModel->IsMyTurn();
    const std::string text = TextKey(code, side);
    // A move notice appears only when the player to move differs from the one last recorded. With
    // 12 recorded, a turn of 12 shows nothing and a turn of 15 shows the move text.
    auto moveNotice = [&] {
        if (lastEventPlayerID != turn) {
            ShowSimple(SidedKey("GAMEPLAY_MOVE", side));
            yourTurnMessageShown = true;
        }
    };
    switch (type) {
    case NotificationTypes::B_EVENT_START:
        // Only the first start event shows the break text. The flag is not reset here, so later
        // starts count as plain changes of turn.
        if (!breakMessageShown) {
            ShowSimple(text);
            breakMessageShown = true;
        } else {
            moveNotice();
        }
        break;
    case NotificationTypes::B_EVENT_NONE:
        moveNotice();
        break;
    case NotificationTypes::B8_EVENT_TABLE_CLOSE:
        // The text follows the local PlayerBalls and not the side argument. With neither group
        // assigned nothing is shown, yet the event is still recorded below.
        if (TableModel->PlayerBalls() == EBallType::BALL_TYPE_FULL) {
            ShowSimple("IDS_B8_EVENT_TABLE_CLOSE_SOLIDS");
        } else if (TableModel->PlayerBalls() == EBallType::BALL_TYPE_HALF) {
            ShowSimple("IDS_B8_EVENT_TABLE_CLOSE_STRIPES");
        }
        break;
    case NotificationTypes::B8UK_EVENT_TABLE_CLOSE:
        if (TableModel->PlayerBalls() == EBallType::BALL_TYPE_FULL) {
            ShowSimple("IDS_B8UK_EVENT_TABLE_CLOSE_RED");
        } else if (TableModel->PlayerBalls() == EBallType::BALL_TYPE_HALF) {
            ShowSimple("IDS_B8UK_EVENT_TABLE_CLOSE_YELLOW");
        }
        break;
    default:
        if (whiteInHand) {
            // The first text is told from the event's side, the second from the player to move,
            // because of the -1. When it is the local player's turn the second key ends in "_YS".
            ShowTwoTexts(text, SidedKey("B8_EVENT_WHITE_IN_HAND", -1));
            blockNotification = true;
        } else {
            ShowSimple(text);
        }
        break;
    }
    lastGameMoveID = TableModel->GameMoveId;
    // Recorded even when the switch showed nothing, since the repeat check and the move notice
    // compare with the last event handled, not the last one seen on screen.
    lastEventID = code;
    lastEventPlayerID = turn;
}

engine::SceneObject* OnTableNotificationsController::Instantiate(
    const engine::ObjectTemplate* objectTemplate) {
    if (!objectTemplate) {
        engine::Log::Warning("Table notices: a notice template is missing");
        return nullptr;
    }
    auto& instance = GetScene().Instantiate(*objectTemplate, &Object());
    // The content stays inactive while it is injected and filled with text; the view activates it
    // when it slides in.
    instance.SetActive(false);
    if (Injector) {
        std::vector<engine::Component*> components =
            instance.GetComponentsInChildren<engine::Component>(true);
        for (engine::Component* component : components) {
            common::InjectComponent(*component, *Injector);
        }
    }
    return &instance;
}

void OnTableNotificationsController::ShowSimple(const std::string& key) {
    auto* view = notificationView.Get();
    auto* content = Instantiate(simpleNotificationTemplate);
    if (!view || !content) {
        return;
    }
    if (auto* text = content->GetComponentInChildren<shell::VocabularyTextSetter>(true)) {
        text->SetIDS(key);
    }
    // The text is set before Show, because the view may activate the content at once. The view
    // takes it away after kNoticeSeconds.
    view->Show(*content, kNoticeSeconds);
}

void OnTableNotificationsController::ShowTwoTexts(const std::string& main, const std::string& sub) {
    auto* view = notificationView.Get();
    auto* content = Instantiate(twoTextNotificationTemplate);
    if (!view || !content) {
        return;
    }
    if (auto* texts = content->GetComponentInChildren<TwoFieldTextView>(true)) {
        if (auto* m = texts->MainText.Get()) {
            m->SetIDS(main);
        }
        if (auto* s = texts->SubText.Get()) {
            s->SetIDS(sub);
        }
    }
    view->Show(*content, kNoticeSeconds);
}

// Takes over the prompt: it is either destroyed here, when it can't be shown, or handed to the
// wrapper, which is what the view actually shows.
void OnTableNotificationsController::PrepareMakeAnswer(engine::SceneObject& answer) {
    auto* view = notificationView.Get();
    auto* wrapper = Instantiate(makeAnswertTemplate);
    if (!view || !wrapper) {
        GetScene().Destroy(answer);
        return;
    }
    if (auto* flip = wrapper->GetComponentInChildren<MakeAnswertController>(true)) {
        flip->SetAnswer(answer);
    }
    answer.SetActive(false);
    // Shown without a time, so the wrapper stays until HidePanel runs or other content replaces
    // it.
    view->Show(*wrapper);
}

void OnTableNotificationsController::OnPushout() {
    // Only the player who has to decide sees the prompt; for the opponent nothing is shown or
    // recorded.
    if (TableModel->PlayerTurnID.Value() != MyId()) {
        return;
    }
    if (auto* prompt = Instantiate(pushoutTemplate)) {
        PrepareMakeAnswer(*prompt);
    }
    lastGameMoveID = TableModel->GameMoveId;
    // Recording the mover keeps a B_EVENT_NONE that follows for the same player from replacing the
    // prompt with a move notice.
    lastEventPlayerID = TableModel->PlayerTurnID.Value();
}

void OnTableNotificationsController::OnAfterPushoutSignal() {
    if (TableModel->PlayerTurnID.Value() != MyId()) {
        return;
    }
    if (auto* prompt = Instantiate(afterPushoutTemplate)) {
        PrepareMakeAnswer(*prompt);
    }
    lastGameMoveID = TableModel->GameMoveId;
    lastEventPlayerID = TableModel->PlayerTurnID.Value();
}

// Unlike the pushout prompts, this one has no turn check and goes to the view directly, without
// the MakeAnswer wrapper.
void OnTableNotificationsController::OnBlackBallPickColor() {
    auto* view = notificationView.Get();
    auto* content = Instantiate(blackBallColorNotification);
    if (view && content) {
        view->Show(*content);
    }
}

void OnTableNotificationsController::OnSnookerFaulSignal(const SnookerFaulSignalData& data,
                                                         int side) {
    // A free ball outranks the event's own text.
    const std::string main = data.FreeBall ? "IDS_BS_FREE_BALL" : TextKey(data.EventID, side);
    auto* content = Instantiate(dynamicNotification);
    if (!content) {
        return;
    }
    if (auto* texts = content->GetComponentInChildren<TwoFieldTextView>(true)) {
        if (auto* m = texts->MainText.Get()) {
            m->SetIDS(main);
        }
        if (auto* s = texts->SubText.Get()) {
            s->SetIDS("IDS_BS_ACTION_CHOOSE");
        }
    }
    if (auto* prompt = content->GetComponentInChildren<InGameNotificationController>(true)) {
        // Every button starts disabled, hidden or not, so that at most one of them is enabled
        // below.
        auto show = [](TimedButton* button, bool visible) {
            if (button) {
                button->Object().SetActive(visible);
                button->SetEnabled(false);
            }
        };
        show(prompt->NominateButton.Get(), data.FreeBall);
        show(prompt->ContinueButton.Get(), true);
        show(prompt->PassButton.Get(), true);
        show(prompt->RepeatButton.Get(), !data.RepeatShotLocked);
        // The enabled button must be a visible one: Repeat is hidden when the repeat shot is
        // locked, so Continue takes its place.
        TimedButton* timed =
            data.RepeatShotLocked ? prompt->ContinueButton.Get() : prompt->RepeatButton.Get();
        if (timed) {
            timed->SetEnabled(true);
        }
        // Labels are refreshed only after the enabled button has been chosen.
        for (TimedButton* button : prompt->Buttons()) {
            if (button) {
                button->UpdateLabel();
            }
        }
        // Must follow the SetActive calls above, since the backgrounds depend on which buttons are
        // visible.
        ChangeBackgroundInButton(*prompt);
    }
    blockNotification = true;
    PrepareMakeAnswer(*content);
}

void OnTableNotificationsController::ChangeBackgroundInButton(
    const InGameNotificationController& prompt) {
    std::vector<engine::Image*> images;
    for (TimedButton* button : prompt.Buttons()) {
        // The prompt's root is still inactive at this point, so each button's own flag is tested.
        if (button && button->Object().ActiveSelf()) {
            if (auto* image = button->Object().GetComponent<engine::Image>()) {
                images.push_back(image);
            }
        }
    }
    // A lone button is both first and last; the loop below would give it the first button's
    // sprite.
    if (images.size() == 1) {
        images.front()->SetSprite("gradient_box");
        return;
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Four visible buttons get gradient_0, gradient_box, gradient_box and gradient_1; two get
        // gradient_0 and gradient_1.
        images[i]->SetSprite(i == 0                   ? "gradient_0"
                             : i + 1 == images.size() ? "gradient_1"
                                                      : "gradient_box");
    }
}

void OnTableNotificationsController::HidePanel() {
    if (auto* view = notificationView.Get()) {
        // Passing false slides the content out to the right.
        view->Hide(false);
    }
}

}  // namespace baize::table
