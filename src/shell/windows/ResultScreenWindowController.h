#pragma once

#include "shell/windows/WindowController.h"

namespace baize::shell {

// The table's result screen: kept as it is when dropped below a full-screen window; nothing can
// be bought from it.
class ResultScreenWindowController
    : public engine::Cloneable<ResultScreenWindowController, WindowController> {
public:
    void Deactivate() override {}
    // NotImplementedError: the window has no purchase place.
    shop::PurchasePlaces GetAnalyticsPurchasePlace() const override;
};

}  // namespace baize::shell
