/*
 * Holds the tutorial's progress and puts a lesson's balls on the table. A set-up works in two
 * stages: the layout is restored at once, then a delayed call dispatches the reset and sets the
 * cue's aim.
 */
#include "table/tutorial/TableTutorialModel.h"

#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "table/context/TableLifetime.h"
#include "table/history/TableLayoutRestore.h"
#include "table/models/CueModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void TableTutorialModel::Inject(inject::Injector& injector) {
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    CueModel = injector.Get<table::CueModel>();
    ResetSignal = injector.Get<table::ResetSignal>();
    MoveBallToTableSignal = injector.Get<table::MoveBallToTableSignal>();
    MoveBallToRailSignal = injector.Get<table::MoveBallToRailSignal>();
    Tweens = injector.Get<engine::TweenManager>();
    Lifetime = injector.TryGet<TableLifetime>();
}

void TableTutorialModel::SetupTable(const HistoryData& data) {
    if (PhysicsEngine) {
        RestoreLayout(*PhysicsEngine, MoveBallToTableSignal.get(), MoveBallToRailSignal.get(),
                      data.tableDescription);
    }
    // Without a tween manager or a table lifetime the layout still stands, but neither the reset
    // nor the aim follows.
    if (!Tweens || !Lifetime) {
        return;
    }
    std::weak_ptr<table::ResetSignal> reset = ResetSignal;
    std::weak_ptr<table::CueModel> cue = CueModel;
    // Copied out because data is a reference that may be gone when the delayed call runs.
    const double alpha = data.Alpha;
    Tweens
        ->DelayedCall(kRestoreDelay,
                      [reset, cue, alpha] {
                          if (auto signal = reset.lock()) {
                              signal->Dispatch();
                          }
                          if (auto model = cue.lock()) {
                              // Comes after the dispatch, so that the lesson's aim is what remains
                              // if a reset handler touches the cue.
                              model->SetAlpha(alpha);
                          }
                      })
        .SetOwner(Lifetime->Watch());
}

}  // namespace baize::table
