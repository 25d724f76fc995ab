#pragma once

#include <memory>
#include <string>

#include "engine/event/Connection.h"
#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::shop {
class ActiveCuesVO;
class ShopCueItemVO;
}  // namespace baize::shop
namespace baize::core {
class ParsePlayerInfoSignal;
class PlayerGamestateModel;
class PlayerInfoUpdatedSignal;
class ShopModel;
}  // namespace baize::core

namespace baize::session {

// A cue reply ("select_cue", "buy_cue") that carries the player info: the info is parsed, and
// the cue views learn which cue was active before and which is now. Held open while the parse
// runs; a parse that ends without announcing the update releases it without a cue signal.
class CueReplyCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Execute() override;

    std::string MessageParams;
    std::shared_ptr<core::ParsePlayerInfoSignal> ParsePlayerInfo;
    std::shared_ptr<core::PlayerInfoUpdatedSignal> PlayerInfoUpdated;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestate;
    std::shared_ptr<core::ShopModel> ShopModel;

    void OnPlayerInfoUpdated();

protected:
    void InjectCommon(inject::Injector& injector);

    // For the log.
    virtual const char* Name() const = 0;
    virtual const char* ErrorLine() const = 0;
    virtual void DispatchCues(std::shared_ptr<shop::ActiveCuesVO> cues) = 0;

    // The catalogue entry of the cue that was active before the reply.
    std::shared_ptr<shop::ShopCueItemVO> oldActiveCue;

private:
    std::shared_ptr<shop::ShopCueItemVO> ActiveCatalogueCue() const;

    engine::Connection playerInfoUpdated_;
};

}  // namespace baize::session
