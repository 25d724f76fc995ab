/*
 * Shows, hides and fills the sockets of a bar, one by one or as a whole. The bar collects its
 * SocketController children once and passes calls on by index. Hiding a socket deactivates its
 * object, while setVisibilityOn switches the images, so the two states do not overwrite each
 * other.
 */
#include "table/opponent/SocketController.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Image.h"

namespace baize::table {

void SocketController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(socketField);
}

// Filling also activates the socket, even when it has no image to set.
void SocketController::fillSocket(const std::string& sprite) {
    if (auto* image = socketField.Get()) {
        image->SetSprite(sprite);
    }
    show();
}

void SocketController::show() {
    Object().SetActive(true);
}

void SocketController::hide() {
    Object().SetActive(false);
}

// Reads the socket's own active flag, so it says nothing about a hidden parent or a disabled
// image.
bool SocketController::IsShown() const {
    return Object().ActiveSelf();
}

void SocketsBarController::Start() {
    FindSockets();
}

// Called from each access as well as from Start, so the bar can be used before its own start. The
// search runs once; sockets added later are not found.
void SocketsBarController::FindSockets() const {
    if (found_) {
        return;
    }
    found_ = true;
    for (auto* socket : Object().GetComponentsInChildren<SocketController>(true)) {
        sockets_.emplace_back(*socket);
    }
}

SocketController* SocketsBarController::At(int index) const {
    FindSockets();
    // An index outside the row gives null, and the callers then do nothing: with seven sockets, -1
    // and 7 are ignored.
    if (index < 0 || index >= static_cast<int>(sockets_.size())) {
        return nullptr;
    }
    return sockets_[static_cast<std::size_t>(index)].Get();
}

int SocketsBarController::length() const {
    FindSockets();
    return static_cast<int>(sockets_.size());
}

void SocketsBarController::fillSocket(int index, const std::string& sprite) {
    if (auto* socket = At(index)) {
        socket->fillSocket(sprite);
    }
}

void SocketsBarController::hideSocket(int index) {
    if (auto* socket = At(index)) {
        socket->hide();
    }
}

void SocketsBarController::showSocket(int index) {
    if (auto* socket = At(index)) {
        socket->show();
    }
}

void SocketsBarController::setVisibilityOn(bool visible) {
    // Affects each image found below the bar, so a socket hidden by index stays hidden when the
    // bar is turned on.
    for (auto* image : Object().GetComponentsInChildren<engine::Image>(true)) {
        image->SetEnabled(visible);
    }
}

}  // namespace baize::table
