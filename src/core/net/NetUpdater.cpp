/*
 * Ties one connection to the component's lifetime: OnStart lends it a launcher, Update polls it
 * and mirrors its status into the session's model, and OnEnd disconnects it and takes the launcher
 * back. With no connection injected, OnStart logs an error and the other two do nothing.
 */
#include "core/net/NetUpdater.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"

namespace baize::core {

void NetUpdater::Inject(inject::Injector& injector) {
    Vosk = injector.Get<net::IMessageHandler>();
    ConnectionStatusModel = injector.Get<LogicConnectionStatusModel>();
    injector_ = injector.weak_from_this();
}

void NetUpdater::OnStart() {
    if (!Vosk) {
        engine::Log::Error("NetUpdater started without a game-state service");
        return;
    }
    launcher_ = std::make_shared<net::EngineCorutineLauncher>(GetEngine().Routines(), *this);
    Vosk->SetCorutineLauncher(launcher_.get());
}

void NetUpdater::Update() {
    if (!Vosk) {
        return;
    }
    Vosk->PollMessages();
    // The status lags until the queue is drained, so it never runs ahead of the events.
    if (!Vosk->AreRemainingMessagesInQueue()) {
        WriteStatus();
    }
}

void NetUpdater::WriteStatus() {
    // If the injector is gone or the lookup finds nothing, the model found last stays in use.
    if (auto injector = injector_.lock()) {
        if (auto current = injector->TryGet<LogicConnectionStatusModel>()) {
            ConnectionStatusModel = std::move(current);
        }
    }
    if (!ConnectionStatusModel) {
        return;
    }
    const auto status = Vosk->GetCurrentSimpleConnectionStatus();
    using Id = net::VoskService::VoskIdentities;
    // One connection writes one field, chosen by its identity; the other two statuses stay as they
    // were.
    switch (Vosk->Identity()) {
    case Id::GamestateService:
        ConnectionStatusModel->PlayerServiceConnectionStatus = status;
        break;
    case Id::TableService:
        ConnectionStatusModel->TableServiceConnectionStatus = status;
        break;
    case Id::CupService:
        ConnectionStatusModel->TournamentServiceConnectionStatus = status;
        break;
    }
}

void NetUpdater::OnEnd() {
    if (!Vosk) {
        return;
    }
    Vosk->Disconnect();
    // A last poll, since Update will not drain the queue any more; it runs while the launcher is
    // still set.
    Vosk->PollMessages();
    // A later connect must not run on a launcher whose component is gone.
    if (launcher_ && Vosk->CorutineLauncher() == launcher_.get()) {
        Vosk->SetCorutineLauncher(nullptr);
    }
    launcher_.reset();
}

}  // namespace baize::core
