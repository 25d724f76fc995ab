#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "table/scene/Scale3Component.h"

namespace baize::table {

class CueModel;
class GhostBallView;
class TableModel;

// A predicted path after the contact, drawn as a three-piece line.
class IAimAsist {
public:
    virtual ~IAimAsist() = default;
    virtual void hide() = 0;
    virtual void show() = 0;
    virtual void calculateAimPosition(GhostBallView& ghostBallView,
                                      const engine::PhysicsHit& hit) = 0;
};

// What the three lines share: the bar, its full length, and showing and hiding every sprite
// below the bar without placing anything.
class AimAsistLine : public common::InjectedBehaviour, public IAimAsist {
public:
    static constexpr float kFullLengthAngle = 90.0f;

    AimAsistLine() = default;
    AimAsistLine(const AimAsistLine& other)
        : common::InjectedBehaviour(other),
          line(other.line),
          maxLineWidth(other.maxLineWidth),
          angleScale(other.angleScale) {}

    engine::Ref<Scale3Component> line;
    float maxLineWidth = 2.0f;
    bool angleScale = true;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::CueModel> CueModel;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(line); }

    void hide() override;
    void show() override;
    bool IsHide() const { return isHide; }

protected:
    // The bar's object moved to (x, y) keeping its z, turned to `degrees` about z, and given
    // `length` of stretched middle. False without a bar or a cue.
    bool Place(float x, float y, float degrees, float length);
    // maxLineWidth times the cue's ruler length.
    float FullLength() const;
    // The cue's direction in the table plane; zero without a cue.
    engine::Vector2 CueDirection() const;

private:
    void SetRenderers(bool enabled);

    bool isHide = false;
};

// The cue ball's path after it hits a ball: across the line of centres, on the side it
// deflects to; none for a full hit, full length for the thinnest cut.
class GhostBallAimAsist : public engine::Cloneable<GhostBallAimAsist, AimAsistLine> {
public:
    void calculateAimPosition(GhostBallView& ghostBallView, const engine::PhysicsHit& hit) override;
};

// The object ball's path: along the line of centres; full length for a full hit.
class HitBallAimAsist : public engine::Cloneable<HitBallAimAsist, AimAsistLine> {
public:
    void calculateAimPosition(GhostBallView& ghostBallView, const engine::PhysicsHit& hit) override;
};

// The cue ball's path off the cushion: the cue direction mirrored about the cushion's normal.
class HitBandAimAsist : public engine::Cloneable<HitBandAimAsist, AimAsistLine> {
public:
    void calculateAimPosition(GhostBallView& ghostBallView, const engine::PhysicsHit& hit) override;
};

// The unsigned angle in degrees between two vectors; 0 when either is (nearly) zero.
float UnsignedAngle(engine::Vector2 a, engine::Vector2 b);

}  // namespace baize::table
