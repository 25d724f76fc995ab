/*
 * Ties the chat button to the shared models: the ChatEnabled setting decides whether it is
 * visible, and a click flips ChatModel's IsOpened and dispatches the click sound signal.
 */
#include "table/chat/ChatButton.h"

#include "core/signals/WindowSignals.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "shell/settings/SettingsModel.h"
#include "table/chat/ChatModel.h"

namespace baize::table {

void ChatButton::Inject(inject::Injector& injector) {
    SettingsModel = injector.Get<shell::SettingsModel>();
    ChatModel = injector.Get<table::ChatModel>();
    PlayButtonClickSoundSignal = injector.Get<core::PlayButtonClickSoundSignal>();
}

void ChatButton::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(button);
}

void ChatButton::OnStart() {
    Connections() += SettingsModel->ChatEnabled.ValueChanged.Subscribe([this] { Apply(); });
    if (auto* b = button.Get()) {
        // An object without a Button component still follows the setting but takes no clicks.
        if (auto* click = b->GetComponent<engine::Button>()) {
            Connections() += click->AddOnClick([this] { OpenChat(); });
        }
    }
    // The subscription reports later changes; this call applies the value the setting has at
    // start.
    Apply();
}

void ChatButton::Apply() {
    if (auto* b = button.Get()) {
        // Only the button's visibility changes here; IsOpened keeps its value.
        b->SetActive(SettingsModel->ChatEnabled.Value());
    }
}

void ChatButton::OpenChat() {
    ChatModel->IsOpened.SetValue(!ChatModel->IsOpened.Value());
    PlayButtonClickSoundSignal->Dispatch();
}

}  // namespace baize::table
