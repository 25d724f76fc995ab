#pragma once

#include <memory>
#include <string>

#include "engine/scene/Vector.h"

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine
namespace baize::inject {
class Injector;
}

namespace baize::shell {

class Anchor;

// Builds tooltip bubbles from the packaged text and bubble templates.
class TooltipFactory {
public:
    static constexpr const char* kTextTemplate = "Prefabs/Tooltip/TooltipText";
    static constexpr const char* kViewTemplate = "Prefabs/Tooltip/TooltipView";

    void Inject(inject::Injector& injector);

    std::shared_ptr<engine::TemplateRegistry> Templates;

    // Added to the text's size to give the background's size.
    engine::Vector2 BackgroundPadding{60.0f, 60.0f};
    // The text's anchored position inside the bubble.
    engine::Vector2 ContentCenter{-15.0f, 5.0f};

    // The text object with its key set; null (logged) when the template is missing.
    engine::SceneObject* CreateTextForTooltip(const std::string& text);
    // The bubble at (pos_x, pos_y) under the anchor, holding content and sized around it;
    // null (logged) when the template is missing.
    engine::SceneObject* CreateTooltip(const Anchor& anchore, float pos_x, float pos_y,
                                       engine::SceneObject& content);

private:
    engine::SceneObject* Instantiate(const char* name);

    std::weak_ptr<inject::Injector> injector_;
};

}  // namespace baize::shell
