/*
 * Builds the guest conversion window in code and registers the builder under its template name.
 * The small helpers create labels and buttons, and ProviderButton combines them with a controller
 * type, so the three provider buttons differ only in name, text, colour, height and controller.
 * The root gets a camera canvas first and its window controller last, because that controller
 * needs the camera.
 */
#include "session/conversion/ConvertGuestWindowTemplate.h"

#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "session/conversion/ConvertGuestController.h"
#include "shell/components/UiBuild.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/windows/CloseWindowController.h"
#include "shell/windows/SimpleWindowController.h"

namespace baize::session {

namespace {

namespace ui = shell::ui;

using engine::Color;
using engine::SceneObject;

// The alpha of 235 out of 255 lets a little of the scene below show through.
const Color kBackground = Color::FromRgba8(18, 26, 38, 235);
const Color kFacebookColor = Color::FromRgba8(59, 89, 152);
const Color kGoogleColor = Color::FromRgba8(219, 68, 55);
const Color kAppleColor = Color::FromRgba8(20, 20, 20);
const Color kCloseColor = Color::FromRgba8(110, 118, 130);

using ui::Child;

engine::Text& Label(SceneObject& object, int size) {
    return ui::Label(object, size, Color::White());
}

// The image is set as the button's target graphic, so the button's visual states act on the panel
// it sits on.
engine::Button& SlicedButton(SceneObject& object, Color color) {
    engine::Image& image = ui::Panel(object, color);
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&image);
    return button;
}

// The controller type decides which provider a click signs in with; the name, text and colour are
// only presentation and must be kept in step with it by the caller.
template <class Controller>
void ProviderButton(SceneObject& root, const char* name, const char* ids, Color color, float y) {
    SceneObject& object = Child(root, name, {720, 120}, {0, y});
    auto& button = SlicedButton(object, color);
    SceneObject& label = Child(object, "Text", {680, 100}, {0, 0});
    Label(label, 44);
    label.AddComponent<shell::VocabularyTextSetter>().SetIDS(ids);
    // Setting the reference here spares the controller its lookup in OnStart.
    object.AddComponent<Controller>().button = engine::Ref<engine::Button>(button);
}

void BuildConvertGuestWindow(SceneObject& root) {
    engine::Camera& camera = ui::CameraCanvas(root);

    // Takes every touch: the lobby below waits until the window is closed.
    SceneObject& background = ui::Stretched(root, "Background");
    background.AddComponent<engine::Image>().SetColor(kBackground);

    SceneObject& title = Child(root, "Title", {1600, 160}, {0, 300});
    // Wrapped, since the text comes from the vocabulary and its length varies with the language.
    Label(title, 60).SetWrap(true);
    title.AddComponent<shell::VocabularyTextSetter>().SetIDS(ConvertGuestWindowTemplate::kTitle);

    // The provider buttons are 160 units apart and 120 high, which leaves gaps of 40; a further
    // one would go at -380.
    ProviderButton<ConvertToFbController>(
        root, "FacebookButton", ConvertGuestWindowTemplate::kFacebookText, kFacebookColor, 100);
    ProviderButton<ConvertToGooglePlusController>(
        root, "GoogleButton", ConvertGuestWindowTemplate::kGoogleText, kGoogleColor, -60);
    ProviderButton<ConvertToAppleController>(
        root, "AppleButton", ConvertGuestWindowTemplate::kAppleText, kAppleColor, -220);

    SceneObject& close = Child(root, "CloseButton", {110, 110}, {0, 0});
    // Equal anchors pin the button to one corner of the root, and the negative offset moves it 90
    // units inward on both axes.
    close.Layout().anchorMin = {1, 1};
    close.Layout().anchorMax = {1, 1};
    close.Layout().anchoredPosition = {-90, -90};
    SlicedButton(close, kCloseColor);
    SceneObject& cross = Child(close, "Text", {110, 110}, {0, 0});
    Label(cross, 56).SetText("X");
    close.AddComponent<shell::CloseWindowController>();

    // Its camera draws at its place on the window stack.
    root.AddComponent<shell::SimpleWindowController>().camera = engine::Ref<engine::Camera>(camera);
}

}  // namespace

// Only stores the builder function under kTemplate; no window is built here.
void ConvertGuestWindowTemplate::Register(engine::TemplateRegistry& registry) {
    registry.Register(kTemplate, &BuildConvertGuestWindow);
}

}  // namespace baize::session
