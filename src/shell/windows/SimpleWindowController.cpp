/*
 * Asking this window for a purchase place throws, so callers must be ready for it.
 */
#include "shell/windows/SimpleWindowController.h"

#include "core/types/NotImplementedError.h"

namespace baize::shell {

shop::PurchasePlaces SimpleWindowController::GetAnalyticsPurchasePlace() const {
    throw core::NotImplementedError("SimpleWindowController has no purchase place");
}

}  // namespace baize::shell
