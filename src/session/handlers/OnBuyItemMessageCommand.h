#pragma once

#include <string>

#include "inject/Command.h"

namespace baize::session {

// The "buy_item" reply: read, and nothing else; the shop's own commands take the purchase.
class OnBuyItemMessageCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Execute() override;

    std::string MessageParams;
};

}  // namespace baize::session
