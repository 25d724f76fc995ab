#pragma once

#include <string>

#include "inject/Command.h"

namespace baize::session {

// Writes the server's answer to "set_social_info" to the log; nothing else reads it.
class OnSetSocialInfoCommand : public inject::Command {
public:
    void SetPayload(const std::string& messageParams) { MessageParams = messageParams; }
    void Execute() override;

    std::string MessageParams;
};

}  // namespace baize::session
