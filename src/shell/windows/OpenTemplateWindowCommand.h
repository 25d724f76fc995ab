/*
 * Base for commands that each open one fixed window: a subclass passes its template name to the
 * protected constructor, Inject fills in the services, and Execute may then run.
 */
#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class ShowWindowSignal;
}
namespace baize::engine {
class TemplateRegistry;
}

namespace baize::shell {

// Opens the window of one template afresh, as OpenTemplateWindow builds it.
class OpenTemplateWindowCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::ShowWindowSignal> ShowWindowSignal;
    std::shared_ptr<engine::TemplateRegistry> Templates;

    void Execute() override;

protected:
    explicit OpenTemplateWindowCommand(const char* templateName) : templateName_(templateName) {}

private:
    // Only the pointer is kept, so the text must outlive the command, as a string literal does.
    const char* templateName_;
};

}  // namespace baize::shell
