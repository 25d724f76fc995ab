#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "table/signals/NotificationTypes.h"

namespace baize::core {
class OnGameEndedSignal;
}
namespace baize::engine {
class ObjectTemplate;
class SceneObject;
class TweenManager;
}  // namespace baize::engine
namespace baize::shell {
class IVocabularyService;
}

namespace baize::table {

class AfterPushoutSignal;
class AnsweredSignal;
class BlackBallPickColorSignal;
class FirstNotificationModel;
class InGameNotificationController;
class NotificationSignal;
class OnTableNotificationsView;
class PushoutSignal;
class SnookerFaulSignal;
class TableModel;
class TimeoutSignal;
struct SnookerFaulSignalData;

// Turns the verdict's rule events into notices and decision prompts on the panel, told from
// the local player's side.
class OnTableNotificationsController
    : public engine::Cloneable<OnTableNotificationsController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    static constexpr float kNoticeSeconds = 3.0f;
    static constexpr float kReplayDelay = 1.5f;
    // Events whose texts are told from the other side (a white in a pocket and similar).
    static constexpr int SwitchSideIDS[] = {82, 81, 6, 9, 11, 53, 49, 32, 30};

    OnTableNotificationsController() = default;
    OnTableNotificationsController(const OnTableNotificationsController& other);

    std::shared_ptr<FirstNotificationModel> NotificationModel;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::AnsweredSignal> AnsweredSignal;
    std::shared_ptr<table::TimeoutSignal> TimeoutSignal;
    std::shared_ptr<shell::IVocabularyService> Vocabulary;
    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<table::NotificationSignal> NotificationSignal;
    std::shared_ptr<BlackBallPickColorSignal> BlackBallPickColor;
    std::shared_ptr<table::PushoutSignal> PushoutSignal;
    std::shared_ptr<table::AfterPushoutSignal> AfterPushoutSignal;
    std::shared_ptr<table::SnookerFaulSignal> SnookerFaulSignal;
    std::shared_ptr<core::OnGameEndedSignal> OnGameEndedSignal;
    std::shared_ptr<engine::TweenManager> Tweens;

    const engine::ObjectTemplate* simpleNotificationTemplate = nullptr;
    const engine::ObjectTemplate* twoTextNotificationTemplate = nullptr;
    const engine::ObjectTemplate* dynamicNotification = nullptr;
    const engine::ObjectTemplate* blackBallColorNotification = nullptr;
    const engine::ObjectTemplate* pushoutTemplate = nullptr;
    const engine::ObjectTemplate* afterPushoutTemplate = nullptr;
    const engine::ObjectTemplate* makeAnswertTemplate = nullptr;
    engine::Ref<OnTableNotificationsView> notificationView;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override {}
    void OnReturnToPool() override;

    // The sided key of a name: "_YS" when the side is the local player's ("-1": the player to
    // move), else "_OS".
    std::string SidedKey(const std::string& name, int side) const;
    // The text key of an event for a side: the sided key when the texts have it, else the plain
    // one ("IDS_" + name).
    std::string TextKey(int code, int side) const;

    void OnNotification(NotificationTypes code, int side, bool whiteInHand);
    void OnBlackBallPickColor();
    void OnPushout();
    void OnAfterPushoutSignal();
    void OnSnookerFaulSignal(const SnookerFaulSignalData& data, int side);
    // The button backgrounds of the visible buttons, in their order.
    static void ChangeBackgroundInButton(const InGameNotificationController& prompt);

    bool BlockNotification() const { return blockNotification; }

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    int MyId() const;
    engine::SceneObject* Instantiate(const engine::ObjectTemplate* objectTemplate);
    void ShowSimple(const std::string& key);
    void ShowTwoTexts(const std::string& main, const std::string& sub);
    void PrepareMakeAnswer(engine::SceneObject& answer);
    void HidePanel();
    void StopListening();

    std::optional<int> lastEventID;
    int lastGameMoveID = 0;
    int lastEventPlayerID = 0;
    bool breakMessageShown = false;
    bool yourTurnMessageShown = false;
    bool blockNotification = false;
    bool listening_ = false;
    engine::NotCloned<engine::ConnectionSet> listeners_;
};

}  // namespace baize::table
