#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::shell {

// The tooltip's text and bubble.
class TooltipTemplates {
public:
    static void Register(engine::TemplateRegistry& registry);
};

}  // namespace baize::shell
