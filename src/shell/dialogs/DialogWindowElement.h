#pragma once

#include <string>

namespace baize::engine {
class SceneObject;
}

namespace baize::shell {

// One of the three parts of a dialog (header, content, footer).
class DialogWindowElement {
public:
    virtual ~DialogWindowElement() = default;
    // The element's new object; null when its template is missing.
    virtual engine::SceneObject* Create() = 0;
};

// An element made from a packaged template and then filled in.
class BaseDialogWindowElement : public DialogWindowElement {
public:
    // The resource path of the element's template.
    virtual std::string TEMPLATE() const = 0;
    // Instantiates TEMPLATE and runs Setup on the copy.
    engine::SceneObject* Create() override;
    virtual void Setup(engine::SceneObject& /*object*/) {}
};

}  // namespace baize::shell
