/*
 * Turns the difference between two command lists into a short list of disjoint pixel rectangles.
 * AddChanges pairs up equal commands and passes the areas of the rest to Add, which converts each
 * to whole pixels and hands it to Insert for merging. Cover also goes through Insert, to widen
 * what is already there. Once all_ is set the list stays empty and later additions return at once;
 * nothing here resets the flag.
 */
#include "engine/render/DirtyRegion.h"

#include <algorithm>
#include <cmath>

namespace baize::engine {
namespace {

using PixelRect = DirtyRegion::PixelRect;

// Strict comparisons: rectangles that only share an edge, such as x 0..10 and 10..20, do not
// overlap and stay separate.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

// The bounding box, which can hold pixels of neither: 10x10 squares at (0,0) and (5,5) give 15x15.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

bool Finite(const RectF& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}

// Longest common subsequence of two short runs, by table; the larger runs are left unmatched.
constexpr std::size_t kMaxTable = std::size_t{1} << 16;

}  // namespace

DirtyRegion::DirtyRegion(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {}

void DirtyRegion::MarkAll() {
    all_ = true;
    rects_.clear();
}

// For x 10.4 and width 5 the edges 10.4 and 15.4 become 9 and 17, so the result is 8 pixels wide.
// Clamping happens in double, before the casts, so a huge coordinate cannot overflow an int.
PixelRect DirtyRegion::PixelsOf(const RectF& area, int width, int height) {
    // One pixel of margin: positions are truncated or rounded on their way to pixels.
    const double x0 = std::clamp(std::floor(static_cast<double>(area.x)) - 1.0, 0.0, double(width));
    const double y0 =
        std::clamp(std::floor(static_cast<double>(area.y)) - 1.0, 0.0, double(height));
    const double x1 =
        std::clamp(std::ceil(static_cast<double>(area.Right())) + 1.0, 0.0, double(width));
    const double y1 =
        std::clamp(std::ceil(static_cast<double>(area.Bottom())) + 1.0, 0.0, double(height));
    // The area's own size is tested too, because the margin would otherwise give an empty area
    // some pixels.
    if (x1 <= x0 || y1 <= y0 || area.width <= 0.0f || area.height <= 0.0f) {
        return {};
    }
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

void DirtyRegion::Add(const RectF& area) {
    if (all_) {
        return;
    }
    if (!Finite(area)) {
        MarkAll();
        return;
    }
    const PixelRect rect = PixelsOf(area, width_, height_);
    if (rect.Area() > 0) {
        Insert(rect);
    }
}

void DirtyRegion::Insert(PixelRect rect) {
    // Merged until disjoint, so no pixel is drawn twice.
    for (bool merged = true; merged;) {
        merged = false;
        // A grown rectangle may meet ones already passed, so the scan starts over after each
        // merge. The erase also invalidates the iterator. Each round removes one entry, so the
        // loop ends.
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (Overlap(*it, rect)) {
                rect = Union(*it, rect);
                rects_.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(rect);
    // Disjoint rectangles can simply be summed: on a 1000x500 target, more than 300000 pixels
    // marks everything.
    std::int64_t area = 0;
    for (const PixelRect& r : rects_) {
        area += r.Area();
    }
    if (rects_.size() > kMaxRects ||
        static_cast<double>(area) > kWholeShare * static_cast<double>(width_) * height_) {
        MarkAll();
    }
}

bool DirtyRegion::Touches(const RectF& area) const {
    if (all_) {
        return true;
    }
    // The area cannot be placed, so it counts as touching whatever there is.
    if (!Finite(area)) {
        return !rects_.empty();
    }
    const PixelRect pixels = PixelsOf(area, width_, height_);
    return std::any_of(rects_.begin(), rects_.end(),
                       [&](const PixelRect& r) { return Overlap(r, pixels); });
}

bool DirtyRegion::Cover(const RectF& area) {
    if (all_ || rects_.empty()) {
        return false;
    }
    if (!Finite(area)) {
        MarkAll();
        return true;
    }
    const PixelRect pixels = PixelsOf(area, width_, height_);
    for (const PixelRect& r : rects_) {
        // A union equal to r means the pixels already lie inside it. Insert changes rects_, so the
        // loop has to be left straight after it.
        if (Overlap(r, pixels) && Union(r, pixels) != r) {
            Insert(pixels);
            return true;
        }
    }
    return false;
}

// Each area list must run parallel to its command list, index for index.
void DirtyRegion::AddChanges(const std::vector<DrawCommand>& before,
                             const std::vector<RectF>& beforeAreas,
                             const std::vector<const DrawCommand*>& after,
                             const std::vector<RectF>& afterAreas, std::vector<bool>* matched) {
    std::vector<bool> oldMatched(before.size(), false);
    std::vector<bool> newMatched(after.size(), false);
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == *after[head]) {
        oldMatched[head] = newMatched[head] = true;
        ++head;
    }
    std::size_t oldEnd = before.size();
    std::size_t newEnd = after.size();
    // Stopping at head keeps a command from being matched twice: with A A before and A after, the
    // second old A stays unmatched.
    while (oldEnd > head && newEnd > head && before[oldEnd - 1] == *after[newEnd - 1]) {
        oldMatched[--oldEnd] = true;
        newMatched[--newEnd] = true;
    }
    const std::size_t n = oldEnd - head;
    const std::size_t m = newEnd - head;
    // A middle part of 255 by 255 commands just fits. A larger one stays unmatched, which costs
    // extra drawing but misses no change.
    if (n > 0 && m > 0 && (n + 1) * (m + 1) <= kMaxTable) {
        // lengths[i][j]: common subsequence of before[head+i..] and after[head+j..].
        std::vector<std::uint16_t> lengths((n + 1) * (m + 1), 0);
        auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& {
            return lengths[i * (m + 1) + j];
        };
        // Filled from the end, since each cell reads the next row and column; the extra last row
        // and column stay 0.
        for (std::size_t i = n; i-- > 0;) {
            for (std::size_t j = m; j-- > 0;) {
                at(i, j) = before[head + i] == *after[head + j]
                               ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                               : std::max(at(i + 1, j), at(i, j + 1));
            }
        }
        // Steps towards the longer remainder: for A B C against B C D, at(1,0) is 2 and at(0,1) is
        // 1, so A is skipped, then B and C match.
        for (std::size_t i = 0, j = 0; i < n && j < m;) {
            if (before[head + i] == *after[head + j]) {
                oldMatched[head + i] = newMatched[head + j] = true;
                ++i;
                ++j;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    // Old areas count as well, so a command that moved has its former place redrawn.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!oldMatched[i]) {
            Add(beforeAreas[i]);
        }
    }
    for (std::size_t j = 0; j < after.size(); ++j) {
        if (!newMatched[j]) {
            Add(afterAreas[j]);
        }
    }
    if (matched) {
        *matched = std::move(newMatched);
    }
}

}  // namespace baize::engine
