#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Geometry.h"
#include "engine/text/TextAlign.h"

namespace baize::engine {

enum class SpriteMode { Simple, Sliced, Filled };
// Horizontal fills from the left, vertical from the bottom, radial from twelve o'clock.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Border widths of a sliced sprite, in texture pixels; drawn at the same size on screen.
struct Insets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    friend bool operator==(const Insets&, const Insets&) = default;
};

struct SpriteDraw {
    RectF rect;
    std::string sprite;
    Color tint = Color::White();
    // Part of the texture shown, 0..1 with the origin top-left.
    RectF uv{0.0f, 0.0f, 1.0f, 1.0f};
    SpriteMode mode = SpriteMode::Simple;
    Insets slice;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // clamped to 0..1 when added
    bool fillClockwise = true;
    // Simple sprites only: rotation in degrees, clockwise on screen, about the pivot given as a
    // fraction of the rectangle.
    float rotation = 0.0f;
    Vec2 pivot{0.5f, 0.5f};
    // Drawn from the texture's grey version (luminance, alpha kept).
    bool greyscale = false;

    friend bool operator==(const SpriteDraw&, const SpriteDraw&) = default;
};

struct TextDraw {
    RectF rect;
    std::string text;
    std::string font;  // empty: the default font
    int size = 16;
    Color color = Color::Black();
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    float wrapWidth = 0.0f;  // 0: no wrapping

    friend bool operator==(const TextDraw&, const TextDraw&) = default;
};

struct FillRectCommand {
    RectF rect;
    Color color;

    friend bool operator==(const FillRectCommand&, const FillRectCommand&) = default;
};
struct OutlineRectCommand {
    RectF rect;
    Color color;
    float thickness;

    friend bool operator==(const OutlineRectCommand&, const OutlineRectCommand&) = default;
};
struct LineCommand {
    Vec2 from;
    Vec2 to;
    Color color;
    float width;

    friend bool operator==(const LineCommand&, const LineCommand&) = default;
};
struct CircleCommand {
    Vec2 center;
    float radius;
    Color color;
    float thickness;  // 0: filled

    friend bool operator==(const CircleCommand&, const CircleCommand&) = default;
};
// A fan around points[0]; the first rim point is points[1].
struct TriangleFanCommand {
    std::vector<Vec2> points;
    Color color;

    friend bool operator==(const TriangleFanCommand&, const TriangleFanCommand&) = default;
};
struct SpriteCommand {
    SpriteDraw sprite;

    friend bool operator==(const SpriteCommand&, const SpriteCommand&) = default;
};
struct MeshVertex {
    Vec2 position;
    // Texture coordinates, 0..1 with the origin top-left.
    Vec2 uv;
    Color color = Color::White();

    friend bool operator==(const MeshVertex&, const MeshVertex&) = default;
};
// Triangles (three indices each) over the vertices, textured with the sprite when it names
// one; vertex colours tint the texture (or colour the triangles on their own without it).
struct MeshCommand {
    std::string sprite;
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;

    friend bool operator==(const MeshCommand&, const MeshCommand&) = default;
};
struct TextCommand {
    TextDraw text;

    friend bool operator==(const TextCommand&, const TextCommand&) = default;
};

enum class CommandKind { FillRect, OutlineRect, Line, Circle, TriangleFan, Sprite, Text, Mesh };
inline constexpr std::size_t kCommandKinds = 8;

struct DrawCommand {
    int layer = 0;
    // Clip in effect when the command was added (the intersection of the pushed clips).
    std::optional<RectF> clip;
    std::variant<FillRectCommand, OutlineRectCommand, LineCommand, CircleCommand,
                 TriangleFanCommand, SpriteCommand, TextCommand, MeshCommand>
        data;

    CommandKind Kind() const { return static_cast<CommandKind>(data.index()); }

    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

// What to draw this frame. The interface and the table fill it every frame; the renderer compares
// it with the frame before to redraw only what changed. Commands draw by layer (lower first) and,
// within a layer, in the order added. Layer and clip are states that apply to the commands added
// after they are set.
class DrawList {
public:
    void Clear();

    void SetLayer(int layer) { layer_ = layer; }
    int Layer() const { return layer_; }

    void PushClip(const RectF& rect);
    // An unmatched pop is ignored.
    void PopClip();
    std::size_t ClipDepth() const { return clips_.size(); }

    void FillRect(const RectF& rect, const Color& color);
    void OutlineRect(const RectF& rect, const Color& color, float thickness = 1.0f);
    void Line(Vec2 from, Vec2 to, const Color& color, float width = 1.0f);
    void Circle(Vec2 center, float radius, const Color& color);
    void CircleOutline(Vec2 center, float radius, const Color& color, float thickness = 1.0f);
    void TriangleFan(std::vector<Vec2> points, const Color& color);
    void Sprite(SpriteDraw sprite);
    void Text(TextDraw text);
    // Indices out of range, and a trailing incomplete triangle, are dropped.
    void Mesh(std::string sprite, std::vector<MeshVertex> vertices, std::vector<int> indices);

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    // Commands in drawing order.
    std::vector<const DrawCommand*> Sorted() const;
    std::size_t Count(CommandKind kind) const;
    bool Empty() const { return commands_.empty(); }

private:
    template <class T>
    void Add(T command);

    std::vector<DrawCommand> commands_;
    std::vector<RectF> clips_;
    int layer_ = 0;
};

}  // namespace baize::engine
