/*
 * Builds the avatar's object tree in code and registers the builder under the template's name.
 * BuildAvatar first stacks plate, discs, picture and concede mark, then adds the two labels, and
 * last attaches the components that drive them. The order of the children matters, because later
 * ones cover earlier ones. The view receives references to picture, ring and mark, the controller
 * receives the view, and the nick and level controllers each receive their label.
 */
#include "table/match/end/AvatarTemplates.h"

#include "common/ui/AvatarRawImage.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/components/UiBuild.h"
#include "table/match/end/AvatarPieces.h"
#include "table/match/end/GameplayAvatarController.h"
#include "table/match/end/GameplayAvatarView.h"

namespace baize::table {

namespace {

namespace ui = shell::ui;
using engine::Color;
using engine::SceneObject;

const Color kPlate = Color::FromRgba8(20, 28, 42, 220);
const Color kRingBack = Color::FromRgba8(10, 14, 22);
const Color kText = Color::FromRgba8(232, 238, 246);
const Color kGold = Color::FromRgba8(250, 196, 60);
// Translucent, so the picture still shows through the mark.
const Color kConceded = Color::FromRgba8(200, 40, 40, 170);

constexpr float kPictureX = -105.0f;
// The ring is the band between the two discs; the square picture fits inside the inner one.
constexpr float kRing = 160.0f;
// Leaves a visible band of (160 - 134) / 2 = 13 units round the hole.
constexpr float kHole = 134.0f;
// The diagonal is what has to fit: 92 * 1.414 is about 130, just under the hole's 134.
constexpr float kPicture = 92.0f;

engine::Image& Disc(SceneObject& parent, const char* name, float size, Color color) {
    // Every disc is centred on kPictureX, as the picture is, which keeps ring, hole and mark
    // concentric.
    SceneObject& object = ui::Child(parent, name, {size, size}, {kPictureX, 0.0f});
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(engine::ProceduralSprites::kCircle);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

void BuildAvatar(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {380.0f, 170.0f};
    ui::Panel(ui::Stretched(root, "Plate"), kPlate).SetRaycastTarget(false);

    // The ring fills round the picture over a dark track.
    Disc(root, "RingBack", kRing, kRingBack);
    engine::Image& ring = Disc(root, "Ring", kRing, Color::White());
    ring.SetType(engine::Image::Type::Filled);
    ring.SetFillMethod(engine::FillMethod::Radial360);
    // Starts empty, so only the dark track shows until the view's timer image is filled.
    ring.SetFillAmount(0.0f);
    // Made opaque, unlike the plate it imitates: with the plate's own alpha the ring would shine
    // through the middle.
    Disc(root, "RingHole", kHole, kPlate.WithAlpha(1.0f));

    SceneObject& pictureObject =
        ui::Child(root, "Picture", {kPicture, kPicture}, {kPictureX, 0.0f});
    auto& picture = pictureObject.AddComponent<common::AvatarRawImage>();
    picture.SetCenterTexture(engine::ProceduralSprites::kAvatarPlaceholder, 1, 1);
    picture.SetRaycastTarget(false);

    engine::Image& mark = Disc(root, "Conceded", kHole, kConceded);
    // Starts hidden; the view holds the object itself, so that the mark can be switched on as a
    // whole.
    mark.Object().SetActive(false);

    SceneObject& nickObject = ui::Child(root, "Nick", {200.0f, 50.0f}, {75.0f, 26.0f});
    auto& nick = ui::Label(nickObject, 34, kText);
    SceneObject& levelObject = ui::Child(root, "Level", {200.0f, 44.0f}, {75.0f, -30.0f});
    auto& level = ui::Label(levelObject, 30, kGold, ui::kPlainFont);

    auto& view = root.AddComponent<GameplayAvatarView>();
    view.avatar = engine::Ref<common::AvatarRawImage>(picture);
    view.timer = engine::Ref<engine::Image>(ring);
    view.concedeOverlay = engine::Ref<SceneObject>(mark.Object());
    auto& controller = root.AddComponent<GameplayAvatarController>();
    controller.PlayerAvatarView = engine::Ref<GameplayAvatarView>(view);
    // The controllers do not search for their labels, so without these references they would leave
    // the texts untouched.
    root.AddComponent<NickController>().nick = engine::Ref<engine::Text>(nick);
    root.AddComponent<LevelController>().level = engine::Ref<engine::Text>(level);
}

}  // namespace

void AvatarTemplates::Register(engine::TemplateRegistry& registry) {
    registry.Register(kGameplayAvatar, &BuildAvatar);
}

}  // namespace baize::table
