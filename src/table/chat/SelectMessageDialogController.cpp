/*
 * Drives the canned-message panel from the chat model's IsOpened value. Game events and outside
 * clicks only set that value to false; the subscription made in OnStart turns each change into a
 * slide of the view. Update watches the mouse across frames and remembers where a press began, so
 * that a click can be told from a drag.
 */
#include "table/chat/SelectMessageDialogController.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiGeometry.h"
#include "engine/world/Camera.h"
#include "inject/Injector.h"
#include "shell/settings/SettingsModel.h"
#include "table/chat/ChatModel.h"
#include "table/chat/SelectMessageDialogView.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void SelectMessageDialogController::Inject(inject::Injector& injector) {
    ChatModel = injector.Get<table::ChatModel>();
    SettingsModel = injector.Get<shell::SettingsModel>();
    TableModel = injector.Get<table::TableModel>();
    StartTurn = injector.Get<StartTurnSignal>();
    ShowResultsScreen = injector.Get<ShowResultsScreenSignal>();
}

void SelectMessageDialogController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(view);
}

void SelectMessageDialogController::OnStart() {
    // Captures only this, so the handlers below can each hold their own copy after OnStart has
    // returned.
    auto close = [this] { ChatModel->IsOpened.SetValue(false); };
    Connections() += ChatModel->IsOpened.ValueChanged.Subscribe([this] {
        if (auto* v = view.Get()) {
            if (ChatModel->IsOpened.Value()) {
                v->Show(kSlideTime);
            } else {
                v->Hide(kSlideTime);
            }
        }
    });
    Connections() += SettingsModel->ChatEnabled.ValueChanged.Subscribe([this, close] {
        if (!SettingsModel->ChatEnabled.Value()) {
            close();
        }
    });
    Connections() += ShowResultsScreen->AddListener(close);
    // The signal's argument is ignored; the table model decides whose turn it is, so an opponent's
    // turn leaves the panel open.
    Connections() += StartTurn->AddListener([this, close](int) {
        if (TableModel->IsMyTurn()) {
            close();
        }
    });
}

bool SelectMessageDialogController::InsidePanel() const {
    auto* v = view.Get();
    if (!v) {
        return false;
    }
    engine::Vector2 point = engine::Input::MousePosition();
    // Through the canvas's camera; an overlay canvas has none, its world is the screen.
    const engine::Canvas* canvas = engine::UiGeometry::RootCanvasOf(v->Object());
    if (const engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr) {
        // The pointer is in screen pixels while the corners are in world space, so the point is
        // projected at the canvas's plane distance before they are compared.
        const engine::Vector3 world =
            camera->ScreenToWorldPoint({point.x, point.y, canvas->PlaneDistance()});
        point = {world.x, world.y};
    }
    engine::Vector3 corners[4];
    engine::UiGeometry::GetWorldCorners(v->Object(), corners);
    // The lower edges count as inside and the upper ones do not: for a panel from 0 to 300, x = 0
    // is inside and x = 300 is outside.
    return point.x >= corners[0].x && point.y >= corners[0].y && point.x < corners[2].x &&
           point.y < corners[2].y;
}

void SelectMessageDialogController::Update() {
    auto* v = view.Get();
    // Dropping a half-finished press here keeps it from closing the panel the next time it shows.
    if (!v || !v->IsShown()) {
        dragStarted_ = false;
        pressed_ = false;
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        // Only a press made while the panel shows counts (the tap that opened it does not).
        pressed_ = true;
        dragStarted_ = InsidePanel();
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        // Closes only if both press and release fell outside. A scroll that starts on the panel
        // and ends beyond it leaves it open, as does a press outside released inside.
        if (pressed_ && !dragStarted_ && !InsidePanel()) {
            ChatModel->IsOpened.SetValue(false);
        }
        dragStarted_ = false;
        pressed_ = false;
    }
}

}  // namespace baize::table
