/*
 * Keeps an object's place in the tree, its transform and its components. Only local position,
 * rotation and scale are stored; world values are computed by walking up the parents on demand, so
 * moving a parent needs no update below it. Ownership lives in the scene's root list or the
 * parent's child list, both reached through Scene::ListOf. Changes to structure or activity are
 * reported to the scene, which runs the hooks within the call.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace baize::engine {
namespace {

// A zero divisor gives 0 instead of infinity or NaN, so an axis with zero scale yields 0 when a
// transform is inverted.
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    scene_->MarkStructureChanged();
    // Under an inactive parent the effective state stays false, so no hooks run until the parent
    // becomes active.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // No change here means none below either, so the walk stops. A child switched off itself stays
    // inactive when its parent is activated, and its subtree is left alone.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    if (now) {
        scene_->ActivateComponents(*this);
    } else {
        scene_->DeactivateComponents(*this);
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        // Passes the member rather than now, because a hook may have changed the state again in
        // the meantime.
        children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    return scene_->ListOf(parent_);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // A cycle would leave the subtree owning itself, cut off from the roots, and walks up the
    // parents would not end.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot parent ", name_, " under its own descendant ", parent->name_);
        return;
    }
    if (parent && parent->scene_ != scene_) {
        Log::Error("Cannot parent ", name_, " under an object of another scene");
        return;
    }
    // Read before Detach, which clears parent_ and with it the link these values are computed
    // through.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    auto owned = scene_->Detach(*this);
    parent_ = parent;
    // The object becomes the last child of its new parent, whatever its index was before.
    scene_->ListOf(parent).push_back(std::move(owned));

    if (worldPositionStays) {
        if (parent) {
            // Re-expresses the old world placement in the new parent's space. A world scale of 2
            // under a parent scale of 4 becomes a local 0.5. Without worldPositionStays the local
            // values are kept and the object may jump.
            localPosition_ = parent->InverseTransformPoint(worldPosition);
            localRotation_ = (parent->Rotation().Inverse() * worldRotation).Normalized();
            const Vector3 ps = parent->LossyScale();
            localScale_ = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                           SafeDivide(worldScale.z, ps.z)};
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    scene_->MarkStructureChanged();
    // Comes last, so hooks that run on a change of activity see the new parent and the final
    // transform.
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

int SceneObject::SiblingIndex() const {
    // The cast only reaches the non-const accessor; the list is not modified.
    auto& list = const_cast<SceneObject*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    const int current = SiblingIndex();
    // Also guarantees a non-empty list, which keeps the clamp bounds below valid.
    if (current < 0) {
        return;
    }
    const int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (target == current) {
        return;
    }
    auto owned = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // The target counts positions after the removal: in A B C D, moving A to 2 leaves B C D and
    // then gives B C A D.
    list.insert(list.begin() + target, std::move(owned));
    scene_->MarkStructureChanged();
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

// Resolves a path such as Panel/Title one segment per level. Inactive children are found too,
// unlike with Scene::Find.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ == head) {
            if (slash == std::string_view::npos) {
                return child.get();
            }
            // When the rest of the path fails under this child, the search goes on, since a later
            // sibling may have the same name.
            if (auto* found = child->FindChild(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) {
        o = o->parent_;
    }
    return *o;
}

// Scales, rotates, then translates into the parent's space, and repeats upwards. With scale 2 and
// position (10, 0, 0), the local point (1, 0, 0) becomes (12, 0, 0).
Vector3 SceneObject::TransformPoint(Vector3 local) const {
    const Vector3 inParent = localPosition_ + localRotation_ * Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: the outermost ancestor first, and at each level translation,
// rotation, then scale.
Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 d = localRotation_.Inverse() * (inParent - localPosition_);
    return {SafeDivide(d.x, localScale_.x), SafeDivide(d.y, localScale_.y),
            SafeDivide(d.z, localScale_.z)};
}

Vector3 SceneObject::Position() const {
    // The local position is already in the parent's space, so the object's own scale and rotation
    // don't apply.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion SceneObject::Rotation() const {
    // The parent's turn goes on the left so that it applies after the local one. Normalizing at
    // each level keeps rounding from building up in deep trees.
    return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

void SceneObject::SetRotation(Quaternion world) {
    localRotation_ =
        parent_ ? (parent_->Rotation().Inverse() * world).Normalized() : world.Normalized();
}

// Multiplies per axis and ignores rotation, so it is only approximate for a rotated child of an
// unevenly scaled parent.
Vector3 SceneObject::LossyScale() const {
    return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

RectLayout& SceneObject::AddRectLayout() {
    // An existing layout is returned unchanged.
    if (!rect_) {
        rect_.emplace();
    }
    return *rect_;
}

LayoutRect SceneObject::ResolvedRect() const {
    if (!rect_) {
        return {};
    }
    // Resolves upwards until a parent has no layout; that end of the chain counts as an empty
    // rectangle at the origin. A default 100 x 100 layout there gives x = y = -50.
    const LayoutRect parentRect =
        parent_ && parent_->HasRectLayout() ? parent_->ResolvedRect() : LayoutRect{};
    return rect_->Resolve(parentRect);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    // Taken before the pointer is moved into the list. The component must not be null.
    Component& result = *component;
    component->object_ = this;
    components_.push_back(std::move(component));
    // Runs after the owner is set and the list holds the component, because OnCreate and OnEnable
    // may run inside this call and use both.
    scene_->OnComponentAdded(result);
    return result;
}

}  // namespace baize::engine
