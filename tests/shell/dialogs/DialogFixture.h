/*
 * Gives dialog tests a shell with a ready dialog builder, short ways to make a title, a text or a
 * row of buttons, and access to the dialog on top. A test passes the parts to Open, runs frames
 * itself and reads the result through Panel, which asks the window stack on each call and so
 * changes when another dialog opens or closes.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "shell/ShellFixture.h"
#include "shell/dialogs/ButtonFactory.h"
#include "shell/dialogs/DialogTemplates.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ModalWindowConstructor.h"
#include "shell/dialogs/ModalWindowController.h"

namespace baize::shell {

// The shell's root bindings with the dialog builder made from its template.
class DialogFixture : public ShellFixture {
protected:
    DialogFixture() {
        auto& object =
            engine.GetScene().Instantiate(*engine.Templates().Find(DialogTemplates::kConstructor));
        constructor = object.GetComponent<ModalWindowConstructor>();
    }

    // Opens a MODAL dialog of the given parts.
    void Open(std::shared_ptr<DialogWindowElement> header,
              std::shared_ptr<DialogWindowElement> content = nullptr,
              std::shared_ptr<DialogWindowElement> footer = nullptr) {
        // Parts left null still take a child of the panel, so header, content and footer stay at
        // 0, 1 and 2.
        constructor->CreateModalWindow(Window::MODAL, header, content, footer);
    }
    static std::shared_ptr<DialogWindowElement> Title(std::string key) {
        return std::make_shared<TitleTextDialogWindowElement>(std::move(key));
    }
    static std::shared_ptr<DialogWindowElement> Content(std::string key) {
        return std::make_shared<ContentTextDialogWindowElement>(std::move(key));
    }
    static std::shared_ptr<DialogWindowElement> Buttons(std::vector<engine::SceneObject*> row) {
        return std::make_shared<AnswerButtonsDialogWindowElement>(std::move(row));
    }

    ModalWindowController* TopDialog() {
        return Stack().TopWindowGetComponent<ModalWindowController>();
    }
    // Call this while a dialog is on top of the stack.
    engine::SceneObject& Panel() { return *TopDialog()->panel; }

    ModalWindowConstructor* constructor = nullptr;
};

}  // namespace baize::shell
