#pragma once

#include <memory>
#include <vector>

#include "common/values/NotifiableValue.h"
#include "core/shop/TableItem.h"

namespace baize::core {

// The table decoration of the catalogue, in configuration order, with the player's active items
// and the workshop's preview choice (empty until set).
class ShopTableItems {
public:
    ShopTableItems() = default;
    ShopTableItems(const ShopTableItems&) = delete;
    ShopTableItems& operator=(const ShopTableItems&) = delete;

    std::vector<std::shared_ptr<TableItem>> Frames;
    std::vector<std::shared_ptr<TableItem>> Cloths;
    std::vector<std::shared_ptr<TableItem>> Prints;

    common::NotifiableValue<std::shared_ptr<TableItem>> ActualFrame;
    common::NotifiableValue<std::shared_ptr<TableItem>> ActualCloth;
    common::NotifiableValue<std::shared_ptr<TableItem>> ActualPrint;

    common::NotifiableValue<std::shared_ptr<TableItem>> WorkshopActualFrame;
    common::NotifiableValue<std::shared_ptr<TableItem>> WorkshopActualCloth;
    common::NotifiableValue<std::shared_ptr<TableItem>> WorkshopActualPrint;

    // The entry of `items` with that id, or null.
    static std::shared_ptr<TableItem> Find(const std::vector<std::shared_ptr<TableItem>>& items,
                                           const std::string& id);
};

}  // namespace baize::core
