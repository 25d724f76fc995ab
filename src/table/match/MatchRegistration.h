#pragma once

namespace baize::core {
class RootBindingExtensions;
}
namespace baize::engine {
class TemplateRegistry;
}

namespace baize::table {

// The online table's part of the composition root: its configurator in the table-mode registry
// and its object templates. Call after the table's own registration.
class MatchRegistration {
public:
    static void Register(engine::TemplateRegistry& templates,
                         core::RootBindingExtensions& extensions);
};

}  // namespace baize::table
