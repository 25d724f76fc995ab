#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::common {
class AvatarRawImage;
}
namespace baize::engine {
class Image;
class Text;
}  // namespace baize::engine

namespace baize::shell {

// One player's block on a result screen: name, avatar, winner highlight and conceded flag.
class ResultsScreenAvatarController : public engine::Cloneable<ResultsScreenAvatarController> {
public:
    engine::Ref<engine::SceneObject> Highlight;
    engine::Ref<engine::Image> ConcedeFlag;
    engine::Ref<engine::Text> PlayerName;
    engine::Ref<common::AvatarRawImage> PlayerAvatar;

    void SetPlayerName(const std::string& name);
    // The texture (by the name the renderer knows it under) as its centred square.
    void SetAvatar(const std::string& texture, int width, int height);
    void ActiveWinnerElements(bool active);
    void ActiveConcedeFlag(bool active);

protected:
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace baize::shell
