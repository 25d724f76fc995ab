#pragma once

#include "engine/scene/Component.h"

namespace baize::session {

// The portal's payments component: the portal takes the payments itself, so it does nothing.
class PaymentsZt : public engine::Cloneable<PaymentsZt> {};

}  // namespace baize::session
