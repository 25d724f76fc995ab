/*
 * Asking this window for a purchase place throws, so callers must be ready for the exception.
 */
#include "shell/windows/ResultScreenWindowController.h"

#include "core/types/NotImplementedError.h"

namespace baize::shell {

shop::PurchasePlaces ResultScreenWindowController::GetAnalyticsPurchasePlace() const {
    throw core::NotImplementedError("ResultScreenWindowController has no purchase place");
}

}  // namespace baize::shell
