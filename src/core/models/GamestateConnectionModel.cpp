#include "core/models/GamestateConnectionModel.h"

#include "engine/log/Redactor.h"

namespace baize::core {

void GamestateConnectionModel::SetSid(std::optional<std::string> value) {
    // Registered before it is stored, so no line written after this can show it.
    if (value && !value->empty()) {
        engine::Redactor::RegisterSecret(*value);
    }
    sid_ = std::move(value);
}

}  // namespace baize::core
