#pragma once

#include <optional>

#include "engine/render/Geometry.h"
#include "engine/scene/Vector.h"

namespace baize::engine {

class Canvas;
class SceneObject;

// 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Identity-like maps of a zero scale have no inverse: nullopt.
    std::optional<Affine2> Inverse() const;
    friend Affine2 operator*(const Affine2& m, const Affine2& n);
};

// A rectangle in an object's own space: origin at its pivot, y up.
struct LocalRect {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float xMax() const { return xMin + width; }
    float yMax() const { return yMin + height; }
    bool Contains(Vector2 p) const {
        return p.x >= xMin && p.x <= xMin + width && p.y >= yMin && p.y <= yMin + height;
    }
    friend bool operator==(const LocalRect&, const LocalRect&) = default;
};

// Where interface objects are: a rectangle layout places an object's pivot inside its parent's
// rectangle; its local rotation and scale then apply about that pivot, seen orthographically
// (a turn about x or y narrows the rectangle). The local position of a laid-out object only
// contributes its z.
class UiGeometry {
public:
    static LocalRect RectOf(const SceneObject& object);
    // The object's space relative to its parent's.
    static Affine2 LocalTransform(const SceneObject& object);
    // The object's space to the space of its root canvas (identity at the canvas root).
    static Affine2 LocalToCanvas(const SceneObject& object);
    // The sum of local z offsets up to the root canvas.
    static float LocalZ(const SceneObject& object);

    // The canvas that draws the object: the topmost canvas on it or above it.
    static Canvas* RootCanvasOf(const SceneObject& object);

    // Corners of the rectangle, bottom-left, top-left, top-right, bottom-right.
    static void GetLocalCorners(const SceneObject& object, Vector3 (&corners)[4]);
    static void GetWorldCorners(const SceneObject& object, Vector3 (&corners)[4]);
    static void GetScreenCorners(const SceneObject& object, Vector2 (&corners)[4]);

    // A screen point (pixels, bottom-left origin) in the object's own space, through the camera
    // of its canvas; nullopt outside any canvas or for a degenerate transform.
    static std::optional<Vector2> ScreenPointToLocal(const SceneObject& object, Vector2 screen);
    static bool RectangleContainsScreenPoint(const SceneObject& object, Vector2 screen);
    // Bounding box of the rectangle on screen (bottom-left origin).
    static RectF ScreenBounds(const SceneObject& object);
};

}  // namespace baize::engine
