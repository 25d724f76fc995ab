#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::core {
class AppStateModel;
class MatchingProgressSignal;
class TableConnectionModel;
}  // namespace baize::core

namespace baize::lobby {

// The server called off the match: reported as cancelled; a challenge goes back to the lobby,
// a ranked match found and being joined goes back to a new search. During the search or the
// reveal the matchmaking screen searches again by itself, so no transition is taken there.
class OnGameCancelledCommand : public inject::Command {
public:
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::MatchingProgressSignal> MatchingProgressSignal;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

}  // namespace baize::lobby
