#pragma once

#include "core/types/ShopType.h"

namespace baize::shell {

// A part of a dialog button; the factory initialises them by ascending ForcedOrder, so their
// click listeners run in that order.
class IDialogButtonController {
public:
    virtual ~IDialogButtonController() = default;
    virtual int ForcedOrder() const = 0;
    virtual void Initialize() = 0;
};

// The shop button of a dialog: the factory tells it which page of the shop to open.
class IShopPageButton {
public:
    virtual ~IShopPageButton() = default;
    virtual void SetShopType(shop::ShopType page) = 0;
};

}  // namespace baize::shell
