/*
 * Searches a list from the front for an exact, case-sensitive id, skipping null entries; the first
 * of duplicate ids wins.
 */
#include "core/shop/ShopTableItems.h"

#include <algorithm>

namespace baize::core {

std::shared_ptr<TableItem> ShopTableItems::Find(
    const std::vector<std::shared_ptr<TableItem>>& items, const std::string& id) {
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const auto& item) { return item && item->ID == id; });
    return it != items.end() ? *it : nullptr;
}

}  // namespace baize::core
