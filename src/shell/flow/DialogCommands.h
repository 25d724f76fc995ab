#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::shell {

class ModalWindowConstructor;

// A modal dialog with the key as its title and the waiting indicator, without buttons: whoever
// opened it closes it (or the back key does).
class ShowWaitingWindowCommand : public inject::Command {
public:
    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;
    std::shared_ptr<inject::Injector> Injector;
    std::string IDS;

    void Inject(inject::Injector& injector);
    void SetPayload(const std::string& ids) { IDS = ids; }
    void Execute() override;
};

// The lost-connection dialog: its title and one blue OK that only closes it.
class ShowLostConnectionWindowCommand : public inject::Command {
public:
    static constexpr const char* kTitle = "IDS_ERROR_LOST_CONNECTION";
    static constexpr const char* kOk = "IDS_OK";

    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

}  // namespace baize::shell
