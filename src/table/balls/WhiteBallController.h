#pragma once

#include "engine/scene/Component.h"

namespace baize::table {

// Marks the cue ball's object (the ball selection tells it from the object balls by it).
class WhiteBallController : public engine::Cloneable<WhiteBallController> {};

}  // namespace baize::table
