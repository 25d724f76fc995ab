/*
 * Builds the button as a child of the frame, with a coloured panel as the button's target graphic
 * and a stretched label for the X.
 */
#include "shell/windows/CloseButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/components/UiBuild.h"
#include "shell/windows/CloseWindowController.h"

namespace baize::shell::ui {

engine::SceneObject& CloseButton(engine::SceneObject& frame, engine::Vector2 at, engine::Color face,
                                 engine::Color text) {
    engine::SceneObject& close = Child(frame, "CloseButton", {90.0f, 90.0f}, at);
    auto& closeFace = Panel(close, face);
    close.AddComponent<engine::Button>().SetTargetGraphic(&closeFace);
    engine::SceneObject& cross = Stretched(close, "Text");
    Label(cross, 48, text).SetText("X");
    // The controller looks for a Button on its own object in OnStart, so both have to sit on
    // close.
    close.AddComponent<CloseWindowController>();
    return close;
}

}  // namespace baize::shell::ui
