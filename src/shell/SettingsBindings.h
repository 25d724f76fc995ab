#pragma once

namespace baize::engine {
class TemplateRegistry;
}
namespace baize::inject {
class ICommandBinder;
class Injector;
}  // namespace baize::inject

namespace baize::shell {

// The settings, back-key, tooltip and rate-prompt part of the shell's root bindings, one
// function per binding step of the root context, and their templates.
class SettingsBindings {
public:
    static void Templates(engine::TemplateRegistry& templates);
    static void Services(inject::Injector& injector);
    static void Signals(inject::Injector& injector);
    static void Commands(inject::ICommandBinder& commands);
    static void LogicCommands(inject::ICommandBinder& commands);
};

}  // namespace baize::shell
