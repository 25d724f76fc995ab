/*
 * Turns a sorted draw list into SDL calls and repaints just the parts of the frame that changed
 * while the target still holds the last one. Draw first prepares the commands, which gives the
 * area each may touch and makes cached pictures; it then compares them with the commands of the
 * last painted frame to build a dirty region, and finally clears and executes inside that region.
 * Text pictures and prescaled sprites live in caches stamped with the frame number and are dropped
 * once a frame does not use them. Preparation has to come first, because a picture loaded there
 * can change the sprite version and so force a full repaint.
 */
#include "engine/render/SdlDrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/log/Log.h"
#include "engine/text/TextRasterizer.h"

namespace baize::engine {
namespace {

SDL_Color ToSdl(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_Vertex Vertex(Vec2 p, SDL_Color color, Vec2 uv = {}) {
    return SDL_Vertex{{p.x, p.y}, color, {uv.x, uv.y}};
}

// Splits the outline into triangles that share its first point: five points give (0,1,2), (0,2,3)
// and (0,3,4). The outline must therefore be visible in full from that point, as a convex shape is
// from any corner.
void RenderFan(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_Vertex>& v) {
    if (v.size() < 3) {
        return;
    }
    std::vector<int> indices;
    indices.reserve((v.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(renderer, texture, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// One segment for about four pixels of circumference: radius 50 gives 314.2 / 4, rounded up to 79.
// Radius 5 would give 8 and is raised to 12, and from a radius of about 81 the limit of 128 holds.
int CircleSegments(float radius) {
    return std::clamp(static_cast<int>(std::ceil(2.0f * std::numbers::pi_v<float> * radius / 4.0f)),
                      12, 128);
}

// Where a ray from the rectangle's centre at angle a (radians, clockwise from +x on screen) leaves
// the rectangle.
Vec2 RimPoint(const RectF& r, float a) {
    const Vec2 c{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    const float dx = std::cos(a);
    const float dy = std::sin(a);
    // The ray leaves through the side it reaches first, so the smaller distance wins. A direction
    // almost parallel to a pair of sides skips that pair to avoid dividing by nearly zero; sine
    // and cosine are never both that small, so t ends up finite.
    float t = std::numeric_limits<float>::infinity();
    if (std::fabs(dx) > 1e-9f) {
        t = std::min(t, r.width / 2.0f / std::fabs(dx));
    }
    if (std::fabs(dy) > 1e-9f) {
        t = std::min(t, r.height / 2.0f / std::fabs(dy));
    }
    return {c.x + dx * t, c.y + dy * t};
}

// The smallest rectangle holding the points, widened by a margin.
RectF Around(const std::vector<Vec2>& points, float margin) {
    // No points give an empty area, which Meets rejects.
    if (points.empty()) {
        return {};
    }
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
}

SDL_Rect ClipPixels(const RectF& r) {
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    return {x0, y0, static_cast<int>(std::lround(r.Right())) - x0,
            static_cast<int>(std::lround(r.Bottom())) - y0};
}

// The texture pixels of a sprite's uv rectangle, as a copy takes them.
SDL_Rect SourcePixels(const SpriteDraw& s, int tw, int th) {
    // At least one pixel each way, so a very thin uv rectangle still has something to sample.
    return {static_cast<int>(std::lround(s.uv.x * tw)), static_cast<int>(std::lround(s.uv.y * th)),
            std::max(1, static_cast<int>(std::lround(s.uv.width * tw))),
            std::max(1, static_cast<int>(std::lround(s.uv.height * th)))};
}

// Strict comparisons: areas that merely share an edge do not meet, and an empty area meets
// nothing.
bool Meets(const DirtyRegion::PixelRect& rect, const RectF& area) {
    return area.width > 0.0f && area.height > 0.0f && area.x < rect.Right() &&
           area.Right() > rect.x && area.y < rect.Bottom() && area.Bottom() > rect.y;
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, TextRasterizer* text, std::string artDir,
                     Redraw redraw)
    : renderer_(renderer),
      text_(text),
      sprites_(renderer, text, std::move(artDir)),
      redraw_(redraw) {}

// Returns a picture already scaled to the sprite's pixel size, making it on first use, and puts
// its place into dst. Null means the sprite must be drawn the ordinary way, and dst is then left
// as it was. Prepare calls this as well as DrawSprite, so both have to pass the same sprite and
// clip to reach the same answer.
SDL_Texture* SdlDrawer::PrescaledCopy(const SpriteDraw& s, const std::optional<RectF>& clip,
                                      SDL_Rect* dst) {
    // The size test is negated so that a NaN size fails it too; a side below one pixel would
    // truncate to nothing.
    if (redraw_ != Redraw::Partial || s.mode != SpriteMode::Simple || s.rotation != 0.0f ||
        !(s.rect.width >= 1.0f && s.rect.height >= 1.0f)) {
        return nullptr;
    }
    // The software renderer truncates a copy's rectangle to whole pixels.
    const SDL_Rect to{static_cast<int>(s.rect.x), static_cast<int>(s.rect.y),
                      static_cast<int>(s.rect.width), static_cast<int>(s.rect.height)};
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const SDL_Rect target{0, 0, width, height};
    SDL_Rect inside;
    // A copy that leaves the target is scaled whole into a picture of its size first, which is
    // then blended like an unscaled copy: made here once, it is the same picture.
    const bool crossesEdge =
        !SDL_IntersectRect(&to, &target, &inside) || !SDL_RectEquals(&inside, &to);
    // A copy inside the target is scaled as it is blended, sampled from where a clip cuts it;
    // only an opaque picture under an opaque tint, uncut, can be made beforehand.
    const SDL_Color tint = ToSdl(s.tint);
    // On a target 800 wide, a sprite at x 780 with width 40 crosses the edge and skips these
    // tests, while one at x 700 has to pass them.
    if (!crossesEdge) {
        if (tint.a != 255 || !sprites_.Opaque(s.sprite)) {
            return nullptr;
        }
        if (clip) {
            const SDL_Rect c = ClipPixels(*clip);
            // A clip that contains the whole copy cuts nothing, so the prescaled picture can still
            // be used.
            if (!SDL_IntersectRect(&to, &c, &inside) || !SDL_RectEquals(&inside, &to)) {
                return nullptr;
            }
        }
    }
    const auto size = sprites_.Size(s.sprite);
    const SDL_Rect src = SourcePixels(s, size.first, size.second);
    if (src.w == to.w && src.h == to.h) {
        return nullptr;  // not scaled: a plain copy already is
    }
    SDL_Texture* texture = s.greyscale ? sprites_.GetGrey(s.sprite) : sprites_.Get(s.sprite);
    if (texture == nullptr) {
        return nullptr;
    }
    // The tint is part of an opaque picture made beforehand, and applied when an edge-crossing
    // one is drawn.
    const SDL_Color made = crossesEdge ? SDL_Color{255, 255, 255, 255} : tint;
    // The key holds what the made pixels depend on: sprite, grey or not, source rectangle, target
    // size and baked tint. The position is left out, so a sprite that moves without changing size
    // keeps using one picture. Alpha is left out because it is not baked in.
    const std::string key = s.sprite + (s.greyscale ? "\x1fg" : "\x1f") + std::to_string(src.x) +
                            ',' + std::to_string(src.y) + ',' + std::to_string(src.w) + ',' +
                            std::to_string(src.h) + '\x1f' + std::to_string(to.w) + ',' +
                            std::to_string(to.h) + '\x1f' + std::to_string(made.r) + ',' +
                            std::to_string(made.g) + ',' + std::to_string(made.b);
    auto it = prescaled_.find(key);
    if (it != prescaled_.end() && it->second.sprites != sprites_.Version()) {
        prescaled_.erase(it);  // made from a picture that may have changed since
        it = prescaled_.end();
    }
    if (it == prescaled_.end()) {
        // In the picture's own format, as the renderer's intermediate picture is: blending
        // takes another path between other formats.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
        TexturePtr picture(
            SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, to.w, to.h));
        // Remembered so the rest of the frame goes back to the target it was being drawn to.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        // On failure the sprite is scaled the ordinary way, and Prepare then treats it as one that
        // must be repainted whole.
        if (!picture || SDL_SetRenderTarget(renderer_, picture.get()) != 0) {
            return nullptr;
        }
        // A new target texture has undefined contents, so the copy must overwrite them, alpha
        // included, instead of blending over them.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, made.r, made.g, made.b);
        SDL_SetTextureAlphaMod(texture, 255);
        const SDL_Rect whole{0, 0, to.w, to.h};
        SDL_RenderCopy(renderer_, texture, &src, &whole);
        // SDL may hold the copy in a queue; this carries it out while the new picture is still the
        // target.
        SDL_RenderFlush(renderer_);
        // The sprite's texture is shared with DrawSprite and DrawMesh, which set its tint but not
        // its blend mode, so blending must be restored here.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, previous);
        it = prescaled_.emplace(key, Prescaled{std::move(picture), 0, sprites_.Version()}).first;
    }
    SDL_Texture* picture = it->second.texture.get();
    if (crossesEdge) {
        // The key does not hold this tint, so edge-crossing copies that differ just in tint share
        // a picture and apply their own at each use.
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(picture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(picture, tint.a);
    } else {
        // Opaque on the frame: blending would leave the same pixels.
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    }
    // Marks the entry as used in this frame; without it the sweep at the end of Draw would drop
    // the picture.
    it->second.frame = frame_;
    *dst = to;
    return picture;
}

// Works out the area a command can touch and makes its cached pictures before painting starts. The
// area must not be too small: Draw skips a command whose area misses a dirty rectangle, and pixels
// outside the area would stay stale.
SdlDrawer::Prepared SdlDrawer::Prepare(const DrawCommand& command) {
    Prepared out;
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, FillRectCommand> ||
                          std::is_same_v<T, OutlineRectCommand>) {
                out.area = c.rect;
            } else if constexpr (std::is_same_v<T, LineCommand>) {
                // Half the width plus one pixel for rounding: a horizontal line of width 4 from x
                // 10 to x 50 covers x 7 to 53.
                out.area = Around({c.from, c.to}, c.width / 2.0f + 1.0f);
            } else if constexpr (std::is_same_v<T, CircleCommand>) {
                // A single point widened on all sides: centre 100 and radius 20 give 79 to 121.
                out.area = Around({c.center}, c.radius + 1.0f);
            } else if constexpr (std::is_same_v<T, TriangleFanCommand>) {
                out.area = Around(c.points, 1.0f);
            } else if constexpr (std::is_same_v<T, MeshCommand>) {
                std::vector<Vec2> points;
                points.reserve(c.vertices.size());
                for (const MeshVertex& v : c.vertices) {
                    points.push_back(v.position);
                }
                out.area = Around(points, 1.0f);
                if (!c.sprite.empty()) {
                    sprites_.Get(c.sprite);  // loads it now: a new texture redraws all
                }
            } else if constexpr (std::is_same_v<T, SpriteCommand>) {
                const SpriteDraw& s = c.sprite;
                // The grey picture is a separate lookup, made now for the same reason as a mesh's
                // texture.
                if (s.greyscale) {
                    sprites_.GetGrey(s.sprite);
                }
                // Rotation counts in Simple mode alone; DrawSprite ignores it for sliced and
                // filled sprites.
                const bool rotated = s.mode == SpriteMode::Simple && s.rotation != 0.0f;
                const bool pie = s.mode == SpriteMode::Filled &&
                                 s.fillMethod == FillMethod::Radial360 && s.fillAmount < 1.0f;
                // A scaled copy is sampled from where a clip cuts it (and a thin cut may leave
                // nothing), unless made beforehand; rotated copies and pies are drawn whole first.
                SDL_Rect unused;
                out.wholeOnly =
                    !rotated && !pie && PrescaledCopy(s, command.clip, &unused) == nullptr;
                if (rotated) {
                    const RectF& r = s.rect;
                    // The pivot is a fraction of the rectangle, so 0.5, 0.5 turns the sprite about
                    // its centre.
                    const Vec2 pivot{r.x + s.pivot.x * r.width, r.y + s.pivot.y * r.height};
                    const float a = s.rotation * std::numbers::pi_v<float> / 180.0f;
                    const float cs = std::cos(a), sn = std::sin(a);
                    std::vector<Vec2> corners;
                    for (const Vec2 p : {Vec2{r.x, r.y}, Vec2{r.Right(), r.y},
                                         Vec2{r.Right(), r.Bottom()}, Vec2{r.x, r.Bottom()}}) {
                        // With y growing downwards this turns clockwise for positive angles, as
                        // SDL's rotated copy does: at 90 degrees an offset of (10, 0) becomes (0,
                        // 10).
                        const Vec2 d = p - pivot;
                        corners.push_back(
                            {pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs});
                    }
                    out.area = Around(corners, 2.0f);
                } else {
                    out.area = s.rect;
                }
            } else if constexpr (std::is_same_v<T, TextCommand>) {
                // The area comes from the finished picture, since text may be larger than the
                // rectangle it is aligned in. With no picture the area stays empty and textMade
                // still tells whether rendering was tried.
                if (CachedText* cached = Text(c.text, &out.textMade); cached && cached->texture) {
                    const SDL_FRect d = TextRect(c.text, *cached);
                    out.area = {d.x, d.y, d.w, d.h};
                }
            }
        },
        command.data);
    // Uses the same pixel rounding as ApplyClip, so the area agrees with what the clip lets
    // through.
    if (command.clip) {
        const SDL_Rect clip = ClipPixels(*command.clip);
        out.area =
            clip.w <= 0 || clip.h <= 0
                ? RectF{}
                : Intersect(out.area, {static_cast<float>(clip.x), static_cast<float>(clip.y),
                                       static_cast<float>(clip.w), static_cast<float>(clip.h)});
    }
    return out;
}

// Sets the renderer's clip to the command's own clip, cut to the given rectangle if there is one.
// False means nothing would remain; the previous clip is then still set, so the command must not
// be executed.
bool SdlDrawer::ApplyClip(const DrawCommand& command, const SDL_Rect* within) {
    if (!command.clip) {
        // Without a clip of its own the command is limited by the dirty rectangle, or not at all
        // when within is null.
        SDL_RenderSetClipRect(renderer_, within);
        return true;
    }
    SDL_Rect clip = ClipPixels(*command.clip);
    if (clip.w <= 0 || clip.h <= 0) {
        return false;  // clipped away entirely
    }
    if (within) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&clip, within, &both)) {
            return false;
        }
        clip = both;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    return true;
}

// Brings the target up to date with the list and tells whether anything was painted. On false the
// target still shows the last painted frame, and the record of that frame is left as it is.
bool SdlDrawer::Draw(const DrawList& list, const Color& clear) {
    // Advanced before preparation, so the cache entries used from here on carry the new number and
    // survive the sweep.
    ++frame_;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const std::vector<const DrawCommand*> sorted = list.Sorted();
    std::vector<Prepared> prepared;
    std::vector<RectF> areas;
    prepared.reserve(sorted.size());
    areas.reserve(sorted.size());
    for (const DrawCommand* command : sorted) {
        prepared.push_back(Prepare(*command));
        areas.push_back(prepared.back().area);
    }

    region_ = DirtyRegion(width, height);
    // A partial repaint relies on the old pixels, so the size, clear colour and sprite version
    // must match those of the last painted frame, and there must have been one. The version is
    // read after preparation, so pictures loaded there count.
    if (!kept_ || !(clear == lastClear_) || width != lastWidth_ || height != lastHeight_ ||
        sprites_.Version() != lastSprites_) {
        region_.MarkAll();
    } else {
        std::vector<bool> matched;
        // The last commands and their areas are parallel lists in draw order, as are the current
        // ones.
        region_.AddChanges(last_, lastAreas_, sorted, areas, &matched);
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (matched[i] && prepared[i].textMade) {
                region_.MarkAll();  // an unchanged text drawn anew may not look the same
            }
        }
        // In this mode any change repaints the frame, yet an unchanged list still paints nothing.
        if (redraw_ == Redraw::Whole && !region_.Empty()) {
            region_.MarkAll();
        }
        // Covering one whole-only sprite can make the region reach another, so passes repeat until
        // one adds nothing. If a change touches A, and A overlaps B, the first or second pass
        // takes B in as well. Cover stands before the "or" so that it still runs when grew is
        // already true.
        for (bool grew = true; grew && !region_.All();) {
            grew = false;
            for (std::size_t i = 0; i < sorted.size(); ++i) {
                if (prepared[i].wholeOnly && region_.Touches(areas[i])) {
                    grew = region_.Cover(areas[i]) || grew;
                }
            }
        }
    }

    const bool drawn = !region_.Empty();
    if (drawn) {
        const SDL_Color c = ToSdl(clear);
        if (region_.All()) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderClear(renderer_);
            // Translucent filled rectangles need this mode; clearing the target does not depend on
            // it.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            for (const DrawCommand* command : sorted) {
                if (ApplyClip(*command, nullptr)) {
                    Execute(*command);
                }
            }
        } else {
            // Each rectangle is painted like a small frame of its own: cleared, then drawn over in
            // list order. A command that spans two rectangles is executed twice, cut to a
            // different one each time.
            for (const DirtyRegion::PixelRect& rect : region_.Rects()) {
                const SDL_Rect pixels{rect.x, rect.y, rect.width, rect.height};
                SDL_RenderSetClipRect(renderer_, &pixels);
                // The clear colour has to replace the old pixels; with blending, a translucent one
                // would let the last frame show through.
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(renderer_, &pixels);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                for (std::size_t i = 0; i < sorted.size(); ++i) {
                    if (Meets(rect, areas[i]) && ApplyClip(*sorted[i], &pixels)) {
                        Execute(*sorted[i]);
                    }
                }
            }
        }
        // The clip of the last command must not limit whatever is drawn next with this renderer.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderFlush(renderer_);
        last_.clear();
        last_.reserve(sorted.size());
        // The sorted list holds pointers, so the commands themselves are copied to be compared
        // with the next frame's.
        for (const DrawCommand* command : sorted) {
            last_.push_back(*command);
        }
        // Moved from only now, because the painting loop above still reads the areas.
        lastAreas_ = std::move(areas);
        lastClear_ = clear;
        lastWidth_ = width;
        lastHeight_ = height;
        // Read again after painting, so a picture first loaded while drawing does not by itself
        // cause a full repaint next time.
        lastSprites_ = sprites_.Version();
        kept_ = true;
    }
    // Runs even when nothing was painted: preparation has already stamped what this list uses, so
    // just the entries it no longer needs go.
    for (auto it = texts_.begin(); it != texts_.end();) {
        it = it->second.frame == frame_ ? std::next(it) : texts_.erase(it);
    }
    for (auto it = prescaled_.begin(); it != prescaled_.end();) {
        it = it->second.frame == frame_ ? std::next(it) : prescaled_.erase(it);
    }
    return drawn;
}

