#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/values/NotifiableValue.h"
#include "core/models/ActiveTableItems.h"
#include "core/models/InventorySignals.h"
#include "engine/event/Connection.h"

namespace baize::inject {
class Injector;
}

namespace baize::core {

// The player's goods. Each counter change that is real (a different value) dispatches its
// count signal once with the new value.
class PlayerInventoryModel {
public:
    PlayerInventoryModel() = default;
    PlayerInventoryModel(const PlayerInventoryModel&) = delete;
    PlayerInventoryModel& operator=(const PlayerInventoryModel&) = delete;

    void Inject(inject::Injector& injector);
    void PostConstruct();

    std::shared_ptr<GamechipsCountChangedSignal> GamechipsCountChanged;
    std::shared_ptr<GoldCountChangedSignal> GoldCountChanged;
    std::shared_ptr<ScratchCardsCountChangedSignal> ScratchCardsCountChanged;
    std::shared_ptr<PowerUpsCountChangedSignal> PowerUpsCountChanged;

    std::optional<std::string> ActiveCue;
    // In server units (the game state's "coins").
    common::NotifiableValue<std::int64_t> Gamechips{0};
    // The game state's "gift_points".
    common::NotifiableValue<std::int64_t> Gold{0};
    common::NotifiableValue<std::int64_t> ScratchCards{0};
    // The game state's "tricks".
    common::NotifiableValue<std::int64_t> PowerUps{0};
    std::optional<core::ActiveTableItems> ActiveTableItems;
    std::vector<std::string> Cues;
    std::vector<std::string> TableItems;

    // Gamechips as the player sees them: ten per server unit, except in the web portal.
    std::int64_t RealGamechipsValue() const;

    // Works with any shop item that has a text `ID`.
    template <class Item>
    bool HasItem(const Item& item) const {
        return HasItemId(item.ID);
    }
    template <class Item>
    bool IsActive(const Item& item) const {
        return IsActiveId(item.ID);
    }
    bool HasItemId(std::string_view id) const;
    // The active frame, cloth or print; the set is not compared.
    bool IsActiveId(std::string_view id) const;

private:
    engine::Connection gamechipsChanged_;
    engine::Connection goldChanged_;
    engine::Connection scratchCardsChanged_;
    engine::Connection powerUpsChanged_;
};

}  // namespace baize::core
