#pragma once

#include <memory>
#include <optional>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::core {
class IPlayerService;
class ShopModel;
class TableConnectionModel;
}  // namespace baize::core
namespace baize::engine {
class SceneObject;
}
namespace baize::net {
class JSON;
}
namespace baize::shop {
class ShopCueItemVO;
}

namespace baize::table {

class ChangeMyCueSignal;
class ChangeOpponentCueSignal;
class TableModel;

// The opponent changed cues: their profile is asked for again.
class GetOpponentPlayerProfileCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<core::IPlayerService> PlayerService;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
};

// The opponent's loaded profile gives their cue, with its personal level and bonuses.
class ParseOpponentActuallCueCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<const net::JSON>& profile) { Profile = profile; }
    void Execute() override;

    // The cue the profile names, or none (another player's profile, no cue, a cue not in the
    // catalogue, or a value of the wrong kind: logged).
    static std::shared_ptr<const shop::ShopCueItemVO> OpponentCue(const net::JSON& profile,
                                                                  int opponentId,
                                                                  const core::ShopModel* shop);

    std::shared_ptr<const net::JSON> Profile;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::ShopModel> ShopModel;
    std::shared_ptr<ChangeOpponentCueSignal> ChangeOpponentCue;
};

// The player's own info names their active cue.
class ParseMyActuallCueCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<const net::JSON>& info) { Info = info; }
    void Execute() override;

    std::shared_ptr<const net::JSON> Info;
    std::shared_ptr<core::ShopModel> ShopModel;
    std::shared_ptr<table::ChangeMyCueSignal> ChangeMyCueSignal;
};

// The opponent's cue object shows the new cue.
class ChangeOpponentCueCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<const shop::ShopCueItemVO>& item) { Item = item; }
    void Execute() override;

    std::shared_ptr<const shop::ShopCueItemVO> Item;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<engine::SceneObject> OpponentCue;
};

}  // namespace baize::table
