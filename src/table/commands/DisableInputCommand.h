/*
 * Declares a command without payload, so once it has been injected it can be executed repeatedly
 * with the same result.
 */
#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class InputEnabledModel;

// Closes table input without condition.
class DisableInputCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
};

}  // namespace baize::table
