#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/world/Camera.h"
#include "shell/ShellFixture.h"
#include "shell/dialogs/ButtonFactory.h"
#include "shell/dialogs/DialogTemplates.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ModalWindowConstructor.h"
#include "support/GoldenImage.h"

namespace baize::shell {
namespace {

TEST(DialogScreenshotTest, AStandardDialogMatchesTheGoldenImage) {
    engine::ApplicationOptions options;
    options.display = engine::ApplicationOptions::Display::Offscreen;
    options.width = 960;
    options.height = 540;
    options.artDir = "";
    options.http = false;
    engine::Application app(options);
    engine::Engine& engine = app.GetEngine();
    ShellRoot root(engine);

    // The scene below the dialog: a plain table-green backdrop.
    auto& backdrop = engine.GetScene().CreateObject("Backdrop").AddComponent<engine::Camera>();
    backdrop.SetBackgroundColor(engine::Color::FromRgba8(32, 110, 64));

    auto& builder =
        engine.GetScene().Instantiate(*engine.Templates().Find(DialogTemplates::kConstructor));
    auto* cancel = ButtonFactory::GetButtonWithText(ModalButtonOption::BLUE, "IDS_CANCEL", {});
    auto* ok = ButtonFactory::GetButtonWithText(ModalButtonOption::BLUE, "IDS_OK", {});
    builder.GetComponent<ModalWindowConstructor>()->CreateModalWindow(
        Window::MODAL, std::make_shared<TitleTextDialogWindowElement>("IDS_TITLE"),
        std::make_shared<ContentTextDialogWindowElement>("IDS_QUESTION"),
        std::make_shared<AnswerButtonsDialogWindowElement>(
            std::vector<engine::SceneObject*>{cancel, ok}));
    for (int frame = 0; frame < 20; ++frame) {  // past the fade and the layout tick
        app.RunFrame(1.0 / 60.0);
    }

    const auto golden =
        testing::CompareWithGolden(*app.Offscreen(), "tests/shell/dialogs/golden/dialog.png");
    if (golden.updated) {
        GTEST_SKIP() << "golden image written";
    }
    ASSERT_TRUE(golden.error.empty()) << golden.error;
    EXPECT_LE(golden.badPixels, 24) << "pixels off the golden image";
}

}  // namespace
}  // namespace baize::shell
