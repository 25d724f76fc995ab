#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace baize::engine {
class Text;
}

namespace baize::shell {

// A number on the object's text that counts to each new value in `duration` seconds. Steps
// show the running value rounded half to even; the end of a count, or its interruption, shows
// the final value exactly. Values are 64-bit all the way, so large amounts do not wrap.
class CounterValueChanger : public engine::Cloneable<CounterValueChanger> {
public:
    float duration = 0.75f;
    std::int64_t finalValue = 0;
    // Where the next count starts; kept between counts.
    float currentValue = 0.0f;

    void SetValue(std::int64_t value);
    // Sets only the start of the next count; the text stays as it is.
    void SetValueImmediatelly(std::int64_t value) { currentValue = static_cast<float>(value); }

    static std::int64_t Rounded(float value);

protected:
    void OnCreate() override;
    void Start() override;

private:
    void Show(std::int64_t value);

    engine::Ref<engine::Text> valueText;
    engine::NotCloned<engine::Tween> count_;
};

}  // namespace baize::shell
