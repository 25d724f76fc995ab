#pragma once

#include "shell/windows/OpenTemplateWindowCommand.h"

namespace baize::shell {

// Opens the rate window afresh from its template, with its stars spawned and injected:
// full-screen, kind OTHER, destroyed on close.
class OpenRateAppWindowCommand : public OpenTemplateWindowCommand {
public:
    static constexpr const char* kTemplate = "Prefabs/RateYourApp/RateYourAppWindow";

    OpenRateAppWindowCommand() : OpenTemplateWindowCommand(kTemplate) {}
};

}  // namespace baize::shell
