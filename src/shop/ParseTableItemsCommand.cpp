/*
 * Fills the shop model's three lists of table decoration from "table_items". Execute clears the
 * lists, reads each entry into an item, works out whether it costs gamechips, scales the price
 * where the portal flag asks for it, and appends the item to the list of its type. A failure
 * anywhere in the document is caught once, outside the loop, and logged. Inject has to supply the
 * model before Execute runs.
 */
#include "shop/ParseTableItemsCommand.h"

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "core/models/WebGLIntegrationModel.h"
#include "core/shop/CurrencyType.h"
#include "core/shop/ShopModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "lobby/ConfigDocument.h"

namespace baize::shop {

namespace config = lobby::config;

void ParseTableItemsCommand::Inject(inject::Injector& injector) {
    ShopModel = injector.Get<core::ShopModel>();
}

void ParseTableItemsCommand::Execute() {
    auto& table = ShopModel->ShopTableItems;
    table.Frames.clear();
    table.Cloths.clear();
    table.Prints.clear();
    // The flag is read once, so one run scales either all its gamechip prices or none.
    const bool portal = core::WebGLIntegrationModel::IsZentrig.Value();
    try {
        const auto& root = config::Root(Data);
        if (config::Optional(root, "table_items") == nullptr) {
            engine::Log::Error("ParseTableItemsCommand: \"table_items\" is missing; no items");
            return;
        }
        const auto& items = config::ArrayField(root, "table_items", "");
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string at = config::Index("table_items", i);
            const auto& entry = config::Object(items[i], at);
            auto item = std::make_shared<core::TableItem>();
            item->ID = config::TextField(entry, "id", at);
            item->Price = config::IntegerField<int>(entry, "price", at);
            item->order_value = config::IntegerField<int>(entry, "order_value", at);
            const auto* currency = config::Optional(entry, "currency");
            // An item without a currency counts as costing gamechips, and so does one with a
            // currency other than gold. The null test comes first because Text needs a value to
            // read.
            item->Gamechips =
                currency == nullptr ||
                config::Text(*currency, config::Path(at, "currency")) != CurrencyType::GOLD;
            if (const auto* status = config::Optional(entry, "status");
                status && !status->is_null()) {
                item->status = config::Text(*status, config::Path(at, "status"));
            }
            item->Type = config::TextField(entry, "type", at);
            if (portal && item->Gamechips) {
                // Signed overflow is undefined, so the range is tested before multiplying.
                // Division truncates towards zero, which makes the accepted range -214748364 to
                // 214748364; 214748364 becomes 2147483640, while 214748365 is rejected.
                if (item->Price > std::numeric_limits<int>::max() / 10 ||
                    item->Price < std::numeric_limits<int>::min() / 10) {
                    config::Fail(config::Path(at, "price"), "is out of range once shown times ten");
                }
                item->Price *= 10;
            }
            // The type is matched exactly, so "Frame" would be dropped. The price check has
            // already run, so an out-of-range price ends the parse even for an item of an unknown
            // type.
            if (item->Type == "frame") {
                table.Frames.push_back(std::move(item));
            } else if (item->Type == "cloth") {
                table.Cloths.push_back(std::move(item));
            } else if (item->Type == "print") {
                table.Prints.push_back(std::move(item));
            } else {
                engine::Log::Warning("ParseTableItemsCommand: ", at, " of type \"", item->Type,
                                     "\" is no table item; dropped");
            }
        }
    } catch (const lobby::ConfigDocumentError& e) {
        engine::Log::Error("ParseTableItemsCommand: ", e.what());
    }
}

}  // namespace baize::shop
