#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::shell {
class ModalWindowConstructor;
}

namespace baize::session {

// The server's answer to an accepted invitation. An error shows a dialog and holds the command
// open until its button is pressed.
class OnAcceptInviteMessageCommand : public inject::Command {
public:
    static constexpr const char* kTitle = "IDS_CHALLANGE_UNSUCCESSFUL";
    static constexpr const char* kOk = "IDS_OK";

    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string MessageParams;
    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;
};

}  // namespace baize::session
