#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Geometry.h"

namespace baize::engine {

// The pixels of a frame that may differ from the frame before: a few rectangles, or all of it.
// Built by comparing the two frames' commands in drawing order: commands equal in content, layer
// and clip that keep their relative order draw the same pixels, so only the areas of the other
// commands (old and new) need drawing again.
class DirtyRegion {
public:
    struct PixelRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        int Right() const { return x + width; }
        int Bottom() const { return y + height; }
        std::int64_t Area() const { return std::int64_t{width} * height; }
        friend bool operator==(const PixelRect&, const PixelRect&) = default;
    };

    // Past this share of the target, or this many rectangles, the whole target is cheaper.
    static constexpr double kWholeShare = 0.6;
    static constexpr std::size_t kMaxRects = 16;

    DirtyRegion(int width, int height);

    void MarkAll();
    // Adds an area (screen pixels, fractional), widened by a pixel for rounding and clamped to the
    // target. A non-finite area marks everything.
    void Add(const RectF& area);
    // Grows every rectangle that meets the area so it holds the area's pixels; true when one grew.
    bool Cover(const RectF& area);
    bool Touches(const RectF& area) const;

    bool All() const { return all_; }
    bool Empty() const { return !all_ && rects_.empty(); }
    // Disjoint rectangles inside the target; meaningless when All().
    const std::vector<PixelRect>& Rects() const { return rects_; }

    // Adds the areas of the commands that are not matched between the frames. before and after
    // are in drawing order, each command with the area it may touch. matched (optional) receives,
    // for each command of after, whether an equal command of before was matched to it.
    void AddChanges(const std::vector<DrawCommand>& before, const std::vector<RectF>& beforeAreas,
                    const std::vector<const DrawCommand*>& after,
                    const std::vector<RectF>& afterAreas, std::vector<bool>* matched = nullptr);

    // The pixels an area may touch, rounded outward and clamped to a target.
    static PixelRect PixelsOf(const RectF& area, int width, int height);

private:
    void Insert(PixelRect rect);

    int width_;
    int height_;
    bool all_ = false;
    std::vector<PixelRect> rects_;
};

}  // namespace baize::engine
