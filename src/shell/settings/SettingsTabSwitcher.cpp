/*
 * Start hides the social page, subscribes both toggles and then selects the main tab; from there
 * each toggle change runs OnToggleChanged for its own page. Switching tabs brings one change to
 * off and one to on, whose fades are staggered by the shared fade time. OnDestroy drops the
 * subscriptions, because their handlers capture this.
 */
#include "shell/settings/SettingsTabSwitcher.h"

#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"

namespace baize::shell {

// After cloning, the references must name the copy's own pages and toggles, not the template's.
void SettingsTabSwitcher::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(mainContent);
    map.Remap(socialContent);
    map.Remap(mainToggle);
    map.Remap(socialToggle);
}

void SettingsTabSwitcher::Start() {
    if (auto* social = socialContent.Get()) {
        social->SetActive(false);
    }
    const std::pair<engine::Ref<engine::Toggle>*, engine::Ref<engine::SceneObject>*> tabs[] = {
        {&mainToggle, &mainContent}, {&socialToggle, &socialContent}};
    for (const auto& [toggleRef, pageRef] : tabs) {
        if (engine::Toggle* toggle = toggleRef->Get()) {
            engine::Ref<engine::Toggle> t = *toggleRef;
            engine::Ref<engine::SceneObject> page = *pageRef;
            *connections_ += toggle->AddOnValueChanged(
                [this, t, page](bool on) { OnToggleChanged(t.Get(), page.Get(), on); });
        }
    }
    // Set silently so that the handlers don't run here; the two direct calls below apply the state
    // once.
    if (auto* toggle = mainToggle.Get()) {
        toggle->SetIsOnWithoutNotify(true);
    }
    if (auto* toggle = socialToggle.Get()) {
        toggle->SetIsOnWithoutNotify(false);
    }
    OnToggleChanged(mainToggle.Get(), mainContent.Get(), true);
    OnToggleChanged(socialToggle.Get(), socialContent.Get(), false);
}

void SettingsTabSwitcher::OnDestroy() {
    connections_->Clear();
}

void SettingsTabSwitcher::OnToggleChanged(engine::Toggle* toggle, engine::SceneObject* page,
                                          bool on) {
    if (toggle) {
        toggle->SetInteractable(!on);
    }
    if (!page) {
        return;
    }
    auto* group = page->GetComponent<engine::CanvasGroup>();
    if (!group) {
        page->SetActive(on);
        return;
    }
    auto& tweens = GetEngine().Tweens();
    // A quick switch back must not leave two tweens driving the same alpha.
    tweens.KillByTarget(group);
    if (on) {
        page->SetActive(true);
        // Waits 0.2 s for the other page to fade out, so a whole switch takes 0.4 s of real time.
        tweens
            .To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 1.0f,
                kFadeTime)
            .SetDelay(kFadeTime)
            .SetIgnoreTimeScale(true);
    } else {
        // The page may be gone when the fade ends, so the callback looks it up again.
        engine::Ref<engine::SceneObject> ref(*page);
        tweens
            .To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 0.0f,
                kFadeTime)
            .SetIgnoreTimeScale(true)
            .OnComplete([ref] {
                if (auto* p = ref.Get()) {
                    p->SetActive(false);
                }
            });
    }
}

}  // namespace baize::shell
