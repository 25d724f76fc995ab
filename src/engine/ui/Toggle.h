#pragma once

#include <vector>

#include "engine/ui/Selectable.h"

namespace baize::engine {

class ToggleGroup;

// An on/off switch; its check mark graphic shows while it is on. In a group, turning one on
// turns the others off, and without AllowSwitchOff the last one that is on stays on.
class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other);
    ~Toggle() override;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const { return group_.Get(); }
    // Leaves the previous group and joins this one (null: none).
    void SetGroup(ToggleGroup* group);
    Graphic* Checkmark() const { return checkmark_.Get(); }
    void SetCheckmark(Graphic* graphic) {
        checkmark_ = Ref<Graphic>(graphic);
        ShowCheckmark();
    }

    [[nodiscard]] Connection AddOnValueChanged(std::function<void(bool)> listener) {
        return onValueChanged_->Subscribe(std::move(listener));
    }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowCheckmark();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> checkmark_;
    NotCloned<Event<bool>> onValueChanged_;
};

class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);

private:
    bool allowSwitchOff_ = false;
    NotCloned<std::vector<Ref<Toggle>>> toggles_;
};

}  // namespace baize::engine
