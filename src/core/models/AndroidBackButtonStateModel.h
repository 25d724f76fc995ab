#pragma once

namespace baize::core {

// Whether the device's back key is handled at all.
class AndroidBackButtonStateModel {
public:
    bool IsActive() const { return isActive; }
    void SetIsActive(bool active) { isActive = active; }

private:
    bool isActive = true;
};

}  // namespace baize::core
