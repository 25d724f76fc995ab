/*
 * Applies a cue reply and reports the change from the old cue to the new one. Execute remembers
 * the active cue, listens for the player info update and dispatches the parse; OnPlayerInfoUpdated
 * then compares and releases. The listener's connection doubles as the marker of whether that
 * update came.
 */
#include "session/handlers/CueReplyCommand.h"

#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/shop/ActiveCuesVO.h"
#include "core/shop/ShopModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "session/GameDocument.h"
#include "session/handlers/ReplyDocument.h"

namespace baize::session {

void CueReplyCommand::InjectCommon(inject::Injector& injector) {
    ParsePlayerInfo = injector.Get<core::ParsePlayerInfoSignal>();
    PlayerInfoUpdated = injector.Get<core::PlayerInfoUpdatedSignal>();
    PlayerGamestate = injector.Get<core::PlayerGamestateModel>();
    ShopModel = injector.Get<core::ShopModel>();
}

// Null when no cue is active, which callers must expect.
std::shared_ptr<shop::ShopCueItemVO> CueReplyCommand::ActiveCatalogueCue() const {
    const auto& active = PlayerGamestate->PlayerInventoryModel().ActiveCue;
    return active ? ShopModel->cueShopItemsModel.Get(*active) : nullptr;
}

void CueReplyCommand::Execute() {
    std::shared_ptr<net::JSON> reply;
    try {
        reply = ReadSharedReplyObject(MessageParams);
    } catch (const GameDocumentError& e) {
        engine::Log::Warning(Name(), ": ", e.what());
        return;
    }
    if (reply->HasField("error")) {
        engine::Log::Info(ErrorLine());
        return;
    }
    Retain();
    // Must be read before the parse, which can replace the active cue.
    oldActiveCue = ActiveCatalogueCue();
    playerInfoUpdated_ = PlayerInfoUpdated->AddListener([this] { OnPlayerInfoUpdated(); });
    ParsePlayerInfo->Dispatch(reply);
    // The handler disconnects itself, so a live connection here means it never ran and the command
    // is still retained.
    if (playerInfoUpdated_.Connected()) {
        // The parse failed (it logged why): nothing was refreshed, so no cue changed.
        playerInfoUpdated_.Disconnect();
        engine::Log::Warning(Name(), ": the player info was not updated; no cue update");
        Release();
    }
}

void CueReplyCommand::OnPlayerInfoUpdated() {
    // Disconnecting first tells Execute that the update arrived and prevents a second Release.
    playerInfoUpdated_.Disconnect();
    auto current = ActiveCatalogueCue();
    // Views are told only when both cues are known; the release below happens either way.
    if (oldActiveCue && current) {
        DispatchCues(std::make_shared<shop::ActiveCuesVO>(oldActiveCue, current));
    }
    Release();
}

}  // namespace baize::session
