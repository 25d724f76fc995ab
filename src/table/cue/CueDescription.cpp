/*
 * Shows a cue's name in a tooltip when the pointer is over the cue. The cue's side looks up the
 * name and dispatches it in a signal; the tooltip's side listens from OnStart to OnEnd, places its
 * panel at the pointer and fades it. A missing model, signal or scene reference makes the step
 * that needs it do nothing.
 */
#include "table/cue/CueDescription.h"

#include "core/shop/ShopCueItemVO.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Screen.h"
#include "inject/Injector.h"
#include "shell/localization/IVocabularyService.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void ShowCueDescription::Inject(inject::Injector& injector) {
    // The table:: prefix is needed: inside the class the plain name means the member, not the
    // signal type.
    ShowCueDescriptionSignal = injector.Get<table::ShowCueDescriptionSignal>();
    HideCueDescriptionSignal = injector.Get<table::HideCueDescriptionSignal>();
    VocabularyService = injector.TryGet<shell::IVocabularyService>();
}

void ShowCueDescription::OnPointerEnterCollider() {
    if (!Model || !ShowCueDescriptionSignal) {
        return;
    }
    // A cue with the Id "oak" gives the key "IDS_oak_NAME". Without a vocabulary service the key
    // itself is shown.
    const std::string key = "IDS_" + Model->Id + "_NAME";
    ShowCueDescriptionSignal->Dispatch(VocabularyService ? VocabularyService->GetIDS(key) : key);
}

void ShowCueDescription::OnPointerExitCollider() {
    if (HideCueDescriptionSignal) {
        HideCueDescriptionSignal->Dispatch();
    }
}

void GuiShowCueDescription::Inject(inject::Injector& injector) {
    ShowCueDescriptionSignal = injector.Get<table::ShowCueDescriptionSignal>();
    HideCueDescriptionSignal = injector.Get<table::HideCueDescriptionSignal>();
}

// A copied tooltip starts with the references of its source; the map redirects them to the
// matching objects of the copy.
void GuiShowCueDescription::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(View);
    map.Remap(Transform);
    map.Remap(CueName);
}

void GuiShowCueDescription::OnStart() {
    if (ShowCueDescriptionSignal) {
        Connections() +=
            ShowCueDescriptionSignal->AddListener([this](const std::string& text) { Show(text); });
    }
    if (HideCueDescriptionSignal) {
        Connections() += HideCueDescriptionSignal->AddListener([this] { Hide(); });
    }
}

// Stops both the listening and a running fade, so that neither calls into a tooltip that has
// ended.
void GuiShowCueDescription::OnEnd() {
    Connections().Clear();
    fade_.Kill();
}

void GuiShowCueDescription::Show(const std::string& text) {
    if (engine::Text* name = CueName.Get()) {
        name->SetText(text);
    }
    const engine::Vector2 pointer = engine::Input::MousePosition();
    if (engine::SceneObject* panel = Transform.Get()) {
        // Without a main camera the pointer's pixel coordinates serve as the position. With one
        // they become world coordinates, and z is set back to 0 below.
        engine::Vector3 at{pointer.x, pointer.y, 0.0f};
        if (const engine::Camera* camera = engine::Camera::Main(GetScene())) {
            at = camera->ScreenToWorldPoint(at);
        }
        panel->SetPosition({at.x, at.y, 0.0f});
        // The bubble opens towards the screen's centre; the text, flipped as often, reads on.
        const float sx =
            pointer.x > 0.5f * static_cast<float>(engine::Screen::Width()) ? -1.0f : 1.0f;
        const float sy =
            pointer.y < 0.5f * static_cast<float>(engine::Screen::Height()) ? 1.0f : -1.0f;
        panel->SetLocalScale({sx, sy, 1.0f});
        if (engine::Text* name = CueName.Get()) {
            name->Object().SetLocalScale({sx, sy, 1.0f});
        }
    }
    FadeTo(1.0f);
}

void GuiShowCueDescription::Hide() {
    FadeTo(0.0f);
}

// The old fade is killed first, or two tweens would set the same alpha when the pointer leaves
// during a fade-in. The new one takes kFadeSeconds whatever the alpha is at that moment.
void GuiShowCueDescription::FadeTo(float alpha) {
    fade_.Kill();
    engine::CanvasGroup* view = View.Get();
    if (!view) {
        return;
    }
    fade_ = GetEngine().Tweens().To(*view, &engine::CanvasGroup::Alpha,
                                    &engine::CanvasGroup::SetAlpha, alpha, kFadeSeconds);
    // Tied to this component's lifetime, so the tween ends with it.
    fade_.SetOwner(Watch());
}

}  // namespace baize::table
