#pragma once

#include <string>

#include "common/spawn/SpawnRoles.h"
#include "engine/scene/Component.h"

namespace baize::shell {

// Gives a spawned settings entry its icon, caption and background: the image of the descendant
// "Icon", the text setter of "Text" and the image of "Background" (shown or not). A descendant
// that is missing is an error of the template, reported once; the rest is still set.
class SettingsIconInitializer : public engine::Cloneable<SettingsIconInitializer>,
                                public common::IInitializer {
public:
    std::string Icon;
    std::string IDS;
    bool showBackground = false;
    int initializeOrder = 0;

    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;
};

}  // namespace baize::shell
