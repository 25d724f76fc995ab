#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class ConcedeConfirmedSignal;
}
namespace baize::shell {
class ModalWindowConstructor;
}

namespace baize::table {

class ReleaseOnTableEnd;
class TableLifetime;

// Asks whether to give the match up: "no" in red, then "yes" in green. Stays open until a button
// is pressed or the table ends; "yes" confirms the concession.
class ShowConcedeQuestionCommand : public inject::Command {
public:
    static constexpr const char* kTitle = "IDS_SURRENDER_WARNING";
    static constexpr const char* kNo = "IDS_NO";
    static constexpr const char* kYes = "IDS_YES";

    void Inject(inject::Injector& injector);
    void Execute() override;

    // Made by the loader; none before it.
    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;
    std::shared_ptr<core::ConcedeConfirmedSignal> ConcedeConfirmedSignal;
    std::shared_ptr<TableLifetime> Lifetime;

private:
    std::shared_ptr<ReleaseOnTableEnd> tableEnd_;
};

}  // namespace baize::table
