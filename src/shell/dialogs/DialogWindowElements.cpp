/*
 * Creates the parts of a dialog: the shared Create copies the template named by the subclass and
 * passes the copy to the virtual Setup, where the element fills itself in. Text elements hand over
 * their key, the button element moves finished buttons into its row, and the indicator has its
 * copy injected. When the template is missing, Setup is not run and the caller gets null.
 */
#include "shell/dialogs/DialogWindowElements.h"

#include "common/spawn/SceneObjectHelper.h"
#include "inject/Injector.h"
#include "shell/dialogs/AnswerPanelController.h"
#include "shell/dialogs/DialogResources.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/windows/LateInjection.h"

namespace baize::shell {

namespace {

void SetFirstText(engine::SceneObject& object, const std::string& key) {
    if (auto* setter = object.GetComponentInChildren<VocabularyTextSetter>(true)) {
        // Shown at once, so the panel measures the text when it starts.
        LateInjection::Ensure(*setter, setter->Vocabulary != nullptr);
        setter->SetIDS(key);
    }
}

}  // namespace

engine::SceneObject* BaseDialogWindowElement::Create() {
    engine::SceneObject* object = DialogResources::Instantiate(TEMPLATE());
    if (object != nullptr) {
        Setup(*object);
    }
    return object;
}

void TitleTextDialogWindowElement::Setup(engine::SceneObject& object) {
    SetFirstText(object, dialogText);
}

void ContentTextDialogWindowElement::Setup(engine::SceneObject& object) {
    SetFirstText(object, dialogText);
}

AnswerButtonsDialogWindowElement::AnswerButtonsDialogWindowElement(
    std::vector<engine::SceneObject*> list) {
    for (engine::SceneObject* button : list) {
        // Kept as Refs so that Setup can test each button again at the time it is used; null
        // entries stay in the list until then.
        buttons.emplace_back(button);
    }
}

void AnswerButtonsDialogWindowElement::Setup(engine::SceneObject& object) {
    std::vector<engine::SceneObject*> alive;
    for (const auto& button : buttons) {
        if (button) {
            alive.push_back(button.Get());
        }
    }
    if (auto* panel = object.GetComponentInChildren<AnswerPanelController>(true)) {
        panel->CreateButtons(alive);
    } else {
        // Still part of the dialog, so they go with it.
        for (engine::SceneObject* button : alive) {
            button->SetParent(&object, false);
        }
    }
}

void IndicatorWindowElement::Setup(engine::SceneObject& object) {
    // Without an injector the copy is still returned, just not injected here.
    if (injector) {
        common::SceneObjectHelper::InjectAndSpawnSubTemplates(object, *injector);
    }
}

}  // namespace baize::shell
