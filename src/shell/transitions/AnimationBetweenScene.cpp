/*
 * Slides a screen's world parts and interface rectangles in or out by one width. Both slides queue
 * their work through NextTick; when it runs, it measures the widths, starts the moves through
 * MoveWorldX or MoveAnchoredX and queues the completion through After. animationDirection, set in
 * OnCreate, gives the start side. The queued lambdas hold a bare pointer to the component, so they
 * rely on being tagged with it and killed in OnEnd.
 */
#include "shell/transitions/AnimationBetweenScene.h"

#include <utility>

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"

namespace baize::shell {

namespace {

engine::SceneObject* PartOf(const engine::Ref<common::GetContent>& holder) {
    common::GetContent* content = holder.Get();
    return content ? content->Content.Get() : nullptr;
}

}  // namespace

float AnimationBetweenScene::WorldWidth(const engine::Camera& camera) {
    // The orthographic size is half the visible height, so a size of 5 with an aspect of 1.5 gives
    // 2 * 5 * 1.5 = 15 units.
    return 2.0f * camera.OrthographicSize() * camera.Aspect();
}

void AnimationBetweenScene::OnCreate() {
    animationDirection = StartAnimationFrom == AnimaionStartDirection::RIGHT ? 1.0f : -1.0f;
}

void AnimationBetweenScene::OnEnd() {
    GetEngine().Tweens().KillByOwner(*this);
}

void AnimationBetweenScene::RemapReferences(const engine::ReferenceMap& map) {
    for (auto& part : nonUIElements) {
        map.Remap(part.content);
        map.Remap(part.camera);
    }
    for (auto& rect : UiRectangles) {
        map.Remap(rect);
    }
    for (auto& camera : Cameras) {
        map.Remap(camera);
    }
}

void AnimationBetweenScene::NextTick(std::function<void()> action) {
    GetEngine().Tweens().DelayedCall(0.0f, std::move(action)).SetOwner(Watch());
}

void AnimationBetweenScene::After(float time, std::function<void()> onComplete) {
    // An empty function schedules nothing, so callers may pass nullptr.
    if (onComplete) {
        GetEngine().Tweens().DelayedCall(time, std::move(onComplete)).SetOwner(Watch());
    }
}

void AnimationBetweenScene::MoveWorldX(engine::SceneObject& part, float x, float time) {
    if (time > 0.0f) {
        GetEngine().Tweens().MoveX(part, x, time);
        return;
    }
    engine::Vector3 position = part.Position();
    position.x = x;
    part.SetPosition(position);
}

void AnimationBetweenScene::MoveAnchoredX(engine::SceneObject& part, float x, float time) {
    if (time > 0.0f) {
        GetEngine().Tweens().MoveAnchoredX(part, x, time);
        return;
    }
    part.AddRectLayout().anchoredPosition.x = x;
}

void AnimationBetweenScene::EnableCameras() {
    for (auto& camera : Cameras) {
        if (engine::Camera* c = camera.Get()) {
            c->SetEnabled(true);
        }
    }
}

void AnimationBetweenScene::DisableCameras() {
    for (auto& camera : Cameras) {
        if (engine::Camera* c = camera.Get()) {
            c->SetEnabled(false);
        }
    }
}

void AnimationBetweenScene::AnimationIn(float AnimationTime, std::function<void()> OnComplete) {
    // mutable lets the body move onComplete onward; without it the captured function would be
    // const and std::move would only copy it.
    NextTick([this, time = AnimationTime, onComplete = std::move(OnComplete)]() mutable {
        struct Home {
            engine::Ref<engine::SceneObject> part;
            float x;
            bool world;
        };
        // Resting positions are saved before the parts are shifted, since they are the targets of
        // the slide. With direction 1, a width of 15 and a part at x = 2, the part jumps to 17 and
        // then slides back to 2.
        std::vector<Home> homes;
        for (auto& element : nonUIElements) {
            engine::SceneObject* part = PartOf(element.content);
            engine::Camera* camera = element.camera.Get();
            if (!part || !camera) {
                continue;
            }
            engine::Vector3 position = part->Position();
            homes.push_back({engine::Ref<engine::SceneObject>(*part), position.x, true});
            position.x += animationDirection * WorldWidth(*camera);
            part->SetPosition(position);
        }
        for (auto& rect : UiRectangles) {
            engine::SceneObject* part = PartOf(rect);
            if (!part || !part->HasRectLayout()) {
                continue;
            }
            const float width = part->ResolvedRect().width;
            // x refers into the layout itself, so its value has to be stored in homes before the
            // shift below overwrites it.
            float& x = part->Layout().anchoredPosition.x;
            homes.push_back({engine::Ref<engine::SceneObject>(*part), x, false});
            x += animationDirection * width;
        }
        // The cameras come on only after the loops above have shifted the parts, so that they do
        // not first show the screen at its resting place.
        EnableCameras();
        for (Home& home : homes) {
            if (engine::SceneObject* part = home.part.Get()) {
                if (home.world) {
                    MoveWorldX(*part, home.x, time);
                } else {
                    MoveAnchoredX(*part, home.x, time);
                }
            }
        }
        After(time, std::move(onComplete));
    });
}

void AnimationBetweenScene::AnimationOut(float AnimationTime, std::function<void()> OnComplete) {
    NextTick([this, time = AnimationTime, onComplete = std::move(OnComplete)]() mutable {
        for (auto& element : nonUIElements) {
            engine::SceneObject* part = PartOf(element.content);
            engine::Camera* camera = element.camera.Get();
            if (part && camera) {
                // The target is an absolute x, not an offset from where the part stands.
                MoveWorldX(*part, WorldWidth(*camera), time);
            }
        }
        for (auto& rect : UiRectangles) {
            engine::SceneObject* part = PartOf(rect);
            if (part && part->HasRectLayout()) {
                MoveAnchoredX(*part, animationDirection * part->ResolvedRect().width, time);
            }
        }
        // This wrapper is never empty, so the cameras go off even when no completion was given.
        // DisableCameras comes first because onComplete may destroy the screen that holds this
        // component.
        After(time, [this, onComplete = std::move(onComplete)] {
            DisableCameras();
            if (onComplete) {
                onComplete();
            }
        });
    });
}

}  // namespace baize::shell
