#pragma once

#include "common/spawn/SpawnRoles.h"
#include "core/types/PurchasePlaces.h"
#include "engine/tween/Tween.h"

namespace baize::shell {

// What the window stack calls on the components of a window's object tree.

// When the window becomes the top entry.
class IWindowActivate {
public:
    virtual ~IWindowActivate() = default;
    virtual void Activate() = 0;
};

// When the window is dropped below a full-screen window.
class IWindowDeactive {
public:
    virtual ~IWindowDeactive() = default;
    virtual void Deactivate() = 0;
};

// A window's controller: its camera depth by stack position, and the place a purchase started
// from it is reported with (core::NotImplementedError for windows that have none).
class IWindow : public IWindowActivate, public IWindowDeactive, public common::IForceInject {
public:
    virtual void SetWindowOrder(int order) = 0;
    virtual bool CanAnimate() const = 0;
    virtual shop::PurchasePlaces GetAnalyticsPurchasePlace() const = 0;
};

// The opening tween, asked for after the window is pushed. The stack takes over the returned
// tween's start and kill callbacks (and, when closing, its completion) to follow the animation.
class IWindowAnimationIn {
public:
    virtual ~IWindowAnimationIn() = default;
    virtual engine::Tween AnimationIn() = 0;
};

// The closing tween, asked for when the window is closed.
class IWindowAnimationOut {
public:
    virtual ~IWindowAnimationOut() = default;
    virtual engine::Tween AnimationOut() = 0;
};

// Hooks of the sliding windows: the opening slide has ended.
class IAfterWindowAnimationIn {
public:
    virtual ~IAfterWindowAnimationIn() = default;
    virtual void AfterAnimationIn() = 0;
};

// Hooks of the sliding windows: the closing slide starts, or the window was deactivated.
class IAfterWindowAnimationOut {
public:
    virtual ~IAfterWindowAnimationOut() = default;
    virtual void AfterAnimationOut() = 0;
};

}  // namespace baize::shell
