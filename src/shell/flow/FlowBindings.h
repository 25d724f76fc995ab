#pragma once

namespace baize::inject {
class Context;
}

namespace baize::shell {

// The application-flow part of the shell's root bindings (the flow commands and windows, the
// bonus client, scene transitions and link sharing), one function per binding step of the root
// context, each run at that step.
class FlowBindings {
public:
    static void Services(inject::Context& root);
    static void Signals(inject::Context& root);
    static void Commands(inject::Context& root);
    static void LogicCommands(inject::Context& root);
};

}  // namespace baize::shell
