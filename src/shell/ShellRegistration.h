#pragma once

namespace baize::core {
class RootBindingExtensions;
}
namespace baize::engine {
class TemplateRegistry;
}

namespace baize::shell {

// The shell's part of the composition root: registers its object templates, and adds its
// models, services, signals and command maps to the root context's binding steps. Call before
// the root object is created.
class ShellRegistration {
public:
    static void Register(engine::TemplateRegistry& templates,
                         core::RootBindingExtensions& extensions);
};

}  // namespace baize::shell
