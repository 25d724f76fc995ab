#pragma once

#include <memory>

#include "engine/event/Connection.h"
#include "table/match/ThrottledStreamController.h"

namespace baize::table {

class CueModel;
class InputEnabledModel;
class StateInTable;
class TableService;

// Streams the local aim to the opponent while the local player may aim: at most one
// "table_cue_move" per delay, and only when the aim moved; once more after input returns.
class UpdateAlphaController
    : public engine::Cloneable<UpdateAlphaController, ThrottledStreamController> {
public:
    UpdateAlphaController() = default;
    UpdateAlphaController(const UpdateAlphaController& other) : Cloneable(other) {}

    void Inject(inject::Injector& injector) override;

    // One "table_cue_move" now.
    void SendCueAlpha();

    std::shared_ptr<table::TableService> TableService;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<table::StateInTable> StateInTable;
    std::shared_ptr<table::CueModel> CueModel;

protected:
    void OnStart() override;
    void Update() override;
    void OnEnd() override;

private:
    double lastSend = -1.0;
    engine::Connection inputEnabled_;
};

}  // namespace baize::table
