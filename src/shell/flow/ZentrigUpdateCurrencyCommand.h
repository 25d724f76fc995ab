#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::core {
class PlayerGamestateModel;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

// The balance pushed by the browser build's host page: {"gameChips": n, "goldPoints": n}, either
// field optional. Numbers are whole 64-bit values (fraction dropped, saturating at the limits).
// A payload that is not an object, or a field that is not a number, is logged and changes
// nothing.
class ZentrigUpdateCurrencyCommand : public inject::Command {
public:
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::string Input;

    void Inject(inject::Injector& injector);
    void SetPayload(const std::string& json) { Input = json; }
    void Execute() override;
};

}  // namespace baize::shell
