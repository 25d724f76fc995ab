/*
 * Matches replies to waiting power-ups by order alone: an accepted reply takes the front of the
 * shared queue, switches it on and is then forwarded as player info. An unreadable reply leaves
 * the queue as it is.
 */
#include "session/handlers/OnTrickUsedCommand.h"

#include "common/values/NotifiableValue.h"
#include "core/signals/ParsedResultSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "session/GameDocument.h"
#include "session/handlers/ReplyDocument.h"
#include "table/models/PowerUpModel.h"

namespace baize::session {

void OnTrickUsedCommand::Inject(inject::Injector& injector) {
    ParsePlayerInfo = injector.Get<core::ParsePlayerInfoSignal>();
    PowerUpModel = injector.Get<table::PowerUpModel>();
}

void OnTrickUsedCommand::Execute() {
    std::shared_ptr<net::JSON> reply;
    try {
        reply = ReadSharedReplyObject(MessageParams);
    } catch (const GameDocumentError& e) {
        engine::Log::Warning("OnTrickUsedCommand: ", e.what());
        return;
    }
    auto& queue = PowerUpModel->QueuedPowerUps;
    // Only the capitalised key marks a refusal here.
    if (reply->HasField("Error")) {
        queue.clear();
        engine::Log::Info("OnTrickUsed ERROR!");
        return;
    }
    if (!queue.empty()) {
        common::NotifiableValue<bool>* head = queue.front();
        // The entry leaves the queue before its value is set, so code reacting to the change sees
        // the shorter queue. With A and B waiting, A goes on and B waits for the next reply.
        queue.erase(queue.begin());
        if (head != nullptr) {
            head->SetValue(true);
        }
    }
    ParsePlayerInfo->Dispatch(reply);
}

}  // namespace baize::session
