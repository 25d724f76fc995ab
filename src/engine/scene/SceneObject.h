#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Lifetime.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/RectLayout.h"
#include "engine/scene/Vector.h"

namespace baize::engine {

class Component;
class Scene;

// A node of the scene: name, active flag, tag, layer, transform, optional rectangle layout,
// ordered children and ordered components. Created and destroyed through its Scene; hold one
// across frames as Ref<SceneObject>, never as a raw pointer.
class SceneObject final {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    // --- identity
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    Scene& GetScene() const { return *scene_; }
    LifetimeWatch Watch() const { return lifetime_.Watch(); }
    // True from the moment its destruction started (hooks may still be running).
    bool IsBeingDestroyed() const { return destroying_; }

    // --- activity
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable (and a first OnCreate) on the components whose state changes.
    void SetActive(bool active);

    // --- hierarchy
    SceneObject* Parent() const { return parent_; }
    // With worldPositionStays the world position, rotation and scale are kept; otherwise
    // the local values are. A null parent moves the object to the top level.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(size_t index) const { return *children_.at(index); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Direct child by name, or a path of names separated by '/'; inactive ones included.
    SceneObject* FindChild(std::string_view path) const;
    bool IsChildOf(const SceneObject& ancestor) const;
    SceneObject& Root();

    // --- transform (local values relative to the parent; world values through the chain)
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale, exact without rotated non-uniform parents.
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // --- rectangle layout (interface objects only)
    bool HasRectLayout() const { return rect_.has_value(); }
    // Adds a layout with default values when there is none yet.
    RectLayout& AddRectLayout();
    // Precondition: HasRectLayout().
    RectLayout& Layout() { return rect_.value(); }
    const RectLayout& Layout() const { return rect_.value(); }
    // This object's rectangle in its parent's rectangle space; the chain stops at the first
    // ancestor without a layout (a zero-size rectangle at the origin).
    LayoutRect ResolvedRect() const;

    // --- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Adds an already built component (from Clone, for example).
    Component& AddComponent(std::unique_ptr<Component> component);
    size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(size_t index) const { return *components_.at(index); }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth-first, this object first. Without includeInactive, objects that are not active in
    // the hierarchy (and everything below them) are skipped.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parent, and so on up.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

private:
    friend class Scene;
    friend class ObjectCloner;
    SceneObject(Scene& scene, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    void UpdateActiveInHierarchy(bool parentActive);
    std::vector<std::unique_ptr<SceneObject>>& SiblingList();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    std::optional<RectLayout> rect_;
    Lifetime lifetime_;
};

}  // namespace baize::engine

#include "engine/scene/Component.h"

namespace baize::engine {

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    AddComponent(std::unique_ptr<Component>(std::move(component)));
    return result;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                    bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) {
                return;
            }
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (includeInactive || o->activeInHierarchy_) {
            if (auto* t = o->GetComponent<T>()) {
                return t;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (includeInactive || o->activeInHierarchy_) {
            for (T* t : o->GetComponents<T>()) {
                out.push_back(t);
            }
        }
    }
    return out;
}

}  // namespace baize::engine
