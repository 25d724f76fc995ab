/*
 * Renders the bonus window as a warm-up award over a plain backdrop and compares the picture with
 * a stored golden image. Texts and templates are registered first, the window is filled in before
 * it is shown, and the frames run last.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/spawn/SceneObjectHelper.h"
#include "core/signals/WindowSignals.h"
#include "lobby/bonus/BonusTemplates.h"
#include "lobby/bonus/BonusWindowController.h"
#include "shell/ShellFixture.h"
#include "shell/ShellScreenshot.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::lobby {
namespace {

TEST(BonusWindowScreenshotTest, TheWarmupAwardMatchesTheGoldenImage) {
    shell::ShellScreenshot shot;
    engine::Engine& engine = shot.engine;
    shell::ShellRoot& root = shot.root;
    shot.SetTexts(
        "IDS_WARMUP_BONUS_TITLE=Warm-up bonus\n"
        "IDS_KEEP_ON_PLAYING=Keep on playing!\nIDS_COLLECT=Collect\n");
    BonusTemplates::Register(engine.Templates());

    shot.AddBackdrop(engine::Color::FromRgba8(32, 110, 64));

    // Instantiated through the root context's injector, the same context whose signal shows the
    // window below.
    auto& object = common::SceneObjectHelper::InstantiateWithSubTemplates(
        *engine.Templates().Find(BonusTemplates::kBonusWindow), root.context.GetInjector());
    auto* window = object.GetComponent<BonusWindowController>();
    window->SetAwardValue("2,500");
    window->SetTitleIds("IDS_WARMUP_BONUS_TITLE");
    window->SetDescriptionIds("IDS_KEEP_ON_PLAYING");
    window->SetUseGoldCurrency(false);
    root.Get<core::ShowWindowSignal>()->Dispatch(
        std::make_shared<shell::WindowContentVO>(object, true, shell::Window::OTHER, true));
    // The golden image belongs to this frame count; a change in the number of frames may capture a
    // different moment.
    shot.RunFrames(20);

    shot.ExpectGolden("tests/lobby/screen/golden/bonus_window.png");
}

}  // namespace
}  // namespace baize::lobby
