#pragma once

namespace baize::core {
class RootBindingExtensions;
}
namespace baize::engine {
class TemplateRegistry;
}

namespace baize::table {

// The match end's part of the root: the achievements window's signal and command, which the
// lobby uses too, and the result screen's templates.
class MatchEndRegistration {
public:
    static void Register(engine::TemplateRegistry& templates,
                         core::RootBindingExtensions& extensions);
};

}  // namespace baize::table
