/*
 * Plays the opening and closing of a card list with tweens that all belong to the animator. Open
 * and Close both kill the owned tweens first, so whichever is called last wins. Cards are looked
 * up anew on each call, so cards added in between take part.
 */
#include "shell/components/ShowScrollElementsAnimator.h"

#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"

namespace baize::shell {

namespace {

// The canvas groups below the animator's object, in tree order, not its own.
std::vector<engine::CanvasGroup*> Cards(engine::SceneObject& root) {
    std::vector<engine::CanvasGroup*> cards;
    for (auto* group : root.GetComponentsInChildren<engine::CanvasGroup>(true)) {
        // The root's own group is left out: fading it would fade the whole list at once.
        if (&group->Object() != &root) {
            cards.push_back(group);
        }
    }
    return cards;
}

engine::SceneObject* SlidingPart(engine::SceneObject& card) {
    auto* element = card.GetComponentInChildren<AnimationElement>(true);
    return element ? &element->Object() : nullptr;
}

}  // namespace

void ShowScrollElementsAnimator::Open() {
    auto& tweens = GetEngine().Tweens();
    // Must come before the cards are locked below: killing an opening under way gives its cards
    // their input back through OnKill. It also stops a closing that would deactivate the list.
    tweens.KillByOwner(Watch());
    const auto cards = Cards(Object());
    const int n = static_cast<int>(cards.size());
    engine::Sequence all = tweens.CreateSequence();
    all.SetOwner(Watch());
    for (int i = 0; i < n; ++i) {
        engine::CanvasGroup* group = cards[static_cast<size_t>(i)];
        group->SetInteractable(false);
        engine::Ref<engine::CanvasGroup> card(group);
        auto takeInput = [card] {
            if (auto* g = card.Get()) {
                g->SetInteractable(true);
            }
        };
        engine::Sequence one = tweens.CreateSequence();
        engine::Tween fade = tweens.To(*group, &engine::CanvasGroup::Alpha,
                                       &engine::CanvasGroup::SetAlpha, 1.0f, kFadeTime);
        fade.OnComplete(takeInput);
        one.Insert(0.0f, fade);
        if (engine::SceneObject* part = SlidingPart(group->Object())) {
            // Set at once, not when the card's turn comes, so the part already waits 350 units to
            // the left during the delay.
            part->AddRectLayout().anchoredPosition.x = -kSlideOffset;
            one.Insert(0.0f, tweens.MoveAnchoredX(*part, 0.0f, kFadeTime));
        }
        // A killed fade doesn't complete, so without this a card cut short would stay locked.
        one.OnKill(takeInput);
        // The last card starts first. With three cards and a step of 0.15 the delays are 0.4, 0.25
        // and 0.1 seconds.
        all.Insert(cardDelayMultipiler * static_cast<float>(n - 1 - i) + kFirstDelay, one);
    }
}

void ShowScrollElementsAnimator::Close() {
    auto& tweens = GetEngine().Tweens();
    tweens.KillByOwner(Watch());
    engine::Ref<engine::SceneObject> self(&Object());
    for (auto* group : Cards(Object())) {
        tweens
            .To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 0.0f,
                kFadeTime)
            .SetOwner(Watch())
            .OnComplete([self] {
                // Each card's fade ends with this call; repeating it does no harm.
                if (auto* object = self.Get()) {
                    object->SetActive(false);
                }
            });
    }
}

void ShowScrollElementsAnimator::OnDestroy() {
    GetEngine().Tweens().KillByOwner(Watch());
}

}  // namespace baize::shell
