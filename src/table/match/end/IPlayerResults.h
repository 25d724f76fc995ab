#pragma once

namespace baize::table {

class PlayerGameResultsModel;
class PlayerInformationModel;

// A piece of a player's block on the result screen.
class IPlayerResults {
public:
    virtual ~IPlayerResults() = default;
    virtual void Init(bool isPlayer, PlayerGameResultsModel& results,
                      PlayerInformationModel& info) = 0;
};

// A block's pieces may be handed their figures before they started: they are injected from
// their context first.
template <class Piece, class Dependency>
void InjectIfNeeded(Piece& piece, const Dependency& dependency) {
    if (!dependency) {
        if (auto injector = Piece::FindInjector(piece.Object())) {
            piece.Inject(*injector);
        }
    }
}

}  // namespace baize::table
