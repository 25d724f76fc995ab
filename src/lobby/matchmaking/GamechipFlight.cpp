/*
 * Launches a staggered burst of chip objects, each driven by its own tween sequence from creation
 * to destruction. StartAnimation turns the start object and the path's points into coordinates
 * centred on this object through InOwnSpace, then feeds them to a spline that moves the chip while
 * its scaling runs alongside. Chips are direct children sharing one name, which is how LiveChips
 * finds them. No separate list is kept: a chip destroys itself when its sequence completes.
 */
#include "lobby/matchmaking/GamechipFlight.h"

#include <memory>

#include "engine/loop/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiGeometry.h"

namespace baize::lobby {

namespace {
constexpr const char* kChipName = "FlyingGamechip";
}

// Goes through canvas space, so the two objects need not share a parent. If this object's
// transform has no inverse, the canvas position is used unconverted.
engine::Vector2 AnimationGCController::InOwnSpace(const engine::SceneObject& object) const {
    const engine::LocalRect r = engine::UiGeometry::RectOf(object);
    const engine::Vector2 centre{r.xMin + r.width * 0.5f, r.yMin + r.height * 0.5f};
    const engine::Vector2 inCanvas = engine::UiGeometry::LocalToCanvas(object).Apply(centre);
    const auto toOwn = engine::UiGeometry::LocalToCanvas(Object()).Inverse();
    engine::Vector2 own = toOwn ? toOwn->Apply(inCanvas) : inCanvas;
    const engine::LocalRect mine = engine::UiGeometry::RectOf(Object());
    // Shifts the origin to the rectangle's centre, matching the chips' {0.5, 0.5} anchors. With
    // xMin 0 and width 260 the shift is 130; with xMin -130 it is 0.
    own.x -= mine.xMin + mine.width * 0.5f;
    own.y -= mine.yMin + mine.height * 0.5f;
    return own;
}

// Counts chips from their creation, so those still waiting out their delay at zero scale are
// included.
int AnimationGCController::LiveChips() const {
    int count = 0;
    for (size_t i = 0; i < Object().ChildCount(); ++i) {
        if (Object().Child(i).Name() == kChipName) {
            ++count;
        }
    }
    return count;
}

void AnimationGCController::StartAnimation(const PathAnimation& path) {
    if (!AnimationGamechips) {
        return;
    }
    engine::SceneObject* start = StartPosition.Get();
    // Without a start object the chips leave from this object's centre.
    const engine::Vector2 from = start ? InOwnSpace(*start) : engine::Vector2{};
    engine::TweenManager& tweens = GetEngine().Tweens();
    for (int i = 0; i < kChips; ++i) {
        engine::SceneObject& chip = Object().GetScene().Instantiate(*AnimationGamechips, &Object());
        chip.SetName(kChipName);
        engine::RectLayout& layout = chip.HasRectLayout() ? chip.Layout() : chip.AddRectLayout();
        layout.anchorMin = layout.anchorMax = {0.5f, 0.5f};
        layout.anchoredPosition = from;
        // Zero scale hides the chip until its delay has passed and the sequence's first callback
        // sets it to 1.
        chip.SetLocalScale({0.0f, 0.0f, 1.0f});

        // The range is 0.5 to 1.0. With d = 0.8 the chip grows for 0.4 and shrinks for 0.4 while
        // the move takes the full 0.8; the fade then adds 0.15.
        const float d = engine::Random::Range(0.25f, 0.75f) + 0.25f;
        const float peak = engine::Random::Range(1.8f, 2.5f);
        std::vector<engine::Vector3> points{{from.x, from.y, 0.0f}};
        for (const auto& ref : path.Points) {
            if (const engine::SceneObject* p = ref.Get()) {
                const engine::Vector2 at = InOwnSpace(*p);
                points.push_back({at.x, at.y, 0.0f});
            }
        }
        // Only the first point after the start is shifted, so the chips spread out early and, on a
        // longer path, still meet at the same end.
        if (points.size() > 1) {
            points[1].x += engine::Random::Range(-kPathJitter, kPathJitter);
            points[1].y += engine::Random::Range(-kPathJitter, kPathJitter);
        }
        auto curve = std::make_shared<engine::CatmullRomPath>(points, 10);
        engine::SceneObject* c = &chip;
        const engine::LifetimeWatch life = chip.Watch();
        auto grow = tweens.ScaleTo(chip, peak, d / 2.0f);
        auto shrink = tweens.ScaleTo(chip, 1.0f, d / 2.0f);
        auto* graphic = chip.GetComponentInChildren<engine::Graphic>(true);
        auto sequence = tweens.CreateSequence();
        // The callbacks hold a raw pointer to the chip, so the sequence is owned by the chip's
        // lifetime watch. Delays run from 0 for the first chip to 1.8 for the tenth.
        sequence.SetOwner(life).SetDelay(static_cast<float>(i) * kChipInterval);
        sequence.AppendCallback([c] { c->SetLocalScale({1.0f, 1.0f, 1.0f}); });
        sequence.Append(grow);
        sequence.Append(shrink);
        if (graphic) {
            sequence.Append(tweens.To(*graphic, &engine::Graphic::Alpha, &engine::Graphic::SetAlpha,
                                      0.0f, kFadeTime));
        }
        // Inserted at 0 rather than appended, so the move runs beside the scaling. The lambda
        // shares ownership of the curve, which must outlive this loop pass.
        sequence.Insert(0.0f, tweens
                                  .To<float>([] { return 0.0f; },
                                             [c, curve](float t) {
                                                 const engine::Vector3 p = curve->Evaluate(t);
                                                 c->Layout().anchoredPosition = {p.x, p.y};
                                             },
                                             1.0f, d)
                                  .SetEase(engine::Ease::Linear));
        sequence.OnComplete([c] { c->GetScene().Destroy(*c); });
    }
}

}  // namespace baize::lobby
