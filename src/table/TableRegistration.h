#pragma once

namespace baize::core {
class RootBindingExtensions;
}
namespace baize::engine {
class TemplateRegistry;
}
namespace baize::inject {
class Injector;
}

namespace baize::table {

// The table's part of the composition root: the registry of table modes, bound in the root with
// the practice mode registered, and the table templates (pieces, balls, cues, the practice
// scene). Folders that add a mode register it on the registry in a later
// extension. Call before the root object is created.
class TableRegistration {
public:
    static void Register(engine::TemplateRegistry& templates,
                         core::RootBindingExtensions& extensions);

    static void BindModels(inject::Injector& injector);
};

}  // namespace baize::table
