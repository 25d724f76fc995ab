/*
 * Registers the templates and builds the scene pieces that the online table adds for its rules.
 * Register goes first, since AddRulesContent hands the filled registry on to the notice and chat
 * builders. Most pieces go under the canvas; the pocket markers hang under the scene root.
 */
#include "table/notices/RulesContent.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "table/chat/ChatContent.h"
#include "table/notices/NoticeTemplates.h"
#include "table/opponent/OpponentContent.h"
#include "table/pocket/PocketContent.h"
#include "table/pocket/PocketMarkersPlacer.h"

namespace baize::table {

void RulesContent::Register(engine::TemplateRegistry& templates) {
    NoticeTemplates::Register(templates);
    ChatContent::Register(templates);
}

void RulesContent::AddRulesContent(engine::SceneObject& scene, engine::SceneObject& canvas,
                                   const engine::TemplateRegistry& templates) {
    NoticeTemplates::AddNotificationPanel(canvas, templates);
    PocketContent::AddNominationRow(canvas);
    scene.GetScene().CreateObject("PocketMarkers", &scene).AddComponent<PocketMarkersPlacer>();
    // Beside the avatars (150 wide, centred 130 in from the top corners, 120 down).
    auto& mine = OpponentContent::AddBallsLeftBar(canvas, true);
    // Equal anchors pin the bar to the top left corner. The avatar spans 55 to 205, so a left edge
    // at 230 leaves 25 free; the bar is 50 high, so a top at -95 puts its middle at -120, level
    // with the avatar.
    mine.Layout().anchorMin = mine.Layout().anchorMax = {0.0f, 1.0f};
    mine.Layout().pivot = {0.0f, 1.0f};
    mine.Layout().anchoredPosition = {230.0f, -95.0f};
    auto& theirs = OpponentContent::AddBallsLeftBar(canvas, false);
    theirs.Layout().anchorMin = theirs.Layout().anchorMax = {1.0f, 1.0f};
    theirs.Layout().pivot = {1.0f, 1.0f};
    theirs.Layout().anchoredPosition = {-230.0f, -95.0f};
    ChatContent::AddChatButton(canvas);
    ChatContent::AddMessagePanel(canvas, templates);
}

}  // namespace baize::table
