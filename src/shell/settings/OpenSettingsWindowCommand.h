#pragma once

#include "shell/windows/OpenTemplateWindowCommand.h"

namespace baize::shell {

// Builds the settings window afresh from its template, with its entries spawned and injected,
// and opens it full-screen (kind OTHER, destroyed on close).
class OpenSettingsWindowCommand : public OpenTemplateWindowCommand {
public:
    static constexpr const char* kTemplate = "Prefabs/Settings/SettingsWindow";

    OpenSettingsWindowCommand() : OpenTemplateWindowCommand(kTemplate) {}
};

}  // namespace baize::shell
