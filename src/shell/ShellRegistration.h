#pragma once

namespace baize::core {
class RootBindingExtensions;
}
namespace baize::engine {
class TemplateRegistry;
}
namespace baize::inject {
class ICommandBinder;
class Injector;
}  // namespace baize::inject

namespace baize::shell {

// The shell's part of the composition root: registers its object templates, and adds its
// models, services, signals and command maps to the root context's binding steps. Call before
// the root object is created.
class ShellRegistration {
public:
    static void Register(engine::TemplateRegistry& templates,
                         core::RootBindingExtensions& extensions);

    // The steps on their own, each shared across contexts.
    static void BindModels(inject::Injector& injector);
    static void BindServices(inject::Injector& injector);
    static void BindSignals(inject::Injector& injector);
    static void MapCommands(inject::ICommandBinder& commands);
    static void BindLogicCommands(inject::ICommandBinder& commands);
};

}  // namespace baize::shell
