#pragma once

#include "shell/windows/WindowController.h"

namespace baize::shell {

// A plain window: shown and hidden by the stack; nothing can be bought from it.
class SimpleWindowController : public engine::Cloneable<SimpleWindowController, WindowController> {
public:
    // NotImplementedError: the window has no purchase place.
    shop::PurchasePlaces GetAnalyticsPurchasePlace() const override;
};

}  // namespace baize::shell
