#pragma once

#include <memory>
#include <string>

namespace baize::inject {
class Injector;
}

namespace baize::table {

class PlayerGameResultsModel;

// Both players' results of a finished game.
class GameResultsModel {
public:
    static constexpr const char* kPlayerResultsName = "PlayerResultsModel";
    static constexpr const char* kOpponentResultsName = "OpponentResultsModel";

    void Inject(inject::Injector& injector);

    std::shared_ptr<PlayerGameResultsModel> PlayerResultsModel;
    std::shared_ptr<PlayerGameResultsModel> OpponentResultsModel;

    // For the log.
    std::string ToString() const;
};

}  // namespace baize::table