// Passes a command to its drawing method; the caller must have set the clip with ApplyClip.
// Sprites also receive the clip itself, because PrescaledCopy decides by it. A command type
// without a branch still compiles but draws nothing, so a new type needs one here and in Prepare.
void SdlDrawer::Execute(const DrawCommand& command) {
    std::visit(
        [this, &command](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, FillRectCommand>) {
                DrawFillRect(c);
            } else if constexpr (std::is_same_v<T, OutlineRectCommand>) {
                DrawOutlineRect(c);
            } else if constexpr (std::is_same_v<T, LineCommand>) {
                DrawLine(c);
            } else if constexpr (std::is_same_v<T, CircleCommand>) {
                DrawCircle(c);
            } else if constexpr (std::is_same_v<T, TriangleFanCommand>) {
                DrawFan(c);
            } else if constexpr (std::is_same_v<T, SpriteCommand>) {
                DrawSprite(c.sprite, command.clip);
            } else if constexpr (std::is_same_v<T, TextCommand>) {
                DrawText(c.text);
            } else if constexpr (std::is_same_v<T, MeshCommand>) {
                DrawMesh(c);
            }
        },
        command.data);
}

void SdlDrawer::DrawFillRect(const FillRectCommand& c) {
    const SDL_Color color = ToSdl(c.color);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const SDL_FRect r{c.rect.x, c.rect.y, c.rect.width, c.rect.height};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlDrawer::DrawOutlineRect(const OutlineRectCommand& c) {
    // At most half of the shorter side, so opposite bands cannot overlap. A 10 by 6 rectangle with
    // thickness 5 gets 3: top and bottom bands fill it and the side bands have height 0.
    const float t = std::min({c.thickness, c.rect.width / 2.0f, c.rect.height / 2.0f});
    if (t <= 0.0f) {
        return;
    }
    const RectF& r = c.rect;
    // Four bands inside the rectangle, not overlapping, so translucent outlines stay even.
    DrawFillRect({{r.x, r.y, r.width, t}, c.color});
    DrawFillRect({{r.x, r.Bottom() - t, r.width, t}, c.color});
    // The side bands start below the top band and end above the bottom one, leaving the corners to
    // those two.
    DrawFillRect({{r.x, r.y + t, t, r.height - 2 * t}, c.color});
    DrawFillRect({{r.Right() - t, r.y + t, t, r.height - 2 * t}, c.color});
}

void SdlDrawer::DrawLine(const LineCommand& c) {
    const Vec2 d = c.to - c.from;
    const float length = d.Length();
    // A line of no length has no direction, and the division below would be by zero.
    if (length <= 0.0f || c.width <= 0.0f) {
        return;
    }
    // The direction turned by a right angle and scaled to half the width. From (0, 0) to (10, 0)
    // with width 4 it is (0, 2), so the corners lie at y 2 and y -2.
    const Vec2 n = Vec2{-d.y / length, d.x / length} * (c.width / 2.0f);
    const SDL_Color color = ToSdl(c.color);
    RenderFan(renderer_, nullptr,
              {Vertex(c.from + n, color), Vertex(c.to + n, color), Vertex(c.to - n, color),
               Vertex(c.from - n, color)});
}

void SdlDrawer::DrawCircle(const CircleCommand& c) {
    if (c.radius <= 0.0f) {
        return;
    }
    const SDL_Color color = ToSdl(c.color);
    const int segments = CircleSegments(c.radius);
    auto rim = [&](int i, float radius) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
        return Vec2{c.center.x + radius * std::cos(a), c.center.y + radius * std::sin(a)};
    };
    // No thickness, or one that reaches the centre, means a filled disc; anything between gives a
    // ring.
    if (c.thickness <= 0.0f || c.thickness >= c.radius) {
        std::vector<SDL_Vertex> v{Vertex(c.center, color)};
        // Runs one past the last segment, so the final rim point repeats the first and closes the
        // circle.
        for (int i = 0; i <= segments; ++i) {
            v.push_back(Vertex(rim(i, c.radius), color));
        }
        RenderFan(renderer_, nullptr, v);
        return;
    }
    std::vector<SDL_Vertex> v;
    std::vector<int> indices;
    const float inner = c.radius - c.thickness;
    // Outer points get even indices and inner points odd ones, again with the first pair repeated
    // at the end.
    for (int i = 0; i <= segments; ++i) {
        v.push_back(Vertex(rim(i, c.radius), color));
        v.push_back(Vertex(rim(i, inner), color));
    }
    for (int i = 0; i < segments; ++i) {
        const int o = i * 2;
        // Two triangles for each piece of the ring: the first uses points 0 to 3 as (0,1,2) and
        // (1,3,2).
        indices.insert(indices.end(), {o, o + 1, o + 2, o + 1, o + 3, o + 2});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlDrawer::DrawFan(const TriangleFanCommand& c) {
    const SDL_Color color = ToSdl(c.color);
    std::vector<SDL_Vertex> v;
    v.reserve(c.points.size());
    for (const Vec2& p : c.points) {
        v.push_back(Vertex(p, color));
    }
    RenderFan(renderer_, nullptr, v);
}

void SdlDrawer::DrawMesh(const MeshCommand& m) {
    // Without a texture, whether none is named or none is found, the mesh is drawn in its vertex
    // colours alone.
    SDL_Texture* texture = m.sprite.empty() ? nullptr : sprites_.Get(m.sprite);
    if (texture != nullptr) {
        // Sprites leave their tint on the shared texture, and it would otherwise colour the mesh
        // as well.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    std::vector<SDL_Vertex> v;
    v.reserve(m.vertices.size());
    for (const MeshVertex& vertex : m.vertices) {
        v.push_back(Vertex(vertex.position, ToSdl(vertex.color), vertex.uv));
    }
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), m.indices.data(),
                       static_cast<int>(m.indices.size()));
}

// Draws a sprite from its prescaled picture if there is one, and otherwise cuts and scales the
// texture according to the mode. Source positions are kept in texture pixels and destinations in
// frame pixels.
void SdlDrawer::DrawSprite(const SpriteDraw& s, const std::optional<RectF>& clip) {
    SDL_Rect to;
    // The prescaled picture already carries the tint, baked in or set on it, so nothing below is
    // needed.
    if (SDL_Texture* prescaled = PrescaledCopy(s, clip, &to)) {
        SDL_RenderCopy(renderer_, prescaled, nullptr, &to);
        return;
    }
    SDL_Texture* texture = s.greyscale ? sprites_.GetGrey(s.sprite) : sprites_.Get(s.sprite);
    if (texture == nullptr || s.rect.width <= 0.0f || s.rect.height <= 0.0f) {
        return;
    }
    // Plain variables, not a structured binding: the lambdas below capture them.
    const auto size = sprites_.Size(s.sprite);
    const int tw = size.first;
    const int th = size.second;
    const SDL_Color tint = ToSdl(s.tint);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // Texture pixels of the uv rectangle.
    const float sx = s.uv.x * tw;
    const float sy = s.uv.y * th;
    const float sw = s.uv.width * tw;
    const float sh = s.uv.height * th;
    // Draws one part of the sprite. Empty parts are dropped before rounding, since the minimum of
    // one source pixel would otherwise stretch a pixel over a border of width zero.
    auto copy = [&](float srcX, float srcY, float srcW, float srcH, const RectF& dst) {
        if (srcW <= 0.0f || srcH <= 0.0f || dst.width <= 0.0f || dst.height <= 0.0f) {
            return;
        }
        const SDL_Rect src{static_cast<int>(std::lround(srcX)), static_cast<int>(std::lround(srcY)),
                           std::max(1, static_cast<int>(std::lround(srcW))),
                           std::max(1, static_cast<int>(std::lround(srcH)))};
        const SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
        SDL_RenderCopyF(renderer_, texture, &src, &d);
    };

    switch (s.mode) {
    case SpriteMode::Simple: {
        if (s.rotation != 0.0f) {
            const SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                               std::max(1, static_cast<int>(std::lround(sw))),
                               std::max(1, static_cast<int>(std::lround(sh)))};
            const SDL_FRect d{s.rect.x, s.rect.y, s.rect.width, s.rect.height};
            // SDL takes the pivot relative to the destination's top left corner, so the
            // rectangle's position is not added.
            const SDL_FPoint pivot{s.pivot.x * s.rect.width, s.pivot.y * s.rect.height};
            SDL_RenderCopyExF(renderer_, texture, &src, &d, s.rotation, &pivot, SDL_FLIP_NONE);
        } else {
            copy(sx, sy, sw, sh, s.rect);
        }
        break;
    }
    case SpriteMode::Sliced: {
        const RectF& r = s.rect;
        float l = s.slice.left, t = s.slice.top, rt = s.slice.right, b = s.slice.bottom;
        // Borders larger than the rectangle shrink together so the corners still meet.
        const float fx = l + rt > r.width ? r.width / (l + rt) : 1.0f;
        const float fy = t + b > r.height ? r.height / (t + b) : 1.0f;
        // Destination borders after shrinking: two borders of 12 in a width of 18 are scaled by
        // 0.75 to 9 each, which leaves a middle column of width 0 that copy skips.
        const float dl = l * fx, dr = rt * fx, dt = t * fy, db = b * fy;
        // Four cut lines on each axis bound the nine parts. The source keeps its full borders;
        // shrinking affects the destination alone. Corners keep their size unless shrunk, edges
        // stretch along one axis and the middle along both.
        const float srcX[4] = {sx, sx + l, sx + sw - rt, sx + sw};
        const float srcY[4] = {sy, sy + t, sy + sh - b, sy + sh};
        const float dstX[4] = {r.x, r.x + dl, r.Right() - dr, r.Right()};
        const float dstY[4] = {r.y, r.y + dt, r.Bottom() - db, r.Bottom()};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                copy(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row],
                     {dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]});
            }
        }
        break;
    }
    case SpriteMode::Filled: {
        const float amount = s.fillAmount;
        if (amount <= 0.0f) {
            break;
        }
        const RectF& r = s.rect;
        if (s.fillMethod == FillMethod::Horizontal) {
            // Source and destination are cut by the same fraction, so the picture is uncovered
            // from the left and not squeezed.
            copy(sx, sy, sw * amount, sh, {r.x, r.y, r.width * amount, r.height});
        } else if (s.fillMethod == FillMethod::Vertical) {
            // Uncovered from the bottom: amount 0.25 of a height of 100 draws the lowest 25
            // pixels, starting 75 below the top.
            copy(sx, sy + sh * (1.0f - amount), sw, sh * amount,
                 {r.x, r.y + r.height * (1.0f - amount), r.width, r.height * amount});
        } else if (amount >= 1.0f) {
            copy(sx, sy, sw, sh, r);
        } else {
            // A pie from twelve o'clock: rim points at the start, every corner passed, the end.
            const float pi = std::numbers::pi_v<float>;
            // Angles grow clockwise from the right because y points down, so minus a quarter turn
            // is straight up.
            const float start = -pi / 2.0f;
            // The sign carries the direction: 0.25 clockwise is plus a quarter turn and ends at
            // three o'clock.
            const float sweep = 2.0f * pi * amount * (s.fillClockwise ? 1.0f : -1.0f);
            std::vector<float> angles{start};
            const float hw = r.width / 2.0f, hh = r.height / 2.0f;
            // Top right, bottom right, bottom left, top left. They are computed from the half
            // sizes because corners lie on the diagonals at 45 degrees only in a square.
            const float corners[4] = {std::atan2(-hh, hw), std::atan2(hh, hw), std::atan2(hh, -hw),
                                      std::atan2(-hh, -hw)};
            std::vector<float> passed;
            for (float corner : corners) {
                // Offset of the corner from the start along the sweep direction, in [0, 2pi).
                float offset = (corner - start) * (s.fillClockwise ? 1.0f : -1.0f);
                // Two full turns are added because fmod keeps the sign of a negative argument. In
                // a square filled clockwise the top right corner is at an eighth of a turn and the
                // top left one, an eighth before the start, at seven eighths. An amount of 0.25
                // therefore passes the top right corner alone; without that point the pie's edge
                // would cut straight across it.
                offset = std::fmod(offset + 4.0f * pi, 2.0f * pi);
                if (offset > 0.0f && offset < std::fabs(sweep)) {
                    passed.push_back(offset);
                }
            }
            // The fan needs its rim points in sweep order, while the corners were visited in a
            // fixed order that does not depend on direction.
            std::sort(passed.begin(), passed.end());
            for (float offset : passed) {
                angles.push_back(start + offset * (s.fillClockwise ? 1.0f : -1.0f));
            }
            angles.push_back(start + sweep);
            // Maps a point of the destination to the same relative place in the uv rectangle, then
            // divides by the texture size, since geometry takes coordinates from 0 to 1.
            auto uvOf = [&](Vec2 p) {
                return Vec2{(sx + (p.x - r.x) / r.width * sw) / tw,
                            (sy + (p.y - r.y) / r.height * sh) / th};
            };
            const Vec2 centre{r.x + hw, r.y + hh};
            const SDL_Color vertexColor = tint;
            // Geometry takes its tint from the vertices.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            // The centre comes first, so RenderFan joins the rim points to it, which also works
            // for pies of more than half a turn.
            std::vector<SDL_Vertex> v{Vertex(centre, vertexColor, uvOf(centre))};
            for (float a : angles) {
                const Vec2 p = RimPoint(r, a);
                v.push_back(Vertex(p, vertexColor, uvOf(p)));
            }
            RenderFan(renderer_, texture, v);
        }
        break;
    }
    }
}

