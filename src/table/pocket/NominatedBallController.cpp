/*
 * Animates one ball button between offered and hidden, and dispatches its ball index when tapped.
 * Show switches the graphics on, fades them in and then starts a repeating scale bump; Hide stops
 * that, returns scale and alpha, and switches the graphics off at the end. The shown_ flag links
 * the two: it changes at once, so taps and late completion callbacks follow the latest request and
 * not the progress of the animation.
 */
#include "table/pocket/NominatedBallController.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void NominatedBallController::Inject(inject::Injector& injector) {
    AfterBallNomination = injector.Get<AfterBallNominationSignal>();
    TableModel = injector.Get<table::TableModel>();
    Tweens = injector.Get<engine::TweenManager>();
}

void NominatedBallController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(shadow);
    map.Remap(ballImage);
    map.Remap(number);
}

void NominatedBallController::OnStart() {
    if (auto* button = Object().GetComponent<engine::Button>()) {
        Connections() += button->AddOnClick([this] { OnClick(); });
    }
    // Starts out hidden; the graphics are switched off after the 0.5 s fade unless Show is called
    // in between.
    Hide();
}

void NominatedBallController::OnEnd() {
    // Stops the tweens on the three graphics, as some of their completion callbacks capture this.
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(shadow.Get()),
                               static_cast<engine::Graphic*>(ballImage.Get()),
                               static_cast<engine::Graphic*>(number.Get())}) {
        Kill(g);
    }
}

bool NominatedBallController::FreeBall() const {
    // Without a model the ball counts as not free, so the number is treated as usual.
    return TableModel && TableModel->FreeBall;
}

void NominatedBallController::SetElementsActive(bool active) {
    if (auto* s = shadow.Get()) {
        s->Object().SetActive(active);
    }
    if (auto* b = ballImage.Get()) {
        b->Object().SetActive(active);
    }
    // With a free ball the number is left in whatever state it had, in both directions.
    if (auto* n = number.Get(); n && !FreeBall()) {
        n->Object().SetActive(active);
    }
}

void NominatedBallController::Kill(engine::Graphic* graphic) {
    if (Tweens && graphic) {
        Tweens->KillByTarget(graphic);
        // Fades run on the graphic and bumps on its object, so both have to be stopped.
        Tweens->KillByTarget(&graphic->Object());
    }
}

void NominatedBallController::Fade(engine::Graphic* graphic, float to) {
    if (Tweens && graphic) {
        Tweens->To(*graphic, &engine::Graphic::Alpha, &engine::Graphic::SetAlpha, to,
                   fadeAnimationDuration);
    }
}

void NominatedBallController::Show() {
    // Set before any tween starts, so a deactivation still pending from Hide finds the button
    // offered and does nothing.
    shown_ = true;
    Activate();
    const bool free = FreeBall();
    auto* s = shadow.Get();
    auto* b = ballImage.Get();
    // A null here makes the Kill and Fade calls below skip the number during a free ball.
    auto* n = free ? nullptr : number.Get();
    Kill(s);
    Kill(b);
    Kill(n);
    Fade(b, 1.0f);
    Fade(n, 1.0f);
    if (Tweens && s) {
        // The shadow's fade also serves as the timer for the bump of all the graphics; without a
        // shadow the bump starts at once.
        Tweens
            ->To(*s, &engine::Graphic::Alpha, &engine::Graphic::SetAlpha, 1.0f,
                 fadeAnimationDuration)
            .OnComplete([this] { StartBumping(); });
    } else {
        StartBumping();
    }
}

void NominatedBallController::StartBumping() {
    if (!Tweens) {
        return;
    }
    const bool free = FreeBall();
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(shadow.Get()),
                               static_cast<engine::Graphic*>(ballImage.Get()),
                               free ? nullptr : static_cast<engine::Graphic*>(number.Get())}) {
        if (g) {
            // Half of 0.75 s, 0.375 s, is spent growing to 1.2, and the Yoyo loop takes as long to
            // shrink back.
            Tweens->ScaleTo(g->Object(), maxBumpScale, bumpAnimationDuration / 2.0f)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
}

void NominatedBallController::Hide() {
    shown_ = false;
    const bool free = FreeBall();
    auto* s = shadow.Get();
    auto* b = ballImage.Get();
    auto* n = number.Get();
    if (!free && n) {
        Kill(n);
        if (Tweens) {
            Tweens->ScaleTo(n->Object(), 1.0f, fadeAnimationDuration);
        }
        Fade(b, 0.0f);
    }
    // The bump must stop before the scale returns to 1, or two tweens would drive the same scale.
    Kill(s);
    Kill(b);
    if (Tweens) {
        for (engine::Graphic* g :
             {static_cast<engine::Graphic*>(s), static_cast<engine::Graphic*>(b)}) {
            if (g) {
                Tweens->ScaleTo(g->Object(), 1.0f, fadeAnimationDuration);
            }
        }
    }
    Fade(s, 0.0f);
    Fade(b, 0.0f);
    // Deactivation waits for the number's fade, or for a plain delay of the same length when no
    // number is being faded.
    if (Tweens && n && !free) {
        Tweens
            ->To(*n, &engine::Graphic::Alpha, &engine::Graphic::SetAlpha, 0.0f,
                 fadeAnimationDuration)
            .OnComplete([this] {
                // If Show ran during the 0.5 s fade, the graphics must stay active.
                if (!shown_) {
                    Deactivate();
                }
            });
    } else if (Tweens) {
        // This timer has no graphic as its target, so the Kill calls in Show do not reach it; the
        // shown_ check keeps it from switching off a button that was offered again.
        Tweens
            ->DelayedCall(fadeAnimationDuration,
                          [this] {
                              if (!shown_) {
                                  Deactivate();
                              }
                          })
            .SetOwner(Watch());
    }
}

void NominatedBallController::OnClick() {
    // Hide switches off only the graphics' objects, so a tap can still arrive during or after the
    // fade; it must not nominate.
    if (!shown_ || !AfterBallNomination) {
        return;
    }
    AfterBallNomination->Dispatch(ballId - 1);
}

}  // namespace baize::table
