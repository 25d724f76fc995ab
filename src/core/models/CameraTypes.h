#pragma once

#include <string>

namespace baize::core {

enum class CameraTypes {
    SHOP_CAMERA = 0,
    PROFILE_CAMERA = 1,
};

class CameraTypesHelper {
public:
    // The scene name of the camera object; empty for unknown values.
    static std::string GetName(CameraTypes cameraType);
};

}  // namespace baize::core
