#pragma once

namespace baize::engine {

class SceneObject;

// Sizes an element asks of the layout that places it. Negative values mean "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return 0.0f; }
    virtual float PreferredWidth() const { return 0.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return 0.0f; }
    virtual float PreferredHeight() const { return 0.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    // Among several elements on one object, the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }
};

// Places children (groups) or sizes its own object (fitters); widths first, then heights.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its own rectangle: runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

// The sizes of an object as the layout sees them; axis 0 is horizontal, 1 vertical.
class LayoutUtility {
public:
    static float GetMinSize(const SceneObject& object, int axis);
    // At least the minimum size.
    static float GetPreferredSize(const SceneObject& object, int axis);
    static float GetFlexibleSize(const SceneObject& object, int axis);
};

}  // namespace baize::engine
