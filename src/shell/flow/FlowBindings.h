#pragma once

namespace baize::inject {
class ICommandBinder;
class Injector;
}  // namespace baize::inject

namespace baize::shell {

// The application-flow part of the shell's root bindings (the flow commands and windows, the
// bonus client, scene transitions and link sharing), one function per binding step of the root
// context; the shell's registration runs each at its step.
class FlowBindings {
public:
    static void Services(inject::Injector& injector);
    static void Signals(inject::Injector& injector);
    static void Commands(inject::ICommandBinder& commands);
    static void LogicCommands(inject::ICommandBinder& commands);
};

}  // namespace baize::shell
