#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class ShopModel;
class ShopItemsParsedSignal;
}  // namespace baize::core

namespace baize::shop {

// The catalogue's packs from "payments_items", each into the model of its kind (other kinds are
// dropped), gamechip packs' quantities times ten; announced only after the whole list was read.
// The first malformed pack ends the parse (logged, unannounced); the packs before it stay.
class ParseShopItemsCommand : public inject::Command {
public:
    // The store's name for gold in a pack's "currency".
    static constexpr std::string_view StoreGoldCurrency = "DUK";

    void SetPayload(const std::shared_ptr<const nlohmann::json>& data) { Data = data; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    // A pack's "id", a text or a number, as text (7 gives "7").
    static std::string IdText(const nlohmann::json& id, std::string_view path);

    std::shared_ptr<const nlohmann::json> Data;
    std::shared_ptr<core::ShopModel> ShopModel;
    std::shared_ptr<core::ShopItemsParsedSignal> ShopItemsParsedSignal;
};

}  // namespace baize::shop
