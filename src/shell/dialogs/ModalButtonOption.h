#pragma once

#include <cstdint>

namespace baize::shell {

// The look of a dialog button: which template "Prefabs/Windows/Buttons/..." it is made from
// ("ModalButton" for any value not listed).
enum class ModalButtonOption : std::int32_t {
    BLUE = 0,        // "BlueButton"
    GREEN = 1,       // "GreenButton"
    RED = 2,         // "RedButton"
    GO_TO_SHOP = 3,  // "GoToShopButton"
};

// Extra behaviour of a dialog button.
enum class AdditionalButtonOption : std::int32_t {
    GO_TO_GAMECHIPS_SHOP = 0,
    GO_TO_GOLD_SHOP = 1,
    GO_TO_LOBBY_SHOP = 2,
    DISABLE_CLOSE_ON_CLICK = 3,  // the click does not close the dialog
};

}  // namespace baize::shell
