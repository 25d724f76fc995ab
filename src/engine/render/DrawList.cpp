/*
 * Records drawing calls as self-contained commands. The drawing methods limit their arguments
 * where needed and pass a command to Add, which stamps it with the current layer and innermost
 * clip, so both must be set before the call. Commands are stored in call order, and Sorted derives
 * the drawing order without moving them.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"

namespace baize::engine {

void DrawList::Clear() {
    commands_.clear();
    clips_.clear();
    layer_ = 0;
}

// Each entry is already cut by those below it, so the top one is the whole clip and a pop restores
// the outer one. Pushing x 0..100 and then 50..150 leaves 50..100.
void DrawList::PushClip(const RectF& rect) {
    clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void DrawList::PopClip() {
    if (clips_.empty()) {
        Log::Warning("draw list: clip popped without a push");
        return;
    }
    clips_.pop_back();
}

template <class T>
void DrawList::Add(T command) {
    DrawCommand c;
    c.layer = layer_;
    // No clip and an empty clip differ: clips that do not meet still store a zero-size rectangle.
    if (!clips_.empty()) {
        c.clip = clips_.back();
    }
    c.data = std::move(command);
    commands_.push_back(std::move(c));
}

void DrawList::FillRect(const RectF& rect, const Color& color) {
    Add(FillRectCommand{rect, color});
}

void DrawList::OutlineRect(const RectF& rect, const Color& color, float thickness) {
    Add(OutlineRectCommand{rect, color, std::max(thickness, 0.0f)});
}

void DrawList::Line(Vec2 from, Vec2 to, const Color& color, float width) {
    Add(LineCommand{from, to, color, std::max(width, 0.0f)});
}

void DrawList::Circle(Vec2 center, float radius, const Color& color) {
    Add(CircleCommand{center, std::max(radius, 0.0f), color, 0.0f});
}

void DrawList::CircleOutline(Vec2 center, float radius, const Color& color, float thickness) {
    Add(CircleCommand{center, std::max(radius, 0.0f), color, std::max(thickness, 0.0f)});
}

void DrawList::TriangleFan(std::vector<Vec2> points, const Color& color) {
    Add(TriangleFanCommand{std::move(points), color});
}

void DrawList::Sprite(SpriteDraw sprite) {
    sprite.fillAmount = std::clamp(sprite.fillAmount, 0.0f, 1.0f);
    // std::clamp lets NaN through, as its comparisons are false. A NaN left here would make the
    // command unequal even to itself, so it could never match the next frame's.
    if (!(sprite.fillAmount >= 0.0f)) {
        sprite.fillAmount = 0.0f;  // NaN
    }
    Add(SpriteCommand{std::move(sprite)});
}

void DrawList::Text(TextDraw text) {
    Add(TextCommand{std::move(text)});
}

void DrawList::Mesh(std::string sprite, std::vector<MeshVertex> vertices,
                    std::vector<int> indices) {
    const int count = static_cast<int>(vertices.size());
    std::vector<int> kept;
    kept.reserve(indices.size());
    // Seven indices give triangles at 0 and 3.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= 0 && b >= 0 && c >= 0 && a < count && b < count && c < count) {
            kept.insert(kept.end(), {a, b, c});
        }
    }
    if (kept.empty()) {
        return;
    }
    Add(MeshCommand{std::move(sprite), std::move(vertices), std::move(kept)});
}

// The pointers lead into commands_, so they are good only until the next added command or Clear.
// The stable sort keeps call order within a layer.
std::vector<const DrawCommand*> DrawList::Sorted() const {
    std::vector<const DrawCommand*> out;
    out.reserve(commands_.size());
    for (const DrawCommand& c : commands_) {
        out.push_back(&c);
    }
    std::stable_sort(out.begin(), out.end(), [](const DrawCommand* a, const DrawCommand* b) {
        return a->layer < b->layer;
    });
    return out;
}

std::size_t DrawList::Count(CommandKind kind) const {
    return static_cast<std::size_t>(
        std::count_if(commands_.begin(), commands_.end(),
                      [kind](const DrawCommand& c) { return c.Kind() == kind; }));
}

}  // namespace baize::engine
