#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace baize::engine {

class Camera;
class Scene;

// A render texture that cameras draw into once, on request, and that then keeps its picture:
// raw images show it by its name, as they show a camera's render texture, for as long as the
// component is active. A copy of the component starts without a picture.
class CameraCapture : public Cloneable<CameraCapture> {
public:
    CameraCapture() = default;
    CameraCapture(const CameraCapture& other) : Cloneable(other) {}

    // Draws the cameras now, one after the other in the order given, into a new picture of
    // width x height pixels named textureName. Each camera draws as if that texture were its
    // target (its viewport, culling mask and clear flags apply); its own target is left as it
    // was. Missing cameras are skipped.
    void Capture(const std::string& textureName, int width, int height,
                 const std::vector<Camera*>& cameras);

    bool HasPicture() const { return hasPicture_; }
    const std::string& TextureName() const { return textureName_; }
    const RenderTargetImage& Picture() const { return picture_; }

    // The captures with a picture on active objects of the scene, in tree order.
    static std::vector<const CameraCapture*> Kept(const Scene& scene);

private:
    std::string textureName_;
    bool hasPicture_ = false;
    RenderTargetImage picture_;
};

}  // namespace baize::engine
