/*
 * Declares two card initializers whose settings are plain fields, to be filled in before
 * Initialize runs and reads them. Several can sit on one object, for example one for each card
 * face, and initializeOrder then gives their sequence.
 */
#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "lobby/cards/CardContentManager.h"

namespace baize::core {
class IAssetsRepository;
}

namespace baize::lobby {

// Puts a content object on one face of the spawned card.
class CardContentInitializer
    : public engine::Cloneable<CardContentInitializer, common::InjectedBehaviour>,
      public common::IInitializer {
public:
    const engine::ObjectTemplate* contentToBeAdded = nullptr;
    CardFace cardFace = CardFace::FRONTFACE;
    int initializeOrder = 0;

    // Initialize works from the spawned object and the fields above alone.
    bool RequiresContext() const override { return false; }
    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;
};

// Shows the named picture on both faces of the spawned card.
class CardImageInitializer
    : public engine::Cloneable<CardImageInitializer, common::InjectedBehaviour>,
      public common::IInitializer {
public:
    std::string cardImageName;
    int initializeOrder = 0;
    // Optional: when Inject finds no repository, Initialize skips the existence check and sets the
    // picture all the same.
    std::shared_ptr<core::IAssetsRepository> AssetsRepository;

    bool RequiresContext() const override { return false; }
    void Inject(inject::Injector& injector) override;
    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& spawnedObject) override;
};

}  // namespace baize::lobby