// Finds the picture of a text or renders it on first use, and marks it as used in this frame. The
// flag is set only when rendering was tried now and is otherwise left alone; it may be null.
// Without a rasterizer or with an empty text the result is null.
SdlDrawer::CachedText* SdlDrawer::Text(const TextDraw& t, bool* made) {
    if (text_ == nullptr || t.text.empty()) {
        return nullptr;
    }
    // Colour, vertical alignment and position are left out because they are applied when drawing,
    // so a text that moves or changes colour keeps its picture.
    const std::string key = t.font + '\x1f' + std::to_string(t.size) + '\x1f' +
                            std::to_string(t.wrapWidth) + '\x1f' +
                            std::to_string(static_cast<int>(t.horizontal)) + '\x1f' + t.text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SurfacePtr surface;
        try {
            surface = text_->Render(t.text, t.font, t.size, t.wrapWidth, t.horizontal);
        } catch (const std::exception& e) {
            Log::Warning("text not drawn: ", e.what());
        }
        // Stored even when rendering failed: the empty entry keeps a failing text from being tried
        // and logged again while it stays in the list.
        CachedText cached;
        if (surface) {
            cached.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            cached.width = surface->w;
            cached.height = surface->h;
            if (cached.texture) {
                SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
            }
        }
        it = texts_.emplace(key, std::move(cached)).first;
        if (made) {
            *made = true;
        }
    }
    it->second.frame = frame_;
    return &it->second;
}

