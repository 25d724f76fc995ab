#pragma once

#include "engine/scene/Component.h"

namespace baize::shell {

// Marks an object of the templates; it has no behaviour of its own.
class VoskInactivityController : public engine::Cloneable<VoskInactivityController> {};

}  // namespace baize::shell
