/*
 * Builds the lobby scene and the login panel in code and registers them under their paths.
 * Registration hands over pointers to the two build functions and builds nothing itself. The scene
 * holds the controllers that follow the application state, and the panel is one of the contents
 * LobbyMiddleController puts into the middle area. Buttons and links come from two helper
 * templates that add the login or link controller as a component; LegalLinkButton connects the
 * click to its controller at Start.
 */
#include "lobby/LobbyTemplates.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "lobby/LobbyContextView.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyMiddleController.h"
#include "session/loginscreen/AutoLoginController.h"
#include "session/loginscreen/CheckInternetConnectionStatusController.h"
#include "session/loginscreen/LobbyLoginControllers.h"
#include "session/loginscreen/LoginButton.h"
#include "shell/components/UiBuild.h"
#include "shell/transitions/ChangeContentController.h"
#include "shell/transitions/LobbySceneAnimation.h"

namespace baize::lobby {

namespace ui = shell::ui;
using engine::Color;
using engine::SceneObject;

namespace {

const Color kBackground = Color::FromRgba8(18, 52, 38);
const Color kText = Color::FromRgba8(232, 238, 246);
const Color kLink = Color::FromRgba8(150, 200, 255);

// Holds bare pointers, so name and key must stay valid during the call; the callers pass string
// literals.
struct LoginChoice {
    const char* name;
    const char* key;
    Color color;
};

// The buttons are 100 high and their rows lie 120 apart (y 190, 70, -50, -170), which leaves 20
// between them.
template <class TButton>
SceneObject& LoginButtonObject(SceneObject& parent, const LoginChoice& choice, float y) {
    SceneObject& object = ui::Child(parent, choice.name, {560.0f, 100.0f}, {0.0f, y});
    auto& face = ui::Panel(object, choice.color);
    object.AddComponent<engine::Button>().SetTargetGraphic(&face);
    SceneObject& label = ui::Stretched(object, "Text");
    ui::KeyLabel(label, choice.key, 38, kText);
    object.AddComponent<TButton>();
    return object;
}

template <class TController>
void LinkObject(SceneObject& parent, const char* name, const char* key, engine::Vector2 position) {
    SceneObject& object = ui::Child(parent, name, {420.0f, 60.0f}, position);
    auto& face = object.AddComponent<engine::Image>();
    // Alpha 0 keeps the face out of sight: the text alone shows, while the button still has a
    // target graphic of 420 by 60.
    face.SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    object.AddComponent<engine::Button>().SetTargetGraphic(&face);
    SceneObject& label = ui::Stretched(object, "Text");
    ui::KeyLabel(label, key, 28, kLink, ui::kPlainFont);
    // LegalLinkButton looks for the controller on its own object, so both have to be added here.
    object.AddComponent<TController>();
    object.AddComponent<LegalLinkButton>();
}

void BuildLoginPanel(SceneObject& root) {
    root.AddRectLayout().sizeDelta = {800.0f, 760.0f};
    SceneObject& title = ui::Child(root, "Title", {760.0f, 90.0f}, {0.0f, 320.0f});
    ui::KeyLabel(title, "IDS_LOGIN_TITLE", 48, kText);
    LoginButtonObject<session::GuestLoginButton>(
        root, {"GuestButton", "IDS_PLAY_AS_GUEST", Color::FromRgba8(90, 100, 116)}, 190.0f);
    LoginButtonObject<session::FacebookLoginButton>(
        root, {"FacebookButton", "IDS_LOGIN_FACEBOOK", Color::FromRgba8(59, 89, 152)}, 70.0f);
    LoginButtonObject<session::GooglePlusLoginButton>(
        root, {"GoogleButton", "IDS_LOGIN_GOOGLE", Color::FromRgba8(219, 68, 55)}, -50.0f);
    // The browser and development buttons below take this same y, -170, so two of the three shown
    // together would cover each other.
    LoginButtonObject<session::AppleLoginButton>(
        root, {"AppleButton", "IDS_LOGIN_APPLE", Color::FromRgba8(20, 20, 20)}, -170.0f);
    // The browser portal's and the development login: hidden by their buttons.
    LoginButtonObject<session::WebGlLoginButton>(
        root, {"BrowserButton", "IDS_LOGIN_BROWSER", Color::FromRgba8(90, 100, 116)}, -170.0f);
    LoginButtonObject<session::FakeLoginButton>(
        root, {"FakeButton", "IDS_LOGIN_FAKE", Color::FromRgba8(90, 100, 116)}, -170.0f);
    LinkObject<session::TosController>(root, "TosLink", "IDS_TERMS_OF_SERVICE", {-220.0f, -320.0f});
    LinkObject<session::PrivacyPolicyController>(root, "PrivacyLink", "IDS_PRIVACY_POLICY",
                                                 {220.0f, -320.0f});
}

void BuildLobbyScene(SceneObject& root) {
    engine::Camera& camera = ui::CameraCanvas(root);
    SceneObject& background = ui::Stretched(root, "Background");
    background.AddComponent<engine::Image>().SetColor(kBackground);
    SceneObject& middle = ui::Child(root, "Middle", {1400.0f, 800.0f}, {0.0f, -40.0f});

    root.AddComponent<LobbyContextView>();
    root.AddComponent<LobbyController>();
    // Sits on the middle object and not on the root, because the controller parents the contents
    // to its own object: they are placed in this 1400 by 800 area.
    middle.AddComponent<LobbyMiddleController>();
    auto& animation = root.AddComponent<shell::LobbySceneAnimation>();
    animation.Cameras.emplace_back(camera);
    root.AddComponent<shell::ChangeContentController>();
    root.AddComponent<session::AutoLoginController>();
    root.AddComponent<session::CheckInternetConnectionStatusController>();
}

}  // namespace

// Without a button, or with neither controller beside it, nothing is connected. A privacy
// controller is looked for only when there is no TosController.
void LegalLinkButton::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        return;
    }
    if (auto* tos = GetComponent<session::TosController>()) {
        // The handler holds a Ref and tests it at the click, so a controller destroyed meanwhile
        // is not called.
        engine::Ref<session::TosController> link(*tos);
        Connections().Add(button->AddOnClick([link] {
            if (link) {
                link->OnClick();
            }
        }));
    } else if (auto* privacy = GetComponent<session::PrivacyPolicyController>()) {
        engine::Ref<session::PrivacyPolicyController> link(*privacy);
        Connections().Add(button->AddOnClick([link] {
            if (link) {
                link->OnClick();
            }
        }));
    }
}

void LobbyTemplates::Register(engine::TemplateRegistry& registry) {
    registry.Register(kLobbyScene, &BuildLobbyScene);
    // The path must equal LobbyMiddleController's fbLoginState, which is kContentFolder plus
    // "LoginPanel"; otherwise the LOGIN state finds no template and shows no panel.
    registry.Register(kLoginPanel, &BuildLoginPanel);
}

}  // namespace baize::lobby
