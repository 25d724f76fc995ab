#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class AppStateModel;
class FeaturesAvailabilityModel;
}  // namespace baize::core

namespace baize::table {

class TableService;

// Gives the match up. Where conceding at once is switched on the player also leaves the table
// for the lobby; otherwise the server's verdict and results follow at the table.
class ConcedeCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::TableService> TableService;
    std::shared_ptr<core::FeaturesAvailabilityModel> FeaturesAvailabilityModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
};

// A cue bought or chosen at the online table: the opponent is told to reload the profile. The
// reply text itself is not needed.
class SendProfileUpdatedCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(const std::string& /*reply*/) {}
    void Execute() override;

    std::shared_ptr<table::TableService> TableService;
};

class BuyCueCommand : public SendProfileUpdatedCommand {};
class SelectCueCommand : public SendProfileUpdatedCommand {};

}  // namespace baize::table
