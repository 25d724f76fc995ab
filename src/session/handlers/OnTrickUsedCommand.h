#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class ParsePlayerInfoSignal;
}
namespace baize::table {
class PowerUpModel;
}

namespace baize::session {

// The "use_trick" reply of the online table: it confirms the oldest power-up waiting for the
// server, which is switched on for the coming shot; a refusal (the key "Error") drops every
// waiting power-up and switches none on. Bound by the online table's context only.
class OnTrickUsedCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string MessageParams;
    std::shared_ptr<core::ParsePlayerInfoSignal> ParsePlayerInfo;
    std::shared_ptr<table::PowerUpModel> PowerUpModel;
};

}  // namespace baize::session
