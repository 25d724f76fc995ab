#pragma once

#include "inject/Command.h"

namespace baize::shell {

// Multi-touch input off while the shop or a profile is open, on again when they are left. The
// requests are not counted: the last one wins.
class DisableMultitouchCommand : public inject::Command {
public:
    void Execute() override;
};

class EnableMultitouchCommand : public inject::Command {
public:
    void Execute() override;
};

}  // namespace baize::shell
