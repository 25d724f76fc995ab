#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::table {

class CueFactory;
class TableModel;

// One player's cue on the result screen, drawn on the interface layer.
class PlayerResultsCueController
    : public engine::Cloneable<PlayerResultsCueController, common::InjectedBehaviour> {
public:
    // The named "UI" drawing layer.
    static constexpr const char* kUiLayerName = "UI";
    static constexpr int kUiLayer = 5;

    PlayerResultsCueController() = default;
    PlayerResultsCueController(const PlayerResultsCueController& other)
        : Cloneable(other), IsPlayer(other.IsPlayer) {}

    void Inject(inject::Injector& injector) override;

    bool IsPlayer = true;
    std::shared_ptr<CueFactory> Factory;
    std::shared_ptr<table::TableModel> TableModel;

protected:
    void OnStart() override;
};

}  // namespace baize::table
