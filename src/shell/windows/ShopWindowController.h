#pragma once

#include <memory>

#include "shell/windows/WindowController.h"

namespace baize::core {
class ShopActivatedSignal;
}

namespace baize::shell {

// The shop scene's controller: announces each time the shop becomes the top window. Kept
// as it is when dropped below a full-screen window.
class ShopWindowController : public engine::Cloneable<ShopWindowController, WindowController> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::ShopActivatedSignal> ShopActivatedSignal;

    void Activate() override;
    void Deactivate() override {}
    shop::PurchasePlaces GetAnalyticsPurchasePlace() const override {
        return shop::PurchasePlaces::Shop;
    }
};

}  // namespace baize::shell
