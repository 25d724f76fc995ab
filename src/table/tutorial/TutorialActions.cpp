/*
 * The building blocks that a tutorial step runs in order. Some act and finish within Perform;
 * others start a tween or a delayed call and finish from its callback, which is what holds the
 * step back until the effect is over. None of them reports a failure: where the object to animate
 * or the tween manager is absent, the action finishes at once so that the step does not stall.
 */
#include "table/tutorial/TutorialActions.h"

#include "common/ui/HierarchyTinter.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "inject/Injector.h"
#include "table/context/TableLifetime.h"
#include "table/tutorial/TableTutorialModel.h"

namespace baize::table {

void TimedTutorialAction::Inject(inject::Injector& injector) {
    Tweens = injector.Get<engine::TweenManager>();
    Lifetime = injector.TryGet<TableLifetime>();
}

// Tweens given this watch are tied to the table's life, which matters because their callbacks hold
// a raw this. Without a lifetime it is a default watch that belongs to no table.
engine::LifetimeWatch TimedTutorialAction::Owner() const {
    return Lifetime ? Lifetime->Watch() : engine::LifetimeWatch();
}

// Adds the tinter on first use, so a hint object needs no preparation; a null hint is ignored.
void SetHintAlpha(engine::SceneObject* hint, float alpha) {
    if (!hint) {
        return;
    }
    auto* tinter = hint->GetComponent<common::HierarchyTinter>();
    if (!tinter) {
        tinter = &hint->AddComponent<common::HierarchyTinter>();
    }
    tinter->SetRawTint({1.0f, 1.0f, 1.0f, alpha});
}

// A null hint, or one without a tinter, reads as 1, fully opaque.
float HintAlpha(engine::SceneObject* hint) {
    auto* tinter = hint ? hint->GetComponent<common::HierarchyTinter>() : nullptr;
    return tinter ? tinter->RawTint().a : 1.0f;
}

void SetObjectActiveAction::Perform() {
    if (auto* object = object_.Get()) {
        object->SetActive(status_);
    }
    Finish();
}

void SetActiveAction::Perform() {
    for (auto* flag : flags_) {
        if (flag) {
            flag->SetValue(value_);
        }
    }
    Finish();
}

void SetupTableAction::Inject(inject::Injector& injector) {
    TableTutorialModel = injector.Get<ITableTutorialModel>();
}

void SetupTableAction::Perform() {
    if (TableTutorialModel) {
        TableTutorialModel->SetupTable(setup_);
    }
    Finish();
}

void FadeInAction::Perform() {
    engine::Image* overlay = overlay_.Get();
    if (!overlay || !Tweens) {
        Finish();
        return;
    }
    // The completion callback looks the image up again through the ref, as it may be destroyed
    // during the fade; the action finishes either way.
    engine::Ref<engine::Image> ref = overlay_;
    Tweens
        ->To(*overlay, &engine::Image::GetColor, &engine::Image::SetColor,
             engine::Color{0.0f, 0.0f, 0.0f, 0.0f}, kTime)
        .SetIgnoreTimeScale(true)
        .SetOwner(Owner())
        .OnComplete([this, ref] {
            if (auto* image = ref.Get()) {
                image->Object().SetActive(false);
            }
            Finish();
        });
}

void FadeOutAction::Perform() {
    if (!overlay_.Get() || !Tweens) {
        Finish();
        return;
    }
    engine::Ref<engine::Image> ref = overlay_;
    const engine::LifetimeWatch owner = Owner();
    Tweens
        ->DelayedCall(kDelay,
                      [this, ref, owner] {
                          engine::Image* overlay = ref.Get();
                          // The overlay existed when the delay began but may be gone by now;
                          // finishing here keeps the step from waiting forever.
                          if (!overlay) {
                              Finish();
                              return;
                          }
                          overlay->Object().SetActive(true);
                          // The fade starts from the overlay's present colour and only after the
                          // delay, so the action takes kDelay + kTime, 1 s in all, to reach opaque
                          // black.
                          Tweens
                              ->To(*overlay, &engine::Image::GetColor, &engine::Image::SetColor,
                                   engine::Color{0.0f, 0.0f, 0.0f, 1.0f}, kTime)
                              .SetIgnoreTimeScale(true)
                              .SetOwner(owner)
                              .OnComplete([this] { Finish(); });
                      })
        .SetOwner(owner);
}

void FadeOutToValueForTimeAction::Perform() {
    engine::SceneObject* object = object_.Get();
    if (object && Tweens) {
        // Writes back the alpha it has just read: the opacity stays as it is, but the tinter is
        // sure to exist for the lines below.
        SetHintAlpha(object, HintAlpha(object));
        auto* tinter = object->GetComponent<common::HierarchyTinter>();
        // Each fade takes a fifth of the time. With time_ = 2 the alpha moves to alpha_ from 0 to
        // 0.4 s, holds, and goes to 1 between 1.6 and 2 s, whatever it was at the start.
        const float fade = time_ * kShare;
        auto get = [tinter] { return tinter->RawTint(); };
        auto set = [tinter](engine::Color c) { tinter->SetRawTint(c); };
        engine::Sequence sequence = Tweens->CreateSequence();
        sequence.Append(Tweens->To<engine::Color>(get, set, {1.0f, 1.0f, 1.0f, alpha_}, fade)
                            .SetEase(engine::Ease::InOutSine));
        sequence.Insert(time_ - fade,
                        Tweens->To<engine::Color>(get, set, {1.0f, 1.0f, 1.0f, 1.0f}, fade)
                            .SetEase(engine::Ease::InOutSine));
        // The getter and setter hold a raw tinter pointer, so the sequence is tied to the tinter's
        // own life as well as the table's.
        sequence.SetIgnoreTimeScale(true).SetOwner(Owner()).SetTarget(tinter, tinter->Watch());
    }
    Finish();
}

void MoveToAction::Perform() {
    engine::SceneObject* object = object_.Get();
    if (!object || !Tweens) {
        Finish();
        return;
    }
    Tweens->Move(*object, position_, duration_)
        .SetEase(engine::Ease::InOutSine)
        .SetIgnoreTimeScale(true)
        .SetOwner(Owner())
        .OnComplete([this] { Finish(); });
}

void WaitAction::Perform() {
    if (!Tweens) {
        Finish();
        return;
    }
    // The action must outlive the delay, since the callback holds a raw this; the owner covers
    // only the end of the table.
    Tweens->DelayedCall(delay_, [this] { Finish(); }).SetOwner(Owner());
}

}  // namespace baize::table
