#pragma once

#include <memory>

#include "core/shop/ShopCueItemVO.h"

namespace baize::shop {

// The cue that was active and the one that is now.
class ActiveCuesVO {
public:
    ActiveCuesVO(std::shared_ptr<ShopCueItemVO> oldActiveCue,
                 std::shared_ptr<ShopCueItemVO> currentActiveCue)
        : oldActiveCue(std::move(oldActiveCue)), currentActiveCue(std::move(currentActiveCue)) {}

    std::shared_ptr<ShopCueItemVO> oldActiveCue;
    std::shared_ptr<ShopCueItemVO> currentActiveCue;
};

}  // namespace baize::shop
