/*
 * Builds a small injection root in which a JSON catalogue goes in through a signal and the parse
 * commands run against fakes a test can fill and inspect. Configure dispatches the document, the
 * three commands bound to that signal are its receivers, and Shop gives the model bound in the
 * same root. The vocabulary and asset fakes are shared with the bindings, so a test sets their
 * keys and files before it calls Configure. The free functions at the end build catalogue entries
 * with plain defaults.
 */
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/assets/BilliardsAssetManager.h"
#include "core/assets/IAssetsRepository.h"
#include "core/shop/ShopModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/ShopSignals.h"
#include "inject/Context.h"
#include "shell/localization/IVocabularyService.h"
#include "shop/ParseShopCueItemsCommand.h"
#include "shop/ParseShopItemsCommand.h"
#include "shop/ParseTableItemsCommand.h"

namespace baize::shop::fixture {

// The texts of a fixed set of keys.
class FixedVocabulary : public shell::IVocabularyService {
public:
    std::set<std::string> keys;

    engine::Connection SubscribeLanguageChanged(LanguageListener) override { return {}; }
    bool HasIDS(const std::string& key) const override { return keys.contains(key); }
    // Returns the key itself, even one missing from `keys`, so a test can expect a text to equal
    // its key; only HasIDS consults the set.
    std::string GetIDS(const std::string& key) const override { return key; }
    void Initialize(const std::string&) override {}
    std::string CurrentLanguage() const override { return "en"; }
};

// Asset files by name, recording every name asked for.
class RecordingAssets : public core::IAssetsRepository {
public:
    std::set<std::string> files;
    std::vector<std::string> asked;

    bool AssetExists(const std::string& name) override {
        // Recorded before the lookup, so `asked` also holds missing names and repeats, in call
        // order.
        asked.push_back(name);
        return files.contains(name);
    }
    std::shared_ptr<core::Asset> GetAsset(const std::string&, const core::AssetType&) override {
        return nullptr;
    }
    void GetAssetAsync(const std::string&, const core::AssetType&, core::AssetCallback,
                       std::function<void()> failure) override {
        // Runs before this call returns, and the success callback is dropped. An empty `failure`
        // would throw std::bad_function_call.
        failure();
    }
};

// The three catalogue parsers in a root of their own, in the application's order.
class CatalogueRoot final : public inject::Context {
public:
    // The default member initialisers have run by the time this body starts, so both fakes exist
    // for MapBindings.
    CatalogueRoot() { Start(); }

    template <class T>
    std::shared_ptr<T> Get() {
        return GetInjector().Get<T>();
    }
    void Configure(const nlohmann::json& document) {
        Get<core::GameConfigResultSignal>()->Dispatch(
            std::make_shared<const nlohmann::json>(document));
    }
    core::ShopModel& Shop() { return *Get<core::ShopModel>(); }

    std::shared_ptr<FixedVocabulary> vocabulary = std::make_shared<FixedVocabulary>();
    std::shared_ptr<RecordingAssets> assets = std::make_shared<RecordingAssets>();

protected:
    void MapBindings() override {
        auto& injector = GetInjector();
        injector.BindSingleton<core::GameConfigResultSignal>();
        injector.BindSingleton<core::ShopItemsParsedSignal>();
        injector.BindValue<core::ShopModel>(std::make_shared<core::ShopModel>());
        injector.BindValue<shell::IVocabularyService>(vocabulary);
        auto manager = std::make_shared<core::BilliardsAssetManager>();
        // The manager gets the same object the test holds, so names added to `files` later are
        // seen; assigning a new pointer to `assets` would not reach it.
        manager->AssetsManager = assets;
        injector.BindValue<core::BilliardsAssetManager>(manager);
        GetCommandBinder()
            .Bind<core::GameConfigResultSignal>()
            .To<ParseShopCueItemsCommand>()
            .To<ParseShopItemsCommand>()
            .To<ParseTableItemsCommand>()
            .InParallel();
    }
};

// The value with the members of `change` set.
inline nlohmann::json With(nlohmann::json value, const nlohmann::json& change) {
    // Works on the by-value copy, so the caller's entry is unchanged. Existing keys are
    // overwritten, new ones added, and a nested object is replaced whole: changing {"value": 5}
    // with {"value": 7} gives 7.
    value.update(change);
    return value;
}

// `id` is json so that a test can pass a number or a string. Preselect and best_value are fixed at
// 0; use With to change them.
inline nlohmann::json Pack(nlohmann::json id, const std::string& kind, const std::string& item,
                           double value, long long quantity, const std::string& currency = "USD",
                           double was = 0) {
    return {
        {"id", id},        {"item_in_game", kind}, {"item", item},         {"value", value},
        {"preselect", 0},  {"best_value", 0},      {"quantity", quantity}, {"currency", currency},
        {"was_value", was}};
}

inline nlohmann::json Cue(const std::string& id, const std::string& currency, double price) {
    return {{"id", id},           {"currency", currency}, {"price", price},
            {"power_bonus", 0.1}, {"spin_bonus", 0.05},   {"ruler_bonus", 0.0}};
}

inline nlohmann::json TableItem(const std::string& id, int price, const std::string& type) {
    return {{"id", id}, {"price", price}, {"order_value", 1}, {"type", type}};
}

}  // namespace baize::shop::fixture
