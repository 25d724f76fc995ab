#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/EventInterfaces.h"

namespace baize::engine {
class Image;
}

namespace baize::shell {

// One star of the rate window. A finger (or a held button) that touches it or slides onto it
// grows it and raises MouseOver; lifting over it, or a click, raises MouseClicked. A pointer
// that passes over without being pressed chooses nothing.
class RateAppStar : public engine::Cloneable<RateAppStar>,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerClickHandler {
public:
    static constexpr float kTouchedScale = 1.3f;
    static constexpr float kAnimationTime = 0.2f;

    engine::Ref<engine::Image> star;
    int rateValue = 0;

    engine::NotCloned<engine::Event<RateAppStar&>> MouseOver;
    engine::NotCloned<engine::Event<RateAppStar&>> MouseClicked;

    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

    // Fade the star in or out.
    void ShowStar();
    void HideStar();
    // Fade to an alpha.
    void FadeTo(float alpha);

    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnDestroy() override;

private:
    void Touch();
    void ScaleTo(float scale);

    engine::NotCloned<bool> touched_;
};

}  // namespace baize::shell
