#pragma once

#include <memory>

#include "core/context/ConfigurableMVCSContext.h"
#include "engine/scene/Component.h"
#include "inject/ContextView.h"
#include "table/context/TypeOfGame.h"

namespace baize::core {
class TableConnectionModel;
}

namespace baize::table {

class TableLifetime;
class TableModeConfigurators;

// The component at the root of a table scene: composes the scene's own context from the
// configurators of its game and mode, and ends it when the scene ends.
class TableContextView : public engine::Component, public inject::ContextView {
public:
    explicit TableContextView(TypeOfGame type = TypeOfGame::SINGLEPLAYER) : type(type) {}

    std::unique_ptr<engine::Component> Clone() const override;

    // From the root: the table to compose and the mode registry.
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::TableConnectionModel> ConnectionModel;
    std::shared_ptr<TableModeConfigurators> ModeConfigurators;
    TypeOfGame type;

    // Shared, the game's, then the mode's; a mode with none registered is logged.
    core::ConfigurableMVCSContext::Configurators ConfiguratorList() const;
    // Builds and starts the context at once; once per view.
    void CreateContext();
    // Binds what the list left open, spawns the scene's nested templates with the context's
    // injector, then announces the started table.
    void OnContextStartStrategy(core::ConfigurableMVCSContext& context);

    // The table context's lifetime; null before CreateContext.
    const std::shared_ptr<TableLifetime>& Lifetime() const { return lifetime_; }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<TableLifetime> lifetime_;
};

}  // namespace baize::table
