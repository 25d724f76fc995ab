/*
 * Computes and applies the layout of interface trees. LayoutRebuilder walks the tree twice per
 * axis: first children before parents, so each group can total its children's wishes into total_,
 * then parents before children, so each group divides a rectangle that is already sized.
 * LayoutUtility is the link between the levels, reading the sizes of an object from its enabled
 * layout elements. Groups and fitters write their results straight into the RectLayout of the
 * children or of their own object. The width passes must finish before the height passes, because
 * a flexible grid derives its rows from its final width.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGeometry.h"

namespace baize::engine {
namespace {

// Selects a size by number: which is 0 for minimum, 1 for preferred and anything else for
// flexible.
float Get(const ILayoutElement& e, int axis, int which) {
    switch (which) {
    case 0:
        return axis == 0 ? e.MinWidth() : e.MinHeight();
    case 1:
        return axis == 0 ? e.PreferredWidth() : e.PreferredHeight();
    default:
        return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight();
    }
}

// The value of the highest-priority element with an opinion (>= 0).
float Resolve(const SceneObject& object, int axis, int which) {
    // Zero is the answer when no enabled element has an opinion, so callers never see a negative
    // size.
    float value = 0.0f;
    int priority = -1000000;
    for (const ILayoutElement* e : object.GetComponents<ILayoutElement>()) {
        auto* c = dynamic_cast<const Component*>(e);
        // An element that is not a Component has no enabled state and counts as enabled.
        if (c && !c->Enabled()) {
            continue;
        }
        const float v = Get(*e, axis, which);
        // Skipped before priorities are compared, so a priority 1 element with -1 does not hide a
        // priority 0 element that asks for 80.
        if (v < 0.0f) {
            continue;
        }
        if (e->LayoutPriority() > priority) {
            priority = e->LayoutPriority();
            // A higher priority replaces the value even when it is smaller; between equal
            // priorities the larger value wins.
            value = v;
        } else if (e->LayoutPriority() == priority && v > value) {
            value = v;
        }
    }
    return value;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

float LayoutUtility::GetMinSize(const SceneObject& object, int axis) {
    return Resolve(object, axis, 0);
}

float LayoutUtility::GetPreferredSize(const SceneObject& object, int axis) {
    // The two values can come from different elements, so a minimum of 50 with a preferred size of
    // 30 gives 50.
    return std::max(Resolve(object, axis, 0), Resolve(object, axis, 1));
}

float LayoutUtility::GetFlexibleSize(const SceneObject& object, int axis) {
    return Resolve(object, axis, 2);
}

std::vector<SceneObject*> LayoutGroup::Children() const {
    std::vector<SceneObject*> out;
    const SceneObject& self = Object();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        SceneObject& child = self.Child(i);
        if (!child.ActiveInHierarchy() || !child.HasRectLayout()) {
            continue;
        }
        bool ignored = false;
        for (const ILayoutIgnorer* g : child.GetComponents<ILayoutIgnorer>()) {
            auto* c = dynamic_cast<const Component*>(g);
            // One enabled ignorer that says yes is enough to leave the child out; a disabled one
            // has no say.
            ignored = ignored || ((!c || c->Enabled()) && g->IgnoreLayout());
        }
        if (!ignored) {
            out.push_back(&child);
        }
    }
    return out;
}

float LayoutGroup::RectSize(int axis) const {
    const LocalRect r = UiGeometry::RectOf(Object());
    return axis == 0 ? r.width : r.height;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(alignment_);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    // In a 300-unit rectangle with padding 10 on both sides, 180 units of content leave a surplus
    // of 100, and centring starts it at 10 + 50 = 60. A negative surplus makes centred content
    // overflow on both sides.
    const float surplus = RectSize(axis) - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(SceneObject& child, int axis, float position) {
    RectLayout& l = child.Layout();
    if (axis == 0) {
        // Both anchors go to the parent's left edge, so sizeDelta is the plain width and the
        // position no longer depends on the parent's size. The position is that of the pivot: a
        // child 100 wide with pivot 0.5 placed at 20 gets 70.
        l.anchorMin.x = l.anchorMax.x = 0.0f;
        l.anchoredPosition.x = position + l.sizeDelta.x * l.pivot.x;
    } else {
        l.anchorMin.y = l.anchorMax.y = 1.0f;
        // Layout positions count down from the top while y runs up, hence the signs: height 40,
        // pivot 0.5 and position 10 give -10 - 20 = -30.
        l.anchoredPosition.y = -position - l.sizeDelta.y * (1.0f - l.pivot.y);
    }
}

void LayoutGroup::SetChildAlongAxis(SceneObject& child, int axis, float position, float size) {
    RectLayout& l = child.Layout();
    if (axis == 0) {
        l.sizeDelta.x = size;
    } else {
        l.sizeDelta.y = size;
    }
    // Must follow the size change, since the position is worked out from sizeDelta.
    SetChildAlongAxis(child, axis, position);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const SceneObject& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    // A child whose size is not controlled reports its present size as both minimum and preferred,
    // so it neither shrinks nor grows.
    if (!controlSize_[axis]) {
        min = axis == 0 ? child.Layout().sizeDelta.x : child.Layout().sizeDelta.y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand_[axis]) {
        // Forced expansion gives even a rigid child a share of the surplus. When the size is not
        // controlled, only its slot grows and the child is aligned inside it.
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float combinedPadding = axis == 0 ? GetPadding().Horizontal() : GetPadding().Vertical();
    // True for the width of a column and the height of a row. Across the group the largest child
    // decides; along it the children add up.
    const bool alongOtherAxis = vertical_ != (axis == 1);
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    const auto children = Children();
    for (size_t i = 0; i < children.size(); ++i) {
        float min, preferred, flexible;
        ChildSizes(*children[i], axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // The gap goes before each child but the first: padding 10 in total, children of 50
            // and 70 and spacing 5 make 135.
            const float gap = i == 0 ? 0.0f : spacing_;
            totalMin += min + gap;
            totalPreferred += preferred + gap;
            totalFlexible += flexible;
        }
    }
    // Keeping preferred at or above the minimum lets SetChildrenAlongAxis divide by their
    // difference once it has ruled out zero.
    total_[axis] = {totalMin, std::max(totalMin, totalPreferred), totalFlexible};
}

// Reads the totals that CalcAlongAxis stored for the same axis, so that pass has to run first.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = RectSize(axis);
    const bool alongOtherAxis = vertical_ != (axis == 1);
    const auto children = Children();
    if (alongOtherAxis) {
        const float inner =
            size - (axis == 0 ? GetPadding().Horizontal() : GetPadding().Vertical());
        for (SceneObject* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // With 180 inside the padding, a child of minimum 50 and preferred 120 gets 120, or
            // the full 180 if it is flexible. The inner max keeps the upper bound from falling
            // below the lower one, which std::clamp requires.
            const float required =
                std::clamp(inner, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float start = StartOffset(axis, required);
            if (controlSize_[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float own =
                    axis == 0 ? child->Layout().sizeDelta.x : child->Layout().sizeDelta.y;
                // The child keeps its own size and is aligned in the slot: 100 wide in a slot of
                // 180, centred, moves it 40 further.
                SetChildAlongAxis(*child, axis, start + (required - own) * AlignmentOnAxis(axis));
            }
        }
        return;
    }
    float position = axis == 0 ? GetPadding().left : GetPadding().top;
    float flexibleMultiplier = 0.0f;
    const Totals& t = total_[axis];
    // Space beyond the preferred total goes either to alignment or to flexible children, not to
    // both.
    const float surplus = size - t.preferred;
    if (surplus > 0.0f) {
        if (t.flexible == 0.0f) {
            const float combined = axis == 0 ? GetPadding().Horizontal() : GetPadding().Vertical();
            // StartOffset adds the padding itself, so it is taken out of the total here.
            position = StartOffset(axis, t.preferred - combined);
        } else if (t.flexible > 0.0f) {
            // With size 400, preferred 300 and a flexible total of 2, each flexible unit is worth
            // 50.
            flexibleMultiplier = surplus / t.flexible;
        }
    }
    // Between minimum and preferred, the children grow in step: totals 100 and 300 in a size of
    // 200 give 0.5, so each child stands halfway. Below the minimum the factor stays 0 and the
    // content overflows.
    const float minMaxLerp =
        t.min != t.preferred ? Clamp01((size - t.min) / (t.preferred - t.min)) : 0.0f;
    for (SceneObject* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        const float childSize = Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize_[axis]) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float own = axis == 0 ? child->Layout().sizeDelta.x : child->Layout().sizeDelta.y;
            SetChildAlongAxis(*child, axis, position + (childSize - own) * AlignmentOnAxis(axis));
        }
        // Advances by the slot, not by the child's own size, so the spacing holds for uncontrolled
        // children too.
        position += childSize + spacing_;
    }
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    const int n = static_cast<int>(Children().size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Division rounded up: 7 children in 3 rows need 3 columns.
        minColumns = preferredColumns = (n + constraintCount_ - 1) / constraintCount_;
    } else {
        // Aims at a roughly square grid, so 7 children prefer 3 columns, while the minimum stays
        // at one column.
        preferredColumns =
            std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    }
    const float pad = GetPadding().Horizontal();
    // One spacing is taken off because columns have one gap fewer than their number.
    const float minWidth = pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x;
    const float preferredWidth = pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x;
    // The flexible size of -1 means no opinion, so another element on the object may supply one.
    total_[0] = {minWidth, std::max(minWidth, preferredWidth), -1.0f};
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(Children().size());
    int rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = (n + constraintCount_ - 1) / constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        // Uses the width already set by the horizontal pass; an earlier width would give the wrong
        // row count.
        const float width = RectSize(0);
        // N columns have N - 1 gaps, so one spacing is added before dividing: width 320, cells of
        // 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from rounding down
        // to 2, and the floor of one column keeps the row division valid.
        const int columns = std::max(
            1,
            static_cast<int>(std::floor((width - GetPadding().Horizontal() + spacing_.x + 0.001f) /
                                        (cellSize_.x + spacing_.x))));
        rows = (n + columns - 1) / columns;
    }
    const float height = GetPadding().Vertical() + (cellSize_.y + spacing_.y) * rows - spacing_.y;
    total_[1] = {height, height, -1.0f};
}

void GridLayoutGroup::SetCells(int axis) {
    const auto children = Children();
    const int n = static_cast<int>(children.size());
    if (n == 0) {
        return;
    }
    int columns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        columns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        columns = (n + constraintCount_ - 1) / constraintCount_;
    } else {
        const float width = RectSize(0);
        columns = std::max(
            1,
            static_cast<int>(std::floor((width - GetPadding().Horizontal() + spacing_.x + 0.001f) /
                                        (cellSize_.x + spacing_.x))));
    }
    // Columns without children do not count towards the block, so two children in a grid with room
    // for four are aligned as a block of two.
    columns = std::min(columns, n);
    const int rows = (n + columns - 1) / columns;
    const float requiredX = columns * cellSize_.x + (columns - 1) * spacing_.x;
    const float requiredY = rows * cellSize_.y + (rows - 1) * spacing_.y;
    // Both starts are computed in either pass, but only the one for the current axis is used.
    const float startX = StartOffset(0, requiredX);
    const float startY = StartOffset(1, requiredY);
    for (int i = 0; i < n; ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1, both counted from 0.
        const int column = i % columns;
        const int row = i / columns;
        if (axis == 0) {
            SetChildAlongAxis(*children[static_cast<size_t>(i)], 0,
                              startX + (cellSize_.x + spacing_.x) * column, cellSize_.x);
        } else {
            SetChildAlongAxis(*children[static_cast<size_t>(i)], 1,
                              startY + (cellSize_.y + spacing_.y) * row, cellSize_.y);
        }
    }
}

void ContentSizeFitter::Fit(int axis) {
    if (fit_[axis] == FitMode::Unconstrained || !Object().HasRectLayout()) {
        return;
    }
    const float size = fit_[axis] == FitMode::MinSize
                           ? LayoutUtility::GetMinSize(Object(), axis)
                           : LayoutUtility::GetPreferredSize(Object(), axis);
    // Size with the current anchors: what the anchors already stretch is subtracted.
    RectLayout& l = Object().Layout();
    // Stays 0 without a parent rectangle, which makes sizeDelta the full size.
    float parentSize = 0.0f;
    if (const SceneObject* parent = Object().Parent(); parent && parent->HasRectLayout()) {
        const LocalRect p = UiGeometry::RectOf(*parent);
        parentSize = axis == 0 ? p.width : p.height;
    }
    if (axis == 0) {
        // Anchors from 0 to 1 in a parent 400 wide already stretch the object to 400, so a wanted
        // width of 250 stores -150.
        l.sizeDelta.x = size - parentSize * (l.anchorMax.x - l.anchorMin.x);
    } else {
        l.sizeDelta.y = size - parentSize * (l.anchorMax.y - l.anchorMin.y);
    }
}

namespace {

// Children go first because a group's totals are built from the sizes its children report. An
// inactive object is skipped with its whole subtree.
void CalculateInputs(SceneObject& object, int axis) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        CalculateInputs(object.Child(i), axis);
    }
    for (ILayoutElement* e : object.GetComponents<ILayoutElement>()) {
        auto* c = dynamic_cast<Component*>(e);
        if (c && !c->Enabled()) {
            continue;
        }
        if (axis == 0) {
            e->CalculateLayoutInputHorizontal();
        } else {
            e->CalculateLayoutInputVertical();
        }
    }
}

// Runs an object's controllers before descending, so that nested groups divide the rectangle their
// parent has just given them. The partition is stable, so controllers of the same kind keep their
// component order.
void SetLayouts(SceneObject& object, int axis) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    auto controllers = object.GetComponents<ILayoutController>();
    // Self controllers (fitters) size the object before its group places the children.
    std::stable_partition(controllers.begin(), controllers.end(), [](ILayoutController* c) {
        return dynamic_cast<ILayoutSelfController*>(c) != nullptr;
    });
    for (ILayoutController* controller : controllers) {
        auto* c = dynamic_cast<Component*>(controller);
        if (c && !c->Enabled()) {
            continue;
        }
        if (axis == 0) {
            controller->SetLayoutHorizontal();
        } else {
            controller->SetLayoutVertical();
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SetLayouts(object.Child(i), axis);
    }
}

}  // namespace

void LayoutRebuilder::Rebuild(SceneObject& root) {
    // Heights are calculated only after widths have been applied throughout the tree, because the
    // inputs of the vertical pass may depend on final widths.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        SetLayouts(root, axis);
    }
}

}  // namespace baize::engine
