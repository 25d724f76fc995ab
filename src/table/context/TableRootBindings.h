#pragma once

namespace baize::core {
class RootBindingExtensions;
}

namespace baize::table {

// The table's bindings in the root context: the registry of table modes, with the practice
// mode registered. Folders that add a mode register it on the registry in a later extension.
void AddTableRootBindings(core::RootBindingExtensions& extensions);

}  // namespace baize::table
