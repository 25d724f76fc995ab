/*
 * Builds the object tree of a balls-left bar: a parent with the sprite list and the controllers,
 * and a row of image sockets below it. The sprite names registered here are those
 * BallsLeftBarController asks for when it fills the sockets, so both must change together.
 */
#include "table/opponent/OpponentContent.h"

#include <string>

#include "common/ui/TextureRepository.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "shell/components/UiBuild.h"
#include "table/balls/BallDressing.h"
#include "table/opponent/BallsLeftBarController.h"
#include "table/opponent/SocketController.h"

namespace baize::table {

namespace {

constexpr float kSocket = 44.0f;
constexpr float kGap = 6.0f;

}  // namespace

engine::SceneObject& OpponentContent::AddBallsLeftBar(engine::SceneObject& parent,
                                                      bool playerSocket) {
    namespace ui = shell::ui;
    // Seven sockets of 44 with a gap of 6 give 350; the row itself takes 344, leaving 3 at each
    // end.
    const float width = BallsLeftBarController::kSockets * (kSocket + kGap);
    auto& bar = ui::Child(parent, playerSocket ? "PlayerBallsLeft" : "OpponentBallsLeft",
                          {width, kSocket + kGap});
    auto& repository = bar.AddComponent<common::TextureRepository>();
    for (int number = 1; number <= 15; ++number) {
        const std::string name = std::to_string(number);
        repository.sprites.push_back({name, BallDressing::kBallTextures + name});
    }
    // The UK balls: the red and the yellow of the snooker set.
    repository.sprites.push_back(
        {"uk_red_big", std::string(BallDressing::kSnookerBallTextures) + "1"});
    repository.sprites.push_back(
        {"uk_yellow_big", std::string(BallDressing::kSnookerBallTextures) + "2"});
    bar.AddComponent<SocketsBarController>();
    for (int i = 0; i < BallsLeftBarController::kSockets; ++i) {
        // The local player's bar fills from the avatar outwards, the opponent's mirrored.
        const float step = static_cast<float>(i) - (BallsLeftBarController::kSockets - 1) / 2.0f;
        // The step runs from -3 to 3, so socket 0 sits at -150 in the player's bar and at 150 in
        // the opponent's. Index 0 is thus on the avatar's side in both, and hiding from the last
        // index shortens the bar towards the avatar.
        auto& socket = ui::Child(bar, ("Socket" + std::to_string(i)).c_str(), {kSocket, kSocket},
                                 {(playerSocket ? step : -step) * (kSocket + kGap), 0.0f});
        auto& image = socket.AddComponent<engine::Image>();
        // The sockets are display only and must not catch taps meant for what lies behind them.
        image.SetRaycastTarget(false);
        socket.AddComponent<SocketController>().socketField = engine::Ref<engine::Image>(image);
    }
    // The side is set while building, before OnStart picks the signal by it.
    bar.AddComponent<BallsLeftBarController>().playerSocket = playerSocket;
    return bar;
}

}  // namespace baize::table
