#pragma once

#include <functional>
#include <map>

#include "core/context/ConfigurableMVCSContext.h"
#include "table/context/TypeOfGame.h"

namespace baize::core {
class TableConnectionModel;
}

namespace baize::table {

// The configurators of each table mode, registered at start-up by the folder that has them (the
// online, cup and tutorial configurators live in folders the table cannot name). Bound in the
// root context.
class TableModeConfigurators {
public:
    using Configurators = core::ConfigurableMVCSContext::Configurators;
    // Appends the mode's configurators for the table about to be composed.
    using Factory = std::function<void(const core::TableConnectionModel&, Configurators&)>;

    // A later registration of the same mode replaces the earlier one.
    void Register(TypeOfGame mode, Factory factory) { factories_[mode] = std::move(factory); }
    bool Has(TypeOfGame mode) const { return factories_.count(mode) != 0; }

    // False, with nothing appended, when the mode has none.
    bool Append(TypeOfGame mode, const core::TableConnectionModel& connection,
                Configurators& configurators) const {
        auto it = factories_.find(mode);
        if (it == factories_.end() || !it->second) {
            return false;
        }
        it->second(connection, configurators);
        return true;
    }

private:
    std::map<TypeOfGame, Factory> factories_;
};

}  // namespace baize::table
