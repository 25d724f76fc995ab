#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class FindGameFailSignal;
class FindGameSearchingSignal;
class FindGameSuccessSignal;
}  // namespace baize::core

namespace baize::session {

// The "find_game" reply: "success" with the opponent, "searching" or "fail", compared exactly;
// any other status is ignored (the matching screen keeps to its own timer).
class OnFindGameMessageCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { messageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string messageParams;
    std::shared_ptr<core::FindGameSuccessSignal> FindGameSuccessSignal;
    std::shared_ptr<core::FindGameSearchingSignal> FindGameSearchingSignal;
    std::shared_ptr<core::FindGameFailSignal> FindGameFailSignal;
};

}  // namespace baize::session