// Places the picture at its own size, without scaling. Text wider than its rectangle sticks out:
// 120 pixels centred in a width of 100 at x 0 start at -10.
SDL_FRect SdlDrawer::TextRect(const TextDraw& t, const CachedText& cached) const {
    float x = t.rect.x;
    if (t.horizontal == HorizontalAlign::Center) {
        x += (t.rect.width - cached.width) / 2.0f;
    } else if (t.horizontal == HorizontalAlign::Right) {
        x += t.rect.width - cached.width;
    }
    float y = t.rect.y;
    if (t.vertical == VerticalAlign::Middle) {
        y += (t.rect.height - cached.height) / 2.0f;
    } else if (t.vertical == VerticalAlign::Bottom) {
        y += t.rect.height - cached.height;
    }
    // Whole pixels keep glyphs crisp.
    return {std::round(x), std::round(y), static_cast<float>(cached.width),
            static_cast<float>(cached.height)};
}

void SdlDrawer::DrawText(const TextDraw& t) {
    CachedText* cached = Text(t, nullptr);
    // A cached entry can lack a texture after a failed rendering, so both are checked.
    if (cached == nullptr || !cached->texture) {
        return;
    }
    const SDL_Color color = ToSdl(t.color);
    SDL_SetTextureColorMod(cached->texture.get(), color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(cached->texture.get(), color.a);
    const SDL_FRect d = TextRect(t, *cached);
    SDL_RenderCopyF(renderer_, cached->texture.get(), nullptr, &d);
}

}  // namespace baize::engine
