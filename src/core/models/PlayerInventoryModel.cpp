/*
 * Turns changes of the four counters into signals and answers questions about owned and active
 * goods. Inject must fetch the signals before PostConstruct links them to the counters. From then
 * on a changed count travels through its subscription to the signal, which carries the new value.
 */
#include "core/models/PlayerInventoryModel.h"

#include <algorithm>

#include "common/format/GamechipsHelpers.h"
#include "core/models/WebGLIntegrationModel.h"
#include "inject/Injector.h"

namespace baize::core {

namespace {

// Links one counter to one signal. The callback keeps the counter's address, so the link must not
// outlive the counter: both are members of the same non-copyable model, and the connections are
// declared after the counters and so are destroyed first.
template <class SignalT>
engine::Connection Forward(common::NotifiableValue<std::int64_t>& value,
                           const std::shared_ptr<SignalT>& signal) {
    if (!signal) {
        return {};
    }
    // Held weakly, so the subscription does not keep the signal alive; once the signal is gone, a
    // change is passed over.
    std::weak_ptr<SignalT> weak = signal;
    common::NotifiableValue<std::int64_t>* holder = &value;
    return value.ValueChanged.Subscribe([weak, holder] {
        if (auto target = weak.lock()) {
            target->Dispatch(holder->Value());
        }
    });
}

// An unset slot matches no id, not even an empty one.
bool Equals(const std::optional<std::string>& active, std::string_view id) {
    return active.has_value() && *active == id;
}

}  // namespace

void PlayerInventoryModel::Inject(inject::Injector& injector) {
    GamechipsCountChanged = injector.Get<GamechipsCountChangedSignal>();
    GoldCountChanged = injector.Get<GoldCountChangedSignal>();
    ScratchCardsCountChanged = injector.Get<ScratchCardsCountChangedSignal>();
    PowerUpsCountChanged = injector.Get<PowerUpsCountChangedSignal>();
}

void PlayerInventoryModel::PostConstruct() {
    // Assigned, not added: injecting again must not dispatch twice per change.
    gamechipsChanged_ = Forward(Gamechips, GamechipsCountChanged);
    goldChanged_ = Forward(Gold, GoldCountChanged);
    scratchCardsChanged_ = Forward(ScratchCards, ScratchCardsCountChanged);
    powerUpsChanged_ = Forward(PowerUps, PowerUpsCountChanged);
}

std::int64_t PlayerInventoryModel::RealGamechipsValue() const {
    return common::GamechipsHelpers::RealGamechipsValue(Gamechips.Value(),
                                                        WebGLIntegrationModel::IsZentrig.Value());
}

bool PlayerInventoryModel::HasItemId(std::string_view id) const {
    // Searches table items only; cues are in a list of their own and are not found here.
    return std::find(TableItems.begin(), TableItems.end(), id) != TableItems.end();
}

bool PlayerInventoryModel::IsActiveId(std::string_view id) const {
    if (!ActiveTableItems) {
        return false;
    }
    const core::ActiveTableItems& active = *ActiveTableItems;
    return Equals(active.Frame, id) || Equals(active.Cloth, id) || Equals(active.Print, id);
}

}  // namespace baize::core
