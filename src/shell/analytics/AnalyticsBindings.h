#pragma once

namespace baize::inject {
class ICommandBinder;
class Injector;
}  // namespace baize::inject

namespace baize::shell {

// The analytics part of the shell's root bindings (the record builder and sender, the practice
// button model, the analytics signals and the commands that send records), one function per
// binding step of the root context; the shell's registration runs each at its step.
class AnalyticsBindings {
public:
    static void Models(inject::Injector& injector);
    static void Services(inject::Injector& injector);
    static void Signals(inject::Injector& injector);
    static void Commands(inject::ICommandBinder& commands);
    static void LogicCommands(inject::ICommandBinder& commands);
};

}  // namespace baize::shell
