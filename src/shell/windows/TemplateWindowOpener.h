#pragma once

namespace baize::inject {
class Injector;
}
namespace baize::core {
class ShowWindowSignal;
}
namespace baize::engine {
class TemplateRegistry;
}

namespace baize::shell {

// Builds a window afresh from its template, sub-templates spawned and injected, and opens it
// full-screen (kind OTHER, destroyed on close). A missing template is logged and opens nothing.
bool OpenTemplateWindow(const engine::TemplateRegistry& templates, inject::Injector& injector,
                        core::ShowWindowSignal& showWindow, const char* templateName);

}  // namespace baize::shell
