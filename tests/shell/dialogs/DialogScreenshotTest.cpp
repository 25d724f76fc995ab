/*
 * Builds a dialog with a title, a question and two buttons over a plain backdrop and compares the
 * drawn result with a stored image. The shot object comes first because its engine supplies the
 * scene and the templates, and ButtonFactory, which is given no engine, works on the current one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "shell/ShellScreenshot.h"
#include "shell/dialogs/ButtonFactory.h"
#include "shell/dialogs/DialogTemplates.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ModalWindowConstructor.h"

namespace baize::shell {
namespace {

TEST(DialogScreenshotTest, AStandardDialogMatchesTheGoldenImage) {
    ShellScreenshot shot;
    engine::Engine& engine = shot.engine;

    // The scene below the dialog: a plain table-green backdrop.
    shot.AddBackdrop(engine::Color::FromRgba8(32, 110, 64));

    auto& builder =
        engine.GetScene().Instantiate(*engine.Templates().Find(DialogTemplates::kConstructor));
    // Empty actions will do, as nothing is clicked. The row order, cancel before ok, is part of
    // what the image fixes.
    auto* cancel = ButtonFactory::GetButtonWithText(ModalButtonOption::BLUE, "IDS_CANCEL", {});
    auto* ok = ButtonFactory::GetButtonWithText(ModalButtonOption::BLUE, "IDS_OK", {});
    builder.GetComponent<ModalWindowConstructor>()->CreateModalWindow(
        Window::MODAL, std::make_shared<TitleTextDialogWindowElement>("IDS_TITLE"),
        std::make_shared<ContentTextDialogWindowElement>("IDS_QUESTION"),
        std::make_shared<AnswerButtonsDialogWindowElement>(
            std::vector<engine::SceneObject*>{cancel, ok}));
    shot.RunFrames(20);  // past the fade and the layout tick

    shot.ExpectGolden("tests/shell/dialogs/golden/dialog.png");
}

}  // namespace
}  // namespace baize::shell
