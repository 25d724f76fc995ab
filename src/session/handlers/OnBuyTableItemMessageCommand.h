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

namespace baize::session {

// The "buy_table_item" and "set_active_table_element" replies: the player info they carry
// refreshes the inventory and the shop's current frame, cloth and print. An error reply
// changes nothing.
class OnBuyTableItemMessageCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string MessageParams;
    std::shared_ptr<core::ParsePlayerInfoSignal> ParsePlayerInfoSignal;
};

}  // namespace baize::session
