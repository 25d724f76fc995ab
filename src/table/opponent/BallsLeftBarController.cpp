/*
 * Keeps a row of sockets in step with the balls one player still has to pot. Show runs when the
 * player's group is announced: it stores the group, fills the sockets with sprites and makes the
 * bar visible. Refresh runs after that and on each elimination, position import and rematch,
 * reading the balls from the physics engine. Visibility has two levels: the images of the whole
 * bar are switched together, while single sockets are shown or hidden by ball.
 */
#include "table/opponent/BallsLeftBarController.h"

#include <string>

#include "common/ui/TextureRepository.h"
#include "core/state/AppStateModel.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "table/models/TableModel.h"
#include "table/opponent/SocketController.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void BallsLeftBarController::Inject(inject::Injector& injector) {
    RematchSucceded = injector.Get<RematchSuccededSignal>();
    ballEliminated = injector.Get<BallEliminatedSignal>();
    PlayerBallUpdated = injector.Get<PlayerBallUpdatedSignal>();
    OpponentBallUpdate = injector.Get<OpponentBallUpdateSignal>();
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    ballsPositionImported = injector.Get<BallsPositionImportedSignal>();
    TableModel = injector.Get<table::TableModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
}

void BallsLeftBarController::OnStart() {
    textureRepository = Object().GetComponent<common::TextureRepository>();
    socketBar = Object().GetComponent<SocketsBarController>();
    auto& l = *listeners_;
    // Dropped first so that a repeated start does not leave two listeners per signal.
    l.Clear();
    l += ballEliminated->AddListener([this](int) { Refresh(); });
    l += ballsPositionImported->AddListener([this] { Refresh(); });
    l += RematchSucceded->AddListener([this] { Refresh(); });
    // Each bar follows the group signal of its own side only; the other signals concern both.
    if (playerSocket) {
        l += PlayerBallUpdated->AddListener([this] { Show(); });
    } else {
        l += OpponentBallUpdate->AddListener([this] { Show(); });
    }
    // Hidden until a group is known; only Show turns the images on.
    if (socketBar) {
        socketBar->setVisibilityOn(false);
    }
}

void BallsLeftBarController::OnEnd() {
    listeners_->Clear();
}

int BallsLeftBarController::FirstBall(EBallType type) {
    switch (type) {
    case EBallType::BALL_TYPE_FULL:
        return 1;
    case EBallType::BALL_TYPE_HALF:
        return 9;
    default:
        return 0;
    }
}

bool BallsLeftBarController::IsUk() const {
    return AppStateModel->CurrentGame() == core::GameTypes::Billiard8UK;
}

bool BallsLeftBarController::IsEightBall() const {
    return AppStateModel->CurrentGame() == core::GameTypes::Billiard8;
}

void BallsLeftBarController::Show() {
    ballType = playerSocket ? TableModel->PlayerBalls() : TableModel->OpponentBalls();
    Fill();
    if (socketBar) {
        // Must precede Refresh, which turns the images off again when there is no group or the
        // game has no bar.
        socketBar->setVisibilityOn(true);
    }
    Refresh();
}

void BallsLeftBarController::Fill() {
    const int first = FirstBall(ballType);
    if (first == 0 || !socketBar) {
        return;
    }
    // Filling also shows each socket, even that of a potted ball, so Show calls Refresh afterwards
    // to hide those again.
    for (int socket = 0; socket < kSockets; ++socket) {
        const int number = first + socket;
        std::string name;
        if (IsUk()) {
            // In the UK game the number only picks the colour: 1 to 7 give red, 9 to 15 yellow.
            name = number < 9 ? "uk_red_big" : "uk_yellow_big";
        } else if (IsEightBall()) {
            name = std::to_string(number);
        } else {
            continue;
        }
        socketBar->fillSocket(socket,
                              textureRepository ? textureRepository->GetTextureByName(name) : name);
    }
}

void BallsLeftBarController::Refresh() {
    if (!socketBar) {
        return;
    }
    const int first = FirstBall(ballType);
    if (first == 0 || (!IsUk() && !IsEightBall())) {
        socketBar->setVisibilityOn(false);
        return;
    }
    int potted = 0;
    for (int id = first; id <= first + kSockets - 1; ++id) {
        // Both groups map to sockets 0 to 6: ball 3 gives 2, ball 11 gives 2. Ball 8 is in neither
        // range.
        const int socket = id < 8 ? id - 1 : id - 9;
        auto ball = BallModel::GetFromId(id, *PhysicsEngine);
        // A ball the physics engine does not have leaves its socket as it was and is not counted
        // as potted.
        if (!ball) {
            continue;
        }
        if (ball->IsUnderTable()) {
            ++potted;
            if (IsEightBall()) {
                socketBar->hideSocket(socket);
            }
        } else {
            socketBar->showSocket(socket);
        }
    }
    // UK balls carry no numbers: the bar tells how many are left, from its end backwards.
    if (IsUk()) {
        // Runs after the loop, which may just have shown these sockets. With seven sockets and two
        // balls potted, 6 and 5 are hidden, whichever balls they were.
        for (int i = 0; i < potted; ++i) {
            socketBar->hideSocket(socketBar->length() - 1 - i);
        }
    }
}

}  // namespace baize::table
