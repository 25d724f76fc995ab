/*
 * Sizes a tooltip's background and orients it for the chosen anchor. The anchor's two enum values
 * pick an entry from a 3 by 3 table, and that entry decides how size, scale and angle are written
 * to the background's object. A missing background or an index outside the table is logged and
 * changes nothing.
 */
#include "shell/tooltip/TooltipController.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "shell/layout/Anchor.h"

namespace baize::shell {

namespace {

// What one anchor choice does to the background. degrees counts only when rotate is set; without
// mirror or rotate the present scale or angle is kept, not reset.
struct Turn {
    bool swapSize;
    bool mirror;
    bool rotate;
    float degrees;
};

// Rows by horizontal choice, columns by vertical choice (top, centre, bottom).
constexpr Turn kTurns[3][3] = {
    // LEFT
    {{true, false, true, -90.0f}, {false, false, true, -90.0f}, {true, true, true, -90.0f}},
    // CENTER
    {{true, false, false, 0.0f}, {false, false, false, 0.0f}, {true, false, false, 0.0f}},
    // RIGHT
    {{true, true, true, 90.0f}, {false, false, false, 0.0f}, {true, false, true, 90.0f}},
};

}  // namespace

void TooltipController::SetRectLayoutToBackground(float sizeDelta_x, float sizeDelta_y,
                                                  const Anchor& anchore) {
    engine::Image* background = Background.Get();
    if (background == nullptr) {
        engine::Log::Error("The tooltip has no background to size");
        return;
    }
    // The enum values serve directly as indices, so their order must match the rows and columns of
    // kTurns.
    const auto h = static_cast<int>(anchore.Horizontal);
    const auto v = static_cast<int>(anchore.Vertical);
    if (h < 0 || h > 2 || v < 0 || v > 2) {
        engine::Log::Error("Unexpected tooltip anchor: ", h, ", ", v);
        return;
    }
    const Turn& turn = kTurns[h][v];
    engine::SceneObject& object = background->Object();
    engine::RectLayout& rect = object.AddRectLayout();
    // For left and top, a request of 260 x 100 is stored as 100 x 260; the turn by -90 degrees
    // then makes it cover 260 x 100 again.
    rect.sizeDelta = turn.swapSize ? engine::Vector2{sizeDelta_y, sizeDelta_x}
                                   : engine::Vector2{sizeDelta_x, sizeDelta_y};
    engine::Vector3 scale = object.LocalScale();
    if (turn.mirror) {
        scale.x = -1.0f;
    }
    object.SetLocalScale(scale);
    engine::Vector3 euler = object.LocalEulerAngles();
    if (turn.rotate) {
        euler.z = turn.degrees;
    }
    object.SetLocalEulerAngles(euler);
}

}  // namespace baize::shell
