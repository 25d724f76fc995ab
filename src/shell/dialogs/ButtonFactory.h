#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/types/ShopType.h"
#include "shell/dialogs/ModalButtonOption.h"

namespace baize::engine {
class SceneObject;
}

namespace baize::shell {

// Makes dialog buttons: the template by option, the caller's action on a click, then (unless
// DISABLE_CLOSE_ON_CLICK) the close of the top window.
class ButtonFactory {
public:
    static constexpr const char* kFolder = "Prefabs/Windows/Buttons/";

    // The new button; null, with an error naming the template, when its template is missing.
    static engine::SceneObject* GetButton(ModalButtonOption option,
                                          std::function<void()> buttonAction,
                                          const std::vector<AdditionalButtonOption>& options = {});
    // GetButton, and the first text setter of the button, if any, gets the text key.
    static engine::SceneObject* GetButtonWithText(
        ModalButtonOption option, const std::string& buttonText, std::function<void()> buttonAction,
        const std::vector<AdditionalButtonOption>& options = {});

    // "Prefabs/Windows/Buttons/BlueButton" and so on.
    static std::string TemplatePath(ModalButtonOption option);
    // The shop page a shop button opens: the first gamechips or gold option decides, else the
    // shop's lobby.
    static shop::ShopType ShopTypeFor(const std::vector<AdditionalButtonOption>& options);
};

}  // namespace baize::shell
