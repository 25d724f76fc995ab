/*
 * Relays six kinds of pointer callback to matching events; because it implements all six
 * interfaces, an enabled trigger makes its object a press, click and drag target even with no
 * listeners, ahead of handlers on its parents.
 */
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"
#include "engine/ui/EventInterfaces.h"

namespace baize::engine {

// Forwards the pointer events of its object to listeners (for wiring a widget's drag start or
// release to code that is not a handler itself).
class EventTrigger : public Cloneable<EventTrigger>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    Event<PointerEventData&>& PointerDown() { return *down_; }
    Event<PointerEventData&>& PointerUp() { return *up_; }
    Event<PointerEventData&>& PointerClick() { return *click_; }
    Event<PointerEventData&>& BeginDrag() { return *beginDrag_; }
    Event<PointerEventData&>& Drag() { return *drag_; }
    Event<PointerEventData&>& EndDrag() { return *endDrag_; }

    // Listeners get the caller's own data by reference, so what they change is seen by the event
    // system and later handlers.
    void OnPointerDown(PointerEventData& d) override { down_->Invoke(d); }
    void OnPointerUp(PointerEventData& d) override { up_->Invoke(d); }
    void OnPointerClick(PointerEventData& d) override { click_->Invoke(d); }
    // The event system picks a drag target by IDragHandler alone and sends begin and end to that
    // same object.
    void OnBeginDrag(PointerEventData& d) override { beginDrag_->Invoke(d); }
    void OnDrag(PointerEventData& d) override { drag_->Invoke(d); }
    void OnEndDrag(PointerEventData& d) override { endDrag_->Invoke(d); }

private:
    NotCloned<Event<PointerEventData&>> down_, up_, click_, beginDrag_, drag_, endDrag_;
};

}  // namespace baize::engine
