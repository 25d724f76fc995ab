/*
 * Switches toggles on and off and keeps a group to one that is on. Toggle::Set does the work for
 * clicks and setters: it checks the group's rule, stores the state, updates the check mark, then
 * has the group switch the others off. The group holds Refs to its toggles, which register in
 * SetGroup and OnEnable and leave in SetGroup or OnDestroy, so a disabled toggle stays a member.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/template/ReferenceMap.h"

namespace baize::engine {

// onValueChanged_ is left out on purpose of the initialiser list: a copy starts without the
// original's listeners. The copied references are redirected by RemapReferences.
Toggle::Toggle(const Toggle& other)
    : Cloneable(other), isOn_(other.isOn_), group_(other.group_), checkmark_(other.checkmark_) {}

Toggle::~Toggle() = default;

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) {
        old->UnregisterToggle(*this);
    }
    group_ = Ref<ToggleGroup>(group);
    if (group) {
        group->RegisterToggle(*this);
        if (isOn_ && IsActiveAndEnabled()) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(*this);
    }
    ShowCheckmark();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) {
        g->UnregisterToggle(*this);
    }
}

void Toggle::RemapReferences(const ReferenceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(group_);
    map.Remap(checkmark_);
}

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* group = group_.Get();
    if (group && IsActiveAndEnabled() && !value && !group->AllowSwitchOff()) {
        // The only toggle on in a group that must keep one on stays on.
        bool othersOn = false;
        for (Toggle* t : group->ActiveToggles()) {
            othersOn = othersOn || t != this;
        }
        // Switching to another toggle does not pass here, since NotifyToggleOn writes isOn_
        // directly.
        if (!othersOn && isOn_) {
            return;
        }
    }
    if (isOn_ == value) {
        return;
    }
    isOn_ = value;
    ShowCheckmark();
    // Others go off first: with A on and B clicked, A's listeners hear false before B's hear true.
    if (group && isOn_ && IsActiveAndEnabled()) {
        group->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        onValueChanged_->Invoke(isOn_);
    }
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = checkmark_.Get()) {
        g->SetRendererAlpha(isOn_ ? 1.0f : 0.0f);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button == 0 && IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    auto& list = *toggles_;
    // Enabling a toggle again registers it again, so duplicates are filtered here.
    if (std::find(list.begin(), list.end(), Ref<Toggle>(toggle)) == list.end()) {
        list.push_back(Ref<Toggle>(toggle));
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    auto& list = *toggles_;
    // Empty references are swept out in the same pass.
    std::erase_if(list, [&](const Ref<Toggle>& r) { return !r || r.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : *toggles_) {
        if (Toggle* t = r.Get(); t && t->IsOn() && t->IsActiveAndEnabled()) {
            out.push_back(t);
        }
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = allowSwitchOff_;
    // Lifted for the loop, or Set would refuse to switch off the last toggle; the old setting is
    // restored afterwards.
    allowSwitchOff_ = true;
    for (Toggle* t : ActiveToggles()) {
        t->Set(false, notify);
    }
    allowSwitchOff_ = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Iterates over a copy, because listeners called below may register or unregister toggles and
    // change the list.
    const auto toggles = *toggles_;
    for (const Ref<Toggle>& r : toggles) {
        if (Toggle* t = r.Get(); t && t != &toggle && t->IsOn()) {
            t->isOn_ = false;
            t->ShowCheckmark();
            if (notify) {
                t->onValueChanged_->Invoke(false);
            }
        }
    }
}

}  // namespace baize::engine
