#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"

namespace baize::shell {

// Swaps a screen's live canvases for a still picture of them while the screen slides away, so
// that nothing on it changes or reacts meanwhile. The picture is taken once, on first use, at
// the screen's size: each canvas's camera draws once, in ascending depth.
class ReplaceContentWithScreenShotNew : public engine::Cloneable<ReplaceContentWithScreenShotNew> {
public:
    std::vector<engine::Ref<engine::Canvas>> objectsToRender;
    engine::Ref<engine::RawImage> image;

    // Shows the picture in the raw image and deactivates every listed canvas object.
    void ReplaceContent();
    // Hides the picture and reactivates the canvases.
    void SwitchContentBack();

    // The name the picture is shown by; empty before the first use.
    const std::string& PictureName() const { return renderTexture; }

protected:
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void TakePicture();

    std::string renderTexture;
};

}  // namespace baize::shell
