/*
 * Maps camera types to the names of their scene objects.
 */
#include "core/models/CameraTypes.h"

namespace baize::core {

std::string CameraTypesHelper::GetName(CameraTypes cameraType) {
    switch (cameraType) {
    case CameraTypes::SHOP_CAMERA:
        return "ShopCamera";
    case CameraTypes::PROFILE_CAMERA:
        return "PlayerProfileCamera";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

}  // namespace baize::core
