/*
 * Translates the matchmaking reply into at most one of three signals. The reply is read completely
 * first, and a malformed one is logged and dropped before any signal fires. On success the
 * opponent's details travel with the signal in a newly allocated object.
 */
#include "session/handlers/OnFindGameMessageCommand.h"

#include "core/lobby/FindGameSuccessData.h"
#include "core/signals/MatchmakingSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "session/GameDocument.h"
#include "session/handlers/ReplyDocument.h"

namespace baize::session {

void OnFindGameMessageCommand::Inject(inject::Injector& injector) {
    FindGameSuccessSignal = injector.Get<core::FindGameSuccessSignal>();
    FindGameSearchingSignal = injector.Get<core::FindGameSearchingSignal>();
    FindGameFailSignal = injector.Get<core::FindGameFailSignal>();
}

void OnFindGameMessageCommand::Execute() {
    std::shared_ptr<lobby::FindGameSuccessData> data;
    std::string status;
    try {
        const net::JSON reply = ReadReplyObject(messageParams);
        status = doc::TextField(reply, "status", "");
        // Opponent fields are read only for "success", so the other statuses need not carry them.
        // A field that throws ends the command, so a half-filled opponent is not published.
        if (status == "success") {
            data = std::make_shared<lobby::FindGameSuccessData>();
            data->UserID = doc::IntegerField<int>(reply, "opponent_id", "");
            data->Location = doc::TextField(reply, "location_id", "");
            data->Nickname = doc::TextField(reply, "opponent_name", "");
            data->ImgUrl = doc::TextField(reply, "opponent_img_url", "");
            data->Xp = doc::IntegerField<int>(reply, "opponent_xp", "");
            data->Country = doc::TextField(reply, "opponent_country", "");
        }
    } catch (const GameDocumentError& e) {
        engine::Log::Warning("OnFindGameMessageCommand: ", e.what());
        return;
    }
    // Non-null data stands for "success" here; a status such as "Success" matches no branch and
    // sends nothing.
    if (data) {
        FindGameSuccessSignal->Dispatch(data);
    } else if (status == "searching") {
        FindGameSearchingSignal->Dispatch();
    } else if (status == "fail") {
        FindGameFailSignal->Dispatch();
    }
}

}  // namespace baize::session
