#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Image;
class SpriteRenderer;
class LineRenderer;
}  // namespace baize::engine

namespace baize::common {

// A colour tint that multiplies down the object tree: what a tinter shows is its base colour
// times its own raw tint times the tint of every tinter above it. Applied when it starts, each
// frame and whenever it is enabled; a new parent is looked up on the frame after a move.
class HierarchyTinter : public engine::Cloneable<HierarchyTinter> {
public:
    HierarchyTinter() = default;
    HierarchyTinter(const HierarchyTinter& other)
        : Cloneable(other), baseColor_(other.baseColor_), rawTint_(other.rawTint_) {}

    engine::Color BaseColor() const { return baseColor_; }
    void SetBaseColor(engine::Color color);
    engine::Color RawTint() const { return rawTint_; }
    void SetRawTint(engine::Color color);
    engine::Color Tint() const;
    engine::Color FinalColor() const;
    HierarchyTinter* ParentTinter() const { return parentTinter_.Get(); }

    virtual void SetColor(engine::Color /*color*/) {}

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void FindParentTinter();

    engine::Color baseColor_ = engine::Color::White();
    engine::Color rawTint_ = engine::Color::White();
    engine::Ref<HierarchyTinter> parentTinter_;
    const engine::SceneObject* knownParent_ = nullptr;
};

class ImageHierarchyTinter : public engine::Cloneable<ImageHierarchyTinter, HierarchyTinter> {
public:
    void SetColor(engine::Color color) override;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Image> image_;
};

class SpriteHierarchyTinter : public engine::Cloneable<SpriteHierarchyTinter, HierarchyTinter> {
public:
    void SetColor(engine::Color color) override;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::SpriteRenderer> renderer_;
};

// Colours the line renderer's own material ("_Color").
class LineHierarchyTinter : public engine::Cloneable<LineHierarchyTinter, HierarchyTinter> {
public:
    void SetColor(engine::Color color) override;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::LineRenderer> line_;
};

}  // namespace baize::common
