/*
 * Rebuilds the shop model's cue list from the catalogue's JSON. Execute empties the list, then
 * walks "cue_items" once, filling one object per entry, with FilterFrom choosing its category and
 * IsAvailable setting a flag on it. A cue is added whether or not that flag ends up true, so
 * readers of the list have to look at it. Inject has to run before Execute, which uses the model
 * straight away.
 */
#include "shop/ParseShopCueItemsCommand.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/assets/BilliardsAssetManager.h"
#include "core/shop/CurrencyType.h"
#include "core/shop/ShopModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "lobby/ConfigDocument.h"
#include "shell/localization/IVocabularyService.h"

namespace baize::shop {

namespace config = lobby::config;

void ParseShopCueItemsCommand::Inject(inject::Injector& injector) {
    ShopModel = injector.Get<core::ShopModel>();
    VocabularyService = injector.Get<shell::IVocabularyService>();
    AssetManager = injector.Get<core::BilliardsAssetManager>();
}

FilterType ParseShopCueItemsCommand::FilterFrom(const nlohmann::json* extras,
                                                std::string_view path) {
    // A null pointer means the key is absent, while a JSON null is a value that is present. The
    // two give different filters, so both tests are needed, and the pointer test has to come
    // first.
    if (extras == nullptr) {
        return FilterType::EPIC;
    }
    if (extras->is_null()) {
        return FilterType::NONE;
    }
    const std::string& text = config::Text(*extras, path);
    if (text.empty()) {
        return FilterType::EPIC;
    }
    if (text == "pro") {
        return FilterType::PRO;
    }
    if (text == "national") {
        return FilterType::NATIONAL;
    }
    return FilterType::NONE;
}

bool ParseShopCueItemsCommand::IsAvailable(const ShopCueItemVO& cue) const {
    if (!VocabularyService->HasIDS(cue.Name)) {
        return false;
    }
    // The id comes from configuration and becomes part of a picture path, so it is checked before
    // the asset manager is asked about it.
    if (!core::BilliardsAssetManager::IsSafeAssetId(cue.Id)) {
        engine::Log::Warning("ParseShopCueItemsCommand: cue id \"", cue.Id,
                             "\" refused for a picture path; the cue is not listed");
        return false;
    }
    return AssetManager->ContainsCueAsset(cue.Id);
}

void ParseShopCueItemsCommand::Execute() {
    auto& cues = ShopModel->cueShopItemsModel;
    cues.Clear();
    try {
        const auto& root = config::Root(Data);
        if (config::Optional(root, "cue_items") == nullptr) {
            engine::Log::Error("ParseShopCueItemsCommand: \"cue_items\" is missing; no cues");
            return;
        }
        const auto& items = config::ArrayField(root, "cue_items", "");
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string at = config::Index("cue_items", i);
            const auto& entry = config::Object(items[i], at);
            auto cue = std::make_shared<ShopCueItemVO>();
            cue->Id = config::TextField(entry, "id", at);
            cue->Name = ShopItemBaseVO::NameKey(cue->Id);
            cue->Currency = config::TextField(entry, "currency", at);
            cue->Price = config::NumberField(entry, "price", at);
            cue->PowerBonus = config::NumberField(entry, "power_bonus", at);
            cue->SpinBonus = config::NumberField(entry, "spin_bonus", at);
            cue->RulerBonus = config::NumberField(entry, "ruler_bonus", at);
            // An absent status and a null one are treated alike: the field keeps its default.
            if (const auto* status = config::Optional(entry, "status");
                status && !status->is_null()) {
                cue->Status = config::Text(*status, config::Path(at, "status"));
            }
            const auto* extras = config::Optional(entry, "extras");
            cue->Filter = FilterFrom(extras, config::Path(at, "extras"));
            // FilterFrom has already rejected other kinds of value, so this test only keeps a JSON
            // null from being read as text.
            if (extras != nullptr && extras->is_string()) {
                cue->Extras = extras->get<std::string>();
            }
            // A gamechip price of 250 is stored as 2500; a price in another currency stays as
            // read.
            if (cue->Currency == CurrencyType::GAMECHIPS) {
                cue->Price *= 10;
            }
            cues.Add(cue);
            cue->IsAvailable = IsAvailable(*cue);
        }
    } catch (const lobby::ConfigDocumentError& e) {
        engine::Log::Error("ParseShopCueItemsCommand: ", e.what());
    }
}

}  // namespace baize::shop
