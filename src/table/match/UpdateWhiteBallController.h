#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"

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
    : public engine::Cloneable<UpdateWhiteBallController, common::InjectedBehaviour> {
public:
    UpdateWhiteBallController() = default;
    UpdateWhiteBallController(const UpdateWhiteBallController& other)
        : Cloneable(other), delayTime(other.delayTime) {}

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::TableService> TableService;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<table::StateInTable> StateInTable;
    std::shared_ptr<table::DragModel> DragModel;
    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    float delayTime = 0.33f;

protected:
    void OnStart() override;
    void Update() override;
    void OnEnd() override;

private:
    void SendPosition();

    float delay = 0.0f;
    engine::ConnectionSet connections_;
};

}  // namespace baize::table
