/*
 * Applies a balance sent as JSON text to the player's inventory. Execute works in two passes: it
 * first reads and checks both fields into optionals, then writes them to the model, so a bad field
 * cannot leave half an update behind.
 */
#include "shell/flow/ZentrigUpdateCurrencyCommand.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"

namespace baize::shell {

namespace {

std::int64_t Saturated(const nlohmann::json& number) {
    // Tested first because is_number_integer is also true for unsigned values, and one above the
    // signed maximum would not survive the plain conversion below.
    if (number.is_number_unsigned()) {
        const auto value = number.get<std::uint64_t>();
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return value > kMax ? std::numeric_limits<std::int64_t>::max()
                            : static_cast<std::int64_t>(value);
    }
    if (number.is_number_integer()) {
        return number.get<std::int64_t>();
    }
    // Truncates toward zero: 12.9 becomes 12 and -12.9 becomes -12.
    const double value = std::trunc(number.get<double>());
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    // Strict, unlike the upper check, because -2^63 itself fits in the type.
    if (value < -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace

void ZentrigUpdateCurrencyCommand::Inject(inject::Injector& injector) {
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
}

void ZentrigUpdateCurrencyCommand::Execute() {
    // With exceptions off, malformed text yields a discarded value, which the object check then
    // rejects.
    const nlohmann::json payload = nlohmann::json::parse(Input, nullptr, false);
    if (!payload.is_object()) {
        engine::Log::Warning("Host-page balance ignored: not a JSON object");
        return;
    }
    std::optional<std::int64_t> gamechips;
    std::optional<std::int64_t> gold;
    for (const auto& [key, target] :
         {std::pair{"gameChips", &gamechips}, std::pair{"goldPoints", &gold}}) {
        auto field = payload.find(key);
        if (field == payload.end()) {
            continue;
        }
        if (!field->is_number()) {
            engine::Log::Warning("Host-page balance ignored: \"", key, "\" is not a number");
            return;
        }
        *target = Saturated(*field);
    }
    auto& inventory = PlayerGamestateModel->PlayerInventoryModel();
    // An absent field leaves its balance alone, whereas an explicit 0 is written.
    if (gamechips) {
        inventory.Gamechips.SetValue(*gamechips);
    }
    if (gold) {
        inventory.Gold.SetValue(*gold);
    }
}

}  // namespace baize::shell
