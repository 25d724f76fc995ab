/*
 * Declares the components that size and place interface objects: per-object size overrides, groups
 * that arrange children in rows, columns or grids, and a fitter that sizes its own object. A group
 * is both sides of the layout at once: it reports sizes to its parent as an element and places its
 * children as a controller. The calculate calls fill total_, which the size getters then return,
 * so they must precede the matching set calls on each axis. The setters only store values; the
 * rectangles change when LayoutRebuilder::Rebuild runs. Arrays indexed by axis hold the horizontal
 * value at 0 and the vertical one at 1.
 */
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Vector.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Text.h"

namespace baize::engine {

class SceneObject;

// Overrides of an object's layout sizes; -1 leaves a value to the other elements.
class LayoutElement : public Cloneable<LayoutElement>,
                      public ILayoutElement,
                      public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return ignoreLayout_; }
    // An ignored child gets no slot in its parent group and adds nothing to the group's totals.
    void SetIgnoreLayout(bool ignore) { ignoreLayout_ = ignore; }
    float MinWidth() const override { return minWidth_; }
    float MinHeight() const override { return minHeight_; }
    float PreferredWidth() const override { return preferredWidth_; }
    float PreferredHeight() const override { return preferredHeight_; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    void SetMinSize(float width, float height) {
        minWidth_ = width;
        minHeight_ = height;
    }
    void SetPreferredSize(float width, float height) {
        preferredWidth_ = width;
        preferredHeight_ = height;
    }
    void SetFlexibleSize(float width, float height) {
        flexibleWidth_ = width;
        flexibleHeight_ = height;
    }
    // Above the interface's default of 0, so a value set here wins over a group on the same
    // object, even when it is smaller.
    int LayoutPriority() const override { return 1; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f, minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
};

// Space in layout units kept free between a group's edges and its children.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Base of the groups that place the active, not ignored children of their object.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    Padding GetPadding() const { return padding_; }
    void SetPadding(Padding padding) { padding_ = padding; }
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor anchor) { alignment_ = anchor; }

    // The getters return what the last calculate pass stored, and 0 before the first one.
    float MinWidth() const override { return total_[0].min; }
    float PreferredWidth() const override { return total_[0].preferred; }
    float FlexibleWidth() const override { return total_[0].flexible; }
    float MinHeight() const override { return total_[1].min; }
    float PreferredHeight() const override { return total_[1].preferred; }
    float FlexibleHeight() const override { return total_[1].flexible; }

protected:
    // Minimum and preferred include the group's padding and spacing, so a parent can use them as
    // the group's full outer size.
    struct Totals {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };

    // Collected afresh on each call in child order, so changes in activity or ignore state count
    // from the next pass.
    std::vector<SceneObject*> Children() const;
    float RectSize(int axis) const;
    // Offset from the padded start edge that aligns content of this size.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Gives 0 for the start edge, 0.5 for the centre and 1 for the far edge.
    float AlignmentOnAxis(int axis) const;
    // Places a child from the left (axis 0) or top (axis 1) edge, optionally sizing it.
    static void SetChildAlongAxis(SceneObject& child, int axis, float position);
    // Sets the size first and then the position, which depends on it.
    static void SetChildAlongAxis(SceneObject& child, int axis, float position, float size);

    // Indexed by axis. Derived groups write it in their calculate calls.
    Totals total_[2];

private:
    Padding padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

// Children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    bool ChildControlWidth() const { return controlSize_[0]; }
    bool ChildControlHeight() const { return controlSize_[1]; }
    // On a controlled axis the group writes the child's size; otherwise it reads the child's
    // sizeDelta and only positions it.
    void SetChildControlSize(bool width, bool height) {
        controlSize_[0] = width;
        controlSize_[1] = height;
    }
    bool ChildForceExpandWidth() const { return forceExpand_[0]; }
    bool ChildForceExpandHeight() const { return forceExpand_[1]; }
    // Treats each child as having a flexible size of at least 1, so the children's slots share
    // leftover space even if none asks for it.
    void SetChildForceExpand(bool width, bool height) {
        forceExpand_[0] = width;
        forceExpand_[1] = height;
    }

    // Both directions share one implementation per phase; the axis and vertical_ together decide
    // whether children are added up or compared.
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

    // The direction is fixed at construction and has no setter; the two derived classes choose it.
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    // Fills the three outputs for one child, with control and forced expansion already applied.
    // Both phases use it, so totals and placement rest on the same rules.
    void ChildSizes(const SceneObject& child, int axis, float& min, float& preferred,
                    float& flexible) const;

    bool vertical_;
    float spacing_ = 0.0f;
    bool controlSize_[2] = {true, true};
    bool forceExpand_[2] = {true, true};
};

class HorizontalLayoutGroup
    : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup() : Cloneable(false) {}
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() : Cloneable(true) {}
};

// Children in cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    // Flexible fits as many columns as the width allows. The fixed modes take the column count
    // directly or derive it from the number of children and the row count.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { cellSize_ = size; }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
    Constraint GetConstraint() const { return constraint_; }
    int ConstraintCount() const { return constraintCount_; }
    // Counts below 1 are taken as 1.
    void SetConstraint(Constraint constraint, int count = 2) {
        constraint_ = constraint;
        // At least 1, because the row and column calculations divide by this count.
        constraintCount_ = count < 1 ? 1 : count;
    }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

private:
    // Gives each child its cell's size and position on one axis; the children's own size wishes
    // are not consulted.
    void SetCells(int axis);

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

// Sizes its own rectangle to its content's minimum or preferred size.
class ContentSizeFitter : public Cloneable<ContentSizeFitter>, public ILayoutSelfController {
public:
    // Unconstrained leaves that axis of the rectangle as it is.
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return fit_[0]; }
    FitMode VerticalFit() const { return fit_[1]; }
    void SetFit(FitMode horizontal, FitMode vertical) {
        fit_[0] = horizontal;
        fit_[1] = vertical;
    }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    // Changes sizeDelta but not the anchors, so a stretched object keeps its anchoring and still
    // reaches the wanted size.
    void Fit(int axis);
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// Runs the layout of a tree: sizes bottom-up and placement top-down, widths before heights.
class LayoutRebuilder {
public:
    // Lays out root and its active descendants. Objects above root are not recalculated, so a
    // change that alters root's own size needs a call from higher up.
    static void Rebuild(SceneObject& root);
};

}  // namespace baize::engine
