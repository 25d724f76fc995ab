#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class GamesInfoModel;
}

namespace baize::net {
class JSON;
}

namespace baize::lobby {

// Players online per table from a "get_current_games_info" reply: each of the seven objects
// (four games, three cups) becomes a new dictionary that replaces the model's. A missing object,
// a table id that is not decimal or a count that is not a whole int ends the parse (logged);
// the dictionaries replaced before stay.
class ParseGamesInfoCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MassageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string MassageParams;
    std::shared_ptr<core::GamesInfoModel> GamesInfoModel;
};

}  // namespace baize::lobby
