#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Image;
}

namespace baize::table {

// One place of a balls-left bar.
class SocketController : public engine::Cloneable<SocketController, engine::Component> {
public:
    engine::Ref<engine::Image> socketField;

    void RemapReferences(const engine::ReferenceMap& map) override;
    // Shows the ball's picture there.
    void fillSocket(const std::string& sprite);
    void show();
    void hide();
    bool IsShown() const;
};

// The places of a bar, in order.
class SocketsBarController : public engine::Cloneable<SocketsBarController, engine::Component> {
public:
    void fillSocket(int index, const std::string& sprite);
    void hideSocket(int index);
    void showSocket(int index);
    // Every image under the bar on or off.
    void setVisibilityOn(bool visible);
    int length() const;
    SocketController* At(int index) const;

protected:
    void Start() override;

private:
    void FindSockets() const;
    mutable std::vector<engine::Ref<SocketController>> sockets_;
    mutable bool found_ = false;
};

}  // namespace baize::table
