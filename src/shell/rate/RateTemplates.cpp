/*
 * Builds the rate window and its star in code and registers both as templates. The window contains
 * no stars of its own: each holder in the row gets a spawner pointing at the star template and an
 * initializer carrying the rating. RateYourAppControl, on the window's root, later finds the
 * spawned stars and orders them by that rating.
 */
#include "shell/rate/RateTemplates.h"

#include <string>

#include "common/spawn/TemplateSpawner.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "shell/components/UiBuild.h"
#include "shell/rate/OpenRateAppWindowCommand.h"
#include "shell/rate/RateAppStar.h"
#include "shell/rate/RateAppStarInitializer.h"
#include "shell/rate/RateYourAppControl.h"
#include "shell/windows/CloseButton.h"
#include "shell/windows/SimpleWindowController.h"

namespace baize::shell {

namespace {

using engine::Color;
using engine::SceneObject;

const Color kFrame = Color::FromRgba8(28, 38, 54);
const Color kText = Color::FromRgba8(232, 238, 246);
const Color kStarColor = Color::FromRgba8(250, 196, 60);
const Color kCloseColor = Color::FromRgba8(60, 78, 104);
constexpr float kStarSize = 150.0f;
// Measured from centre to centre: 190 leaves 40 between pictures 150 wide and 10 between touch
// areas 180 wide.
constexpr float kStarSpacing = 190.0f;

// A star: the touch area and the star's picture, which grows while touched.
void BuildStar(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {kStarSize + 30.0f, kStarSize + 30.0f};
    // Fully transparent, this image only gives the pointer an area to hit, larger than the
    // picture.
    root.AddComponent<engine::Image>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    SceneObject& picture = ui::Child(root, "Star", {kStarSize, kStarSize});
    auto& image = picture.AddComponent<engine::Image>();
    image.SetSprite(engine::ProceduralSprites::kCircle);
    image.SetColor(kStarColor);
    // The picture grows to 1.3 while touched; kept out of raycasts, its changing size does not
    // alter what the pointer hits.
    image.SetRaycastTarget(false);
    // The reference names the picture, so scaling and fading leave the touch area on the root as
    // it is.
    root.AddComponent<RateAppStar>().star = engine::Ref<engine::Image>(image);
}

void BuildWindow(engine::TemplateRegistry& registry, SceneObject& root) {
    engine::Camera& camera = ui::CameraCanvas(root);
    SceneObject& dim = ui::Stretched(root, "Background");
    dim.AddComponent<engine::Image>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.7f});

    SceneObject& frame = ui::Child(root, "Frame", {1200.0f, 640.0f});
    ui::Panel(frame, kFrame);
    SceneObject& title = ui::Child(frame, "Title", {1000.0f, 100.0f}, {0.0f, 210.0f});
    ui::KeyLabel(title, "IDS_RATE_TITLE", 56, kText);
    SceneObject& question = ui::Child(frame, "Question", {1000.0f, 80.0f}, {0.0f, 110.0f});
    ui::KeyLabel(question, "IDS_RATE_QUESTION", 38, kText, ui::kPlainFont);

    ui::CloseButton(frame, {540.0f, 260.0f}, kCloseColor, kText);

    // The row is 190 * 5 = 950 wide; the outer holders reach 380 + 75 = 455 from its centre,
    // inside the half width of 475.
    SceneObject& row =
        ui::Child(frame, "Stars", {kStarSpacing * RateTemplates::kStars, 200.0f}, {0.0f, -110.0f});
    // Looked up when the window is built, so the star's template must be registered by then.
    const engine::ObjectTemplate* star = registry.Find(RateTemplates::kStar);
    for (int rating = 1; rating <= RateTemplates::kStars; ++rating) {
        const std::string name = "Star" + std::to_string(rating);
        // Centres the row on 0: with five stars the middle rating is 3, so ratings 1 to 5 land at
        // -380, -190, 0, 190 and 380.
        const float x =
            (static_cast<float>(rating) - (RateTemplates::kStars + 1) / 2.0f) * kStarSpacing;
        SceneObject& holder = ui::Child(row, name.c_str(), {kStarSize, kStarSize}, {x, 0.0f});
        holder.AddComponent<common::TemplateSpawner>().SetTemplateToInstantiate(star);
        // The rating waits on the holder because the star does not exist yet; Initialize copies it
        // over after the spawn.
        holder.AddComponent<RateAppStarInitializer>().rateValue = rating;
    }

    root.AddComponent<RateYourAppControl>();
    // Its camera draws at its place on the window stack.
    root.AddComponent<SimpleWindowController>().camera = engine::Ref<engine::Camera>(camera);
}

}  // namespace

void RateTemplates::Register(engine::TemplateRegistry& registry) {
    registry.Register(kStar, &BuildStar);
    // The builder keeps a reference to the registry, which must therefore stay in place for as
    // long as the builder can be called.
    registry.Register(OpenRateAppWindowCommand::kTemplate,
                      [&registry](SceneObject& root) { BuildWindow(registry, root); });
}

}  // namespace baize::shell
