/*
 * Turns rectangle layouts into 2D affine maps and uses them to carry points between an object's
 * own space, its root canvas, the screen and the world. Each object's map is built relative to its
 * parent and multiplied up the tree to the root canvas; the canvas then takes the result on to
 * screen or world. Hit tests run the other way, from screen to canvas and then through the inverse
 * map. Nothing is cached, so each call walks the parents again.
 */
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace baize::engine {

std::optional<Affine2> Affine2::Inverse() const {
    const float det = a * d - b * c;
    // The determinant is the factor by which the map scales area; near zero the rectangle has
    // collapsed to a line or point and cannot be mapped back.
    if (std::fabs(det) < 1e-12f) {
        return std::nullopt;
    }
    const float inv = 1.0f / det;
    Affine2 r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The translation uses the inverted linear part, so r.a to r.d must be set first. Scale 2 with
    // tx 10 inverts to scale 0.5 with tx -5: 3 maps to 16, and 16 back to 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// The product applies n first and then m, so a parent's map belongs on the left.
Affine2 operator*(const Affine2& m, const Affine2& n) {
    Affine2 r;
    r.a = m.a * n.a + m.c * n.b;
    r.b = m.b * n.a + m.d * n.b;
    r.c = m.a * n.c + m.c * n.d;
    r.d = m.b * n.c + m.d * n.d;
    r.tx = m.a * n.tx + m.c * n.ty + m.tx;
    r.ty = m.b * n.tx + m.d * n.ty + m.ty;
    return r;
}

LocalRect UiGeometry::RectOf(const SceneObject& object) {
    if (!object.HasRectLayout()) {
        return {};
    }
    const LayoutRect r = object.ResolvedRect();
    const Vector2 pivot = object.Layout().pivot;
    // Width 100 with pivot x 0.25 gives xMin -25 and xMax 75, which keeps the pivot at 0.
    return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Affine2 UiGeometry::LocalTransform(const SceneObject& object) {
    Vector2 origin{object.LocalPosition().x, object.LocalPosition().y};
    if (object.HasRectLayout()) {
        const SceneObject* parent = object.Parent();
        LayoutRect parentRect;
        if (parent && parent->HasRectLayout()) {
            // The parent's rectangle is measured from the parent's pivot, so the resolved position
            // comes out in the parent's own space, as composing the maps requires.
            const LocalRect p = RectOf(*parent);
            parentRect = {p.xMin, p.yMin, p.width, p.height};
        }
        const LayoutRect r = object.Layout().Resolve(parentRect);
        const Vector2 pivot = object.Layout().pivot;
        origin = {r.x + pivot.x * r.width, r.y + pivot.y * r.height};
    }
    // The full turn seen straight on: a turn about x or y foreshortens the rectangle by the
    // cosine of its angle (edge-on at 90 degrees), one about z turns it in the plane.
    const Quaternion q = object.LocalRotation();
    // Rounding leaves cos 90 degrees at about 4e-8: edge-on is exactly flat, with no inside.
    auto snap = [](Vector3 v) {
        for (float* c : {&v.x, &v.y, &v.z}) {
            if (std::fabs(*c) < 1e-6f) {
                *c = 0.0f;
            }
        }
        return v;
    };
    const Vector3 xAxis = snap(q * Vector3{1.0f, 0.0f, 0.0f});
    const Vector3 yAxis = snap(q * Vector3{0.0f, 1.0f, 0.0f});
    const Vector3 s = object.LocalScale();
    Affine2 m;
    // The columns are the images of the unit x and y axes with their z dropped. A quarter turn
    // about z with scale 2 gives a = 0, b = 2, so (1, 0) lands on (0, 2).
    m.a = xAxis.x * s.x;
    m.b = xAxis.y * s.x;
    m.c = yAxis.x * s.y;
    m.d = yAxis.y * s.y;
    m.tx = origin.x;
    m.ty = origin.y;
    return m;
}

Canvas* UiGeometry::RootCanvasOf(const SceneObject& object) {
    Canvas* found = nullptr;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>()) {
            // The walk goes on after a match, so a canvas higher up replaces a nested one.
            found = c;
        }
    }
    return found;
}

Affine2 UiGeometry::LocalToCanvas(const SceneObject& object) {
    Canvas* root = RootCanvasOf(object);
    const SceneObject* stop = root ? &root->Object() : nullptr;
    Affine2 m;
    // Stops before the root canvas's own transform is applied. Without a canvas the walk takes in
    // the topmost ancestor too.
    for (const SceneObject* o = &object; o && o != stop; o = o->Parent()) {
        m = LocalTransform(*o) * m;
    }
    return m;
}

float UiGeometry::LocalZ(const SceneObject& object) {
    Canvas* root = RootCanvasOf(object);
    const SceneObject* stop = root ? &root->Object() : nullptr;
    float z = 0.0f;
    for (const SceneObject* o = &object; o && o != stop; o = o->Parent()) {
        // A plain sum: rotation and scale of the ancestors do not affect it.
        z += o->LocalPosition().z;
    }
    return z;
}

void UiGeometry::GetLocalCorners(const SceneObject& object, Vector3 (&corners)[4]) {
    const LocalRect r = RectOf(object);
    corners[0] = {r.xMin, r.yMin, 0.0f};
    corners[1] = {r.xMin, r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin, 0.0f};
}

void UiGeometry::GetWorldCorners(const SceneObject& object, Vector3 (&corners)[4]) {
    GetLocalCorners(object, corners);
    Canvas* canvas = RootCanvasOf(object);
    // Outside a canvas the ordinary scene transform places the corners.
    if (!canvas) {
        for (Vector3& c : corners) {
            c = object.TransformPoint(c);
        }
        return;
    }
    const Affine2 m = LocalToCanvas(object);
    const float z = LocalZ(object);
    for (Vector3& c : corners) {
        c = canvas->CanvasToWorld(m.Apply({c.x, c.y}), z);
    }
}

void UiGeometry::GetScreenCorners(const SceneObject& object, Vector2 (&corners)[4]) {
    Vector3 local[4];
    GetLocalCorners(object, local);
    Canvas* canvas = RootCanvasOf(object);
    const Affine2 m = LocalToCanvas(object);
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = m.Apply({local[i].x, local[i].y});
        corners[i] = canvas ? canvas->CanvasToScreen(p) : p;
    }
}

std::optional<Vector2> UiGeometry::ScreenPointToLocal(const SceneObject& object, Vector2 screen) {
    Canvas* canvas = RootCanvasOf(object);
    if (!canvas) {
        return std::nullopt;
    }
    const auto inCanvas = canvas->ScreenToCanvas(screen);
    const auto inverse = LocalToCanvas(object).Inverse();
    // Fails when the canvas cannot map the screen point or when the object is flattened, for
    // instance edge-on.
    if (!inCanvas || !inverse) {
        return std::nullopt;
    }
    return inverse->Apply(*inCanvas);
}

bool UiGeometry::RectangleContainsScreenPoint(const SceneObject& object, Vector2 screen) {
    const auto local = ScreenPointToLocal(object, screen);
    // Testing in the object's own space follows a turned rectangle exactly, where its screen
    // bounds would also take in the empty corners.
    return local && RectOf(object).Contains(*local);
}

RectF UiGeometry::ScreenBounds(const SceneObject& object) {
    Vector2 c[4];
    GetScreenCorners(object, c);
    // Starting from a real corner keeps the origin out of the box. A square of side 100 pixels
    // turned by 45 degrees gets a box about 141 wide.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vector2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace baize::engine
