#pragma once

#include <memory>

#include "engine/event/Connection.h"
#include "table/match/ThrottledStreamController.h"

namespace baize::table {

class DragModel;
class InputEnabledModel;
class PhysicsEngine;
class StateInTable;
class TableModel;
class TableService;

// Streams the cue ball in hand while the local player drags it: one "ball_position" per delay
// while dragging, and the final place when the drag ends.
class UpdateWhiteBallController
    : public engine::Cloneable<UpdateWhiteBallController, ThrottledStreamController> {
public:
    UpdateWhiteBallController() = default;
    UpdateWhiteBallController(const UpdateWhiteBallController& other) : Cloneable(other) {}

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::TableService> TableService;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<table::StateInTable> StateInTable;
    std::shared_ptr<table::DragModel> DragModel;
    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;

protected:
    void OnStart() override;
    void Update() override;
    void OnEnd() override;

private:
    void SendPosition();

    engine::ConnectionSet connections_;
};

}  // namespace baize::table
