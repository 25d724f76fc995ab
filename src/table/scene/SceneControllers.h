#pragma once

#include <memory>
#include <vector>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/render/Color.h"
#include "engine/scene/Ref.h"
#include "table/scene/Scale3Component.h"

namespace baize::core {
class AppStateModel;
class CameraActivatorChangeValueSignal;
}  // namespace baize::core
namespace baize::engine {
class Camera;
class SpriteRenderer;
class Text;
}  // namespace baize::engine

namespace baize::table {

class TableModel;

// The table camera is off while a full-screen window covers the table.
class CameraActivator : public engine::Cloneable<CameraActivator, common::InjectedBehaviour> {
public:
    std::shared_ptr<core::CameraActivatorChangeValueSignal> CameraActivatorChangeValue;
    engine::Ref<engine::Camera> Camera;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnStart() override;
    void OnEnd() override;
};

// As CameraActivator, for any list of components.
class MultiObjectActivator
    : public engine::Cloneable<MultiObjectActivator, common::InjectedBehaviour> {
public:
    std::shared_ptr<core::CameraActivatorChangeValueSignal> CameraActivatorChangeValue;
    std::vector<engine::Ref<engine::Component>> objectsToActivate;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnStart() override;
    void OnEnd() override;
};

// The tutorial's cloth tint; a pooled cloth gets its own colour back when returned.
class TableClothColorizer
    : public engine::Cloneable<TableClothColorizer, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
    engine::Color TutorialColor = engine::Color::White();
    engine::Color BaseColor = engine::Color::White();

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void OnReturnToPool() override;
    void ColorizeCloth(engine::Color color);
};

// The table's stake, the prize in chips as plain digits.
class TableStakeController
    : public engine::Cloneable<TableStakeController, common::InjectedBehaviour> {
public:
    std::shared_ptr<table::TableModel> TableModel;
    engine::Ref<engine::Text> text;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void UpdatePrize();

protected:
    void OnStart() override { UpdatePrize(); }
};

}  // namespace baize::table
