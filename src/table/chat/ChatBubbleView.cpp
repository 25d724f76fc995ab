/*
 * Runs the bubble through its cycle of showing, waiting and hiding with tweens and delayed calls.
 * DisplayText shows a key at once if the bubble is hidden; otherwise it hides the current message
 * first and schedules the new one. hidden_ steers that choice, and KillTweens clears pending steps
 * before a new phase, so that an old timer cannot hide a new message.
 */
#include "table/chat/ChatBubbleView.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/sound/SoundSystem.h"

namespace baize::table {

void ChatBubbleView::Inject(inject::Injector& injector) {
    Tweens = injector.Get<engine::TweenManager>();
    SoundSystem = injector.Get<shell::SoundSystem>();
}

void ChatBubbleView::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(text);
    map.Remap(label);
    map.Remap(background);
    map.Remap(toScale);
    map.Remap(canvasGroup);
}

void ChatBubbleView::OnCreate() {
    hidden_ = true;
    if (auto* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
    }
    if (auto* s = toScale.Get()) {
        s->SetActive(false);
    }
}

void ChatBubbleView::SetRight(bool right) {
    if (auto* s = toScale.Get()) {
        if (!s->HasRectLayout()) {
            s->AddRectLayout();
        }
        s->Layout().pivot.x = right ? 0.0f : 1.0f;
    }
    if (auto* b = background.Get()) {
        // Only x changes with the side; y stays at -1 in both cases.
        b->SetLocalScale({right ? 1.0f : -1.0f, -1.0f, 1.0f});
    }
}

void ChatBubbleView::KillTweens() {
    if (!Tweens) {
        return;
    }
    // Delayed calls are found by their owner, this view, while the fade and scale tweens are found
    // by the object they change, so both kinds of kill are needed.
    Tweens->KillByOwner(Watch());
    if (auto* group = canvasGroup.Get()) {
        Tweens->KillByTarget(group);
    }
    if (auto* s = toScale.Get()) {
        Tweens->KillByTarget(s);
    }
}

void ChatBubbleView::DisplayText(const std::string& key) {
    if (hidden_) {
        ShowKey(key);
        return;
    }
    // The old message's hide timer has to go before Hide() starts its own tweens.
    KillTweens();
    Hide();
    if (Tweens) {
        // Hide() has already set hidden_, so a further message during this wait is shown at once
        // and Show() kills the waiting call: the newest message wins.
        Tweens->DelayedCall(kFade + kPause, [this, key] { ShowKey(key); }).SetOwner(Watch());
    }
}

void ChatBubbleView::ShowKey(const std::string& key) {
    if (popSound && SoundSystem) {
        SoundSystem->PlaySound("chat_pop", 1.0f, 0.0f);
    }
    if (auto* t = text.Get()) {
        t->SetIDS(key);
    }
    Show();
    if (auto* s = toScale.Get()) {
        if (!s->HasRectLayout()) {
            s->AddRectLayout();
        }
        // This size stands when there is no label; otherwise the bubble fits its text, so a
        // preferred size of 200 by 40 gives 250 by 100.
        s->Layout().sizeDelta = {500.0f, 500.0f};
        if (auto* l = label.Get()) {
            s->Layout().sizeDelta = {l->PreferredWidth() + 50.0f, l->PreferredHeight() + 60.0f};
        }
    }
}

void ChatBubbleView::Show() {
    auto* s = toScale.Get();
    if (s) {
        s->SetActive(true);
    }
    // Stops a fade-out still in progress before the scale is reset, since its scale tween would go
    // on growing the bubble and then deactivate it.
    KillTweens();
    if (s) {
        s->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    hidden_ = false;
    if (!Tweens) {
        return;
    }
    if (auto* group = canvasGroup.Get()) {
        Tweens->To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 1.0f,
                   kFade);
    }
    // The timer starts together with the fade-in, so of the 3 s the first 0.5 s are spent fading
    // in.
    Tweens
        ->DelayedCall(
            kShown, [this] { Hide(); }, true)
        .SetOwner(Watch());
}

void ChatBubbleView::Hide() {
    hidden_ = true;
    if (!Tweens) {
        return;
    }
    if (auto* group = canvasGroup.Get()) {
        Tweens->To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 0.0f,
                   kFade);
    }
    if (auto* s = toScale.Get()) {
        // The callback checks a Ref because the object may be gone when the tween completes. It
        // restores the scale before deactivating, so the grown size is not left behind.
        engine::Ref<engine::SceneObject> scaled(*s);
        Tweens->ScaleTo(*s, kHiddenScale, kFade).OnComplete([scaled] {
            if (auto* o = scaled.Get()) {
                o->SetLocalScale({1.0f, 1.0f, 1.0f});
                o->SetActive(false);
            }
        });
    }
}

void ChatBubbleView::OnEnd() {
    // The delayed calls capture this view and must not run after it has ended.
    KillTweens();
}

}  // namespace baize::table
