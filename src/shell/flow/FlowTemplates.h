#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::shell {

// The packaged templates of the application flow: the maintenance window.
class FlowTemplates {
public:
    static constexpr const char* kCheckMaintenance = "Prefabs/Preloader/CheckMaintenance";
    static constexpr const char* kMaintenanceTitle = "IDS_SERVER_MAINTENANCE";

    static void Register(engine::TemplateRegistry& registry);
};

}  // namespace baize::shell
