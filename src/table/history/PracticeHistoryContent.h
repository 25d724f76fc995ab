#pragma once

namespace baize::engine {
class SceneObject;
}

namespace baize::table {

class PracticeHistoryController;

// The practice canvas's history buttons: reset, undo, replay and forward in the top-right corner,
// driven by one PracticeHistoryController.
class PracticeHistoryContent {
public:
    static constexpr const char* kPanel = "PracticeHistory";
    static constexpr const char* kReset = "ResetButton";
    static constexpr const char* kUndo = "UndoButton";
    static constexpr const char* kPlay = "PlayButton";
    static constexpr const char* kForward = "ForwardButton";

    static PracticeHistoryController& BuildHistoryButtons(engine::SceneObject& canvas);
};

}  // namespace baize::table
