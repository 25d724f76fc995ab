/*
 * Switches between two currency icons and writes the amount beside them. The flag is applied both
 * when it changes and on start, so setting it before or after the start gives the same picture;
 * unset references are skipped.
 */
#include "lobby/bonus/CurrencyController.h"

namespace baize::lobby {

void CurrencyController::SetUseGold(bool value) {
    useGold = value;
    ShowIcons();
}

void CurrencyController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(gold);
    map.Remap(gamechips);
}

void CurrencyController::OnStart() {
    ShowIcons();
}

void CurrencyController::ShowIcons() {
    if (gold) {
        gold->SetActive(useGold);
    }
    if (gamechips) {
        gamechips->SetActive(!useGold);
    }
}

void CurrencyValueController::SetValue(const std::string& text) {
    if (value) {
        value->SetText(text);
    }
}

void CurrencyValueController::RemapReferences(const engine::ReferenceMap& map) {
    CurrencyController::RemapReferences(map);
    map.Remap(value);
}

}  // namespace baize::lobby
