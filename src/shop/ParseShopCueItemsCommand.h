#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/shop/ShopCueItemVO.h"
#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class BilliardsAssetManager;
class ShopModel;
}  // namespace baize::core
namespace baize::shell {
class IVocabularyService;
}

namespace baize::shop {

// The catalogue's cues from "cue_items", in order, gamechip prices times ten. The first
// malformed cue ends the parse (logged); the cues before it stay. Without the list the cues
// stay empty (logged).
class ParseShopCueItemsCommand : public inject::Command {
public:
    void SetPayload(const std::shared_ptr<const nlohmann::json>& data) { Data = data; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    // The filter category of an "extras" value: absent EPIC, "" EPIC, "pro" PRO, "national"
    // NATIONAL, other texts and null NONE. Another kind of value is malformed
    // (ConfigDocumentError).
    static FilterType FilterFrom(const nlohmann::json* extras, std::string_view path);

    std::shared_ptr<const nlohmann::json> Data;
    std::shared_ptr<core::ShopModel> ShopModel;
    std::shared_ptr<shell::IVocabularyService> VocabularyService;
    std::shared_ptr<core::BilliardsAssetManager> AssetManager;

private:
    // Its name text exists and, only then, its picture.
    bool IsAvailable(const ShopCueItemVO& cue) const;
};

}  // namespace baize::shop
