/*
 * Sorts the catalogue's "payments_items" into five shop models, one per kind of pack, and then
 * signals that they are ready. Execute clears all five models, reads each entry into a pack,
 * adjusts its currency and gamechip amounts, and moves it into the model that matches its kind.
 * IdText and TimesTen report bad values through config::Fail, and the single catch in Execute logs
 * them. Inject has to run first, because Execute uses both the model and the signal.
 */
#include "shop/ParseShopItemsCommand.h"

#include <array>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/shop/CurrencyType.h"
#include "core/shop/ShopModel.h"
#include "core/signals/ShopSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "lobby/ConfigDocument.h"

namespace baize::shop {

namespace config = lobby::config;

namespace {

// The limit is tested by division before multiplying, because unsigned overflow would wrap
// silently. 429496729 is the largest quantity accepted and gives 4294967290; 429496730 is
// rejected.
std::uint32_t TimesTen(std::uint32_t quantity, std::string_view path) {
    if (quantity > std::numeric_limits<std::uint32_t>::max() / 10) {
        config::Fail(path, "is out of range once shown times ten");
    }
    return quantity * 10;
}

}  // namespace

void ParseShopItemsCommand::Inject(inject::Injector& injector) {
    ShopModel = injector.Get<core::ShopModel>();
    ShopItemsParsedSignal = injector.Get<core::ShopItemsParsedSignal>();
}

std::string ParseShopItemsCommand::IdText(const nlohmann::json& id, std::string_view path) {
    if (id.is_string()) {
        return id.get<std::string>();
    }
    // The unsigned test has to precede the integer one, because is_number_integer is also true for
    // unsigned values. An id above the signed 64-bit maximum would otherwise come out negative.
    if (id.is_number_unsigned()) {
        return std::to_string(id.get<std::uint64_t>());
    }
    if (id.is_number_integer()) {
        return std::to_string(id.get<std::int64_t>());
    }
    // to_chars writes the shortest text that reads back as the same double, so 7.5 gives "7.5" and
    // 7.0 gives "7". That text fits easily in 64 characters. It is not null-terminated, so the
    // string is built from the end pointer.
    if (id.is_number_float()) {
        std::array<char, 64> buffer{};
        const auto result =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), id.get<double>());
        return std::string(buffer.data(), result.ptr);
    }
    config::Fail(path, "is neither a text nor a number");
}

void ParseShopItemsCommand::Execute() {
    core::IShopItemsModel<ShopItemVO>* const models[] = {
        &ShopModel->goldShopItemsModel, &ShopModel->gamechipsShopItemsModel,
        &ShopModel->powerUpsShopItemsModel, &ShopModel->scratchcardsShopItemsModel,
        &ShopModel->specialOfferItemsModel};
    // Clearing comes before any reading, so packs of an earlier catalogue do not survive a missing
    // list or a failed parse.
    for (auto* model : models) {
        model->Clear();
    }
    try {
        const auto& root = config::Root(Data);
        if (config::Optional(root, "payments_items") == nullptr) {
            engine::Log::Error("ParseShopItemsCommand: \"payments_items\" is missing; no packs");
            return;
        }
        const auto& items = config::ArrayField(root, "payments_items", "");
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string at = config::Index("payments_items", i);
            const auto& entry = config::Object(items[i], at);
            const std::string& kind = config::TextField(entry, "item_in_game", at);
            // The kind is read first because it decides which object is created. Both branches
            // convert to a pointer to ShopItemVO, so the code below fills either one the same way.
            auto pack = kind == ShopItemBaseVO::SCRATCH_CARDS_TYPE
                            ? std::make_shared<ShopScratchItemVO>()
                            : std::make_shared<ShopItemVO>();
            pack->Id =
                IdText(config::Field(entry, "id", config::Path(at, "id")), config::Path(at, "id"));
            pack->Name = ShopItemBaseVO::NameKey(pack->Id);
            pack->Item = config::TextField(entry, "item", at);
            pack->Price = config::NumberField(entry, "value", at);
            // Only the number 1 sets these flags; 0, 2 or -1 leave them false.
            pack->Preselected = config::IntegerField<int>(entry, "preselect", at) == 1;
            pack->BestValue = config::IntegerField<int>(entry, "best_value", at) == 1;
            pack->Quantity = config::IntegerField<std::uint32_t>(entry, "quantity", at);
            pack->Currency = config::TextField(entry, "currency", at);
            // The store's code is replaced by the game's own constant, so that comparisons with
            // CurrencyType::GOLD match.
            if (pack->Currency == StoreGoldCurrency) {
                pack->Currency = std::string(CurrencyType::GOLD);
            }
            pack->WasValue = config::NumberField(entry, "was_value", at);
            pack->ItemInGame = kind;
            // Both the quantity and the earlier value are scaled, but the price is not: a quantity
            // of 5000 becomes 50000 while Price stays as read.
            if (kind == ShopItemBaseVO::GAMECHIPS_TYPE) {
                pack->Quantity = TimesTen(pack->Quantity, config::Path(at, "quantity"));
                pack->WasValue *= 10;
            }
            if (kind == ShopItemBaseVO::GOLD_TYPE) {
                ShopModel->goldShopItemsModel.Add(std::move(pack));
            } else if (kind == ShopItemBaseVO::GAMECHIPS_TYPE) {
                ShopModel->gamechipsShopItemsModel.Add(std::move(pack));
            } else if (kind == ShopItemBaseVO::POWERUPS_TYPE) {
                ShopModel->powerUpsShopItemsModel.Add(std::move(pack));
            } else if (kind == ShopItemBaseVO::SCRATCH_CARDS_TYPE) {
                ShopModel->scratchcardsShopItemsModel.Add(std::move(pack));
            } else if (kind == ShopItemBaseVO::SPECIAL_OFFER_TYPE) {
                ShopModel->specialOfferItemsModel.Add(std::move(pack));
            } else {
                // A pack of an unknown kind has been read in full by now, so a malformed field in
                // it ends the parse just as in a pack that is kept.
                engine::Log::Warning("ParseShopItemsCommand: ", at, " of kind \"", kind,
                                     "\" is not sold here; dropped");
            }
        }
    } catch (const lobby::ConfigDocumentError& e) {
        engine::Log::Error("ParseShopItemsCommand: ", e.what());
        return;
    }
    // An empty array gets here too and is announced.
    ShopItemsParsedSignal->Dispatch();
}

}  // namespace baize::shop
