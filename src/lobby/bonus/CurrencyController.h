#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Text.h"

namespace baize::lobby {

// A currency icon pair: when it starts, the icon of the other currency is hidden.
class CurrencyController : public engine::Cloneable<CurrencyController, common::InjectedBehaviour> {
public:
    engine::Ref<engine::SceneObject> gold;
    engine::Ref<engine::SceneObject> gamechips;

    bool UseGold() const { return useGold; }
    void SetUseGold(bool value);
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnStart() override;
    void ShowIcons();

    bool useGold = true;
};

// An amount with its currency icon.
class CurrencyValueController
    : public engine::Cloneable<CurrencyValueController, CurrencyController> {
public:
    engine::Ref<engine::Text> value;

    std::string Value() const { return value ? value->GetText() : std::string(); }
    void SetValue(const std::string& text);
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace baize::lobby
