/*
 * Start-up behaviour for the card lists: where a list is scrolled to, how far apart its cards
 * stand and which picture an image shows. Both scrollers put their work off by a zero-length
 * delayed call, because widths and child counts are read from the finished layout. The separator
 * and the swapper act directly when they start.
 */
#include "lobby/cards/ListBehaviours.h"

#include "common/format/ScreenDataModel.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiGeometry.h"
#include "inject/Injector.h"

namespace baize::lobby {

void LobbyScrollerBehaviour::Start() {
    // One frame later, when the layout has placed the cards.
    GetEngine().Tweens().DelayedCall(0.0f, [this] { Arrange(); }).SetOwner(Watch());
}

void LobbyScrollerBehaviour::Arrange() {
    engine::ScrollRect* scroll = scrollRect.Get();
    // Without a linked scroll rect, the one on this object serves.
    if (!scroll) {
        scroll = GetComponent<engine::ScrollRect>();
    }
    engine::SceneObject* content = scroll ? scroll->Content() : nullptr;
    if (!content) {
        return;
    }
    const float viewWidth = engine::UiGeometry::RectOf(*scroll->Viewport()).width;
    const float contentWidth = engine::UiGeometry::RectOf(*content).width;
    // A view of 1200 over content of 900 turns scrolling off. Equal widths take the other branch
    // and stay scrollable.
    if (viewWidth > contentWidth) {
        scroll->SetEnabled(false);
    } else {
        scroll->SetHorizontalNormalizedPosition(0.0f);
    }
}

// Three cards give 1.5 / 3 = 0.5, five give 0.3 and four give 1 / 3. The early return also keeps a
// single card from reaching 1.5 and an empty list from dividing by -1.
float GameModeScrollerBehaviour::PositionFor(int cards) {
    if (cards <= 1) {
        return 0.0f;
    }
    return cards % 2 == 1 ? 1.5f / static_cast<float>(cards) : 1.0f / static_cast<float>(cards - 1);
}

void GameModeScrollerBehaviour::Start() {
    GetEngine()
        .Tweens()
        .DelayedCall(0.0f,
                     [this] {
                         auto* scroll = GetComponent<engine::ScrollRect>();
                         // The search includes inactive objects, and the count below takes in
                         // hidden cards too.
                         auto* layout =
                             Object().GetComponentInChildren<engine::HorizontalLayoutGroup>(true);
                         if (!scroll || !layout) {
                             return;
                         }
                         const int n = static_cast<int>(layout->Object().ChildCount());
                         scroll->SetHorizontalNormalizedPosition(PositionFor(n));
                     })
        .SetOwner(Watch());
}

void LobbyCardsSeparator::Inject(inject::Injector& injector) {
    ScreenDataModel = injector.TryGet<common::ScreenDataModel>();
}

void LobbyCardsSeparator::OnStart() {
    engine::HorizontalLayoutGroup* layout = horizontalLayoutGroup.Get();
    if (!layout) {
        layout = GetComponent<engine::HorizontalLayoutGroup>();
    }
    if (!layout) {
        return;
    }
    // Without a screen model the wide spacing applies.
    const bool narrow = ScreenDataModel && ScreenDataModel->GetScreenWidthClassification() ==
                                               common::ScreenWidthClassification::NARROW;
    // The factor is read once, here, so it must be set before this component starts. A factor of
    // 0.5 on a narrow screen gives 45.
    layout->SetSpacing((narrow ? SMALL_CARD_SPACING : BIG_CARD_SPACING) * SpacingCorrectionFactor);
}

void ImageSwapper::Start() {
    if (auto* target = Object().GetComponentInChildren<engine::Image>(true)) {
        target->SetSprite(image);
    }
}

}  // namespace baize::lobby
