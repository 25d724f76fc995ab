#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "core/models/TableConfigData.h"
#include "engine/event/Connection.h"
#include "engine/render/Color.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::core {
class AppStateModel;
class BilliardsAssetManager;
class ConfigModel;
class IAssetsRepository;
class NotHaveEnoughtGCSignal;
class PlayerGamestateModel;
}  // namespace baize::core
namespace baize::engine {
class Button;
class ObjectTemplate;
class Text;
}  // namespace baize::engine
namespace baize::shell {
class VocabularyTextSetter;
}

namespace baize::lobby {

// The icons of a stake's rules, in the order shown on both faces.
struct StakeModifier {
    enum class Kind { Blitz, ConstantDeclaration, NoPowers, NoRuler, Declare };
    Kind kind;
    const char* textKey;
};
std::vector<StakeModifier> ModifiersOf(const core::TableConfigData& config);

// The five sprite names of the rule icons, set per template.
struct ModifierSprites {
    std::string blitz;
    std::string constDeclaration;
    std::string noPowers;
    std::string noRuler;
    std::string declare;
    const std::string& For(StakeModifier::Kind kind) const;
};

// The front of a stake card: entry fee, level lock, rule icons and, for a cup, the prize.
class StakeFrontController
    : public engine::Cloneable<StakeFrontController, common::InjectedBehaviour> {
public:
    engine::Ref<engine::Button> questionMarkButton;
    engine::Ref<engine::Text> gameTitleText;
    engine::Ref<engine::SceneObject> levelRequiredRibbon;
    engine::Ref<shell::VocabularyTextSetter> levelRequiredText;
    engine::Ref<engine::SceneObject> modifiersLayoutGroup;
    const engine::ObjectTemplate* modifierTemplate = nullptr;
    ModifierSprites sprites;
    engine::Ref<engine::SceneObject> title;
    engine::Ref<engine::SceneObject> cupPrize;
    engine::Ref<shell::VocabularyTextSetter> cupPrizeText;
    engine::Ref<engine::SceneObject> playersOnlineGO;
    std::shared_ptr<core::BilliardsAssetManager> AssetManager;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void SetGameStakeTitle(const std::string& text);
    void SetLevelRequirement(int level);
    // Unlocked: title and players online shown, ribbon hidden, the card image normal.
    void SetRibbonVisibility(bool enabled);
    void SetModifiers(const core::TableConfigData& config);
    void SetTournamentPrize(std::int64_t realPrize);
    int ModifierCount() const { return *modifierCount_; }

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void FlipToBack();
    engine::NotCloned<int> modifierCount_;
    engine::NotCloned<engine::ConnectionSet> clicks_;
};

// The back of a stake card: one row per rule; a button turns the card back.
class StakeBackController
    : public engine::Cloneable<StakeBackController, common::InjectedBehaviour> {
public:
    static constexpr engine::Color kTint{0.2f, 0.2f, 0.2f, 1.0f};

    engine::Ref<engine::Button> flipCardButton;
    engine::Ref<engine::SceneObject> rulesLayoutGroup;
    const engine::ObjectTemplate* rulesTemplate = nullptr;
    ModifierSprites sprites;
    std::shared_ptr<core::IAssetsRepository> AssetsRepository;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void SetupRules(const core::TableConfigData& config);

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    engine::NotCloned<engine::Connection> click_;
};

// Makes a spawned card the card of one stake of the current game; a stake without a
// configuration spawns nothing.
class GameStakeInitializer
    : public engine::Cloneable<GameStakeInitializer, common::InjectedBehaviour>,
      public common::IInitializer,
      public common::IBeforSpawner {
public:
    int StakeID = 0;
    bool tournamentStake = false;
    int initializeOrder = 10;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::ConfigModel> ConfigModel;
    std::shared_ptr<core::NotHaveEnoughtGCSignal> NotHaveEnoughtGCSignal;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;

    bool RequiresContext() const override { return false; }
    void Inject(inject::Injector& injector) override;
    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;
    void Apply() override;

    std::optional<core::TableConfigData> TableConfig() const;
    bool Unlocked(const core::TableConfigData& config) const;
    // Gamechips of the inventory against the cost: ten times the cost in the browser build,
    // whose inventory holds display units.
    static bool EnoughGamechips(std::int64_t owned, int cost, bool zentrig);
};

}  // namespace baize::lobby
