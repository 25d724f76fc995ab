#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class ChangeLanguageSignal;
}

namespace baize::session {

// The "change_language" push: the language switcher loads the named language, if one is named.
class OnChangeLanguageMessageCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string MessageParams;
    std::shared_ptr<core::ChangeLanguageSignal> ChangeLanguageSignal;
};

}  // namespace baize::session
