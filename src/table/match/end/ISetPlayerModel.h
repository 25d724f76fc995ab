#pragma once

#include <memory>

namespace baize::table {

class PlayerInformationModel;

// A piece of a player's avatar that follows one side's information.
class ISetPlayerModel {
public:
    virtual ~ISetPlayerModel() = default;
    virtual void SetModel(std::shared_ptr<PlayerInformationModel> model) = 0;
};

}  // namespace baize::table
