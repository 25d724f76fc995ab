/*
 * Ties one canned message to its label and its tap. At start the text key is handed to the label
 * and a click handler is added to the button on the same object. A tap asks the shared chat model
 * for leave, sends and shows the message if granted, then closes the panel through that model
 * either way.
 */
#include "table/chat/SelectMessageButton.h"

#include "core/models/PlayerGamestateModel.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/WindowSignals.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "table/chat/ChatModel.h"
#include "table/match/TableService.h"

namespace baize::table {

void SelectMessageButton::Inject(inject::Injector& injector) {
    TableService = injector.Get<table::TableService>();
    ChatModel = injector.Get<table::ChatModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    DisplayChatMessage = injector.Get<core::DisplayChatMessage>();
    PlayButtonClickSoundSignal = injector.Get<core::PlayButtonClickSoundSignal>();
}

void SelectMessageButton::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(label);
}

void SelectMessageButton::OnStart() {
    if (auto* text = label.Get()) {
        text->SetIDS(MessageToSend);
    }
    if (auto* button = Object().GetComponent<engine::Button>()) {
        Connections() += button->AddOnClick([this] { OnClick(); });
    }
}

void SelectMessageButton::OnClick() {
    const double now = GetEngine().GetTime().UnscaledTimeSeconds();
    // TrySend records the attempt even when it refuses. With a limit of 3 and a pause of 10 s,
    // taps at 0, 1 and 2 s go out, one at 3 s is refused, and the next goes out only after 13 s.
    if (ChatModel->TrySend(now)) {
        const int me = PlayerGamestateModel->PlayerSocialModel().ID;
        TableService->SendChatMessage(me, MessageToSend);
        DisplayChatMessage->Dispatch(me, MessageToSend);
    }
    ChatModel->IsOpened.SetValue(false);
    PlayButtonClickSoundSignal->Dispatch();
}

}  // namespace baize::table
