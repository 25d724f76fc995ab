#pragma once

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/NotCloned.h"

namespace baize::shell {

// An action entry of the settings window: the button on its own object, if it has one, runs
// the action (without one the entry does nothing).
class WindowActionEntry : public common::InjectedBehaviour {
public:
    WindowActionEntry() = default;
    WindowActionEntry(const WindowActionEntry& other) : common::InjectedBehaviour(other) {}

    virtual void OnPress() = 0;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    engine::NotCloned<engine::Connection> press_;
};

}  // namespace baize::shell
