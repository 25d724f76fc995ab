#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class ShopModel;
}

namespace baize::shop {

// The catalogue's table decoration from "table_items": frames, cloths and prints in
// configuration order (other types dropped). Gamechip prices are shown times ten only in the
// web-portal build, so only there are they stored so. The first malformed item ends the parse
// (logged); the items before it stay.
class ParseTableItemsCommand : public inject::Command {
public:
    void SetPayload(const std::shared_ptr<const nlohmann::json>& data) { Data = data; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<const nlohmann::json> Data;
    std::shared_ptr<core::ShopModel> ShopModel;
};

}  // namespace baize::shop
