#include "table/match/MultiplayerTableTemplates.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "shell/transitions/ChangeContentController.h"
#include "shell/transitions/MultiplayerTableAnimation.h"
#include "table/context/TableContextView.h"
#include "table/match/MultiplayerTableController.h"

namespace baize::table {

void MultiplayerTableTemplates::Register(engine::TemplateRegistry& templates) {
    templates.Register(kConnection, [](engine::SceneObject& root) {
        root.AddComponent<TableContextView>(TypeOfGame::MULTIPLAYER);
        root.AddComponent<MultiplayerTableController>();
        root.AddComponent<shell::MultiplayerTableAnimation>();
        root.AddComponent<shell::ChangeContentController>();
    });
}

}  // namespace baize::table
