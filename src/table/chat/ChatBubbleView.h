/*
 * Holds the timing, the scene references and the state of a chat bubble. Callers set popSound and
 * call DisplayText; Show and Hide are the two phases it moves between, and the 3 s timer started
 * by Show leads back to Hide unaided.
 */
#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class CanvasGroup;
class SceneObject;
class Text;
class TweenManager;
}  // namespace baize::engine
namespace baize::shell {
class SoundSystem;
class VocabularyTextSetter;
}  // namespace baize::shell

namespace baize::table {

// A speech bubble beside an avatar: fades in with a message, stays 3 s, fades out growing.
class ChatBubbleView : public engine::Cloneable<ChatBubbleView, common::InjectedBehaviour> {
public:
    static constexpr float kFade = 0.5f;
    static constexpr float kShown = 3.0f;
    // Added to kFade when one message replaces another: the new text comes 0.5 + 0.6 = 1.1 s after
    // the old one starts to fade.
    static constexpr float kPause = 0.6f;
    static constexpr float kHiddenScale = 1.3f;

    ChatBubbleView() = default;
    // Copies the scene references only; the clone starts hidden and silent, and gets its services
    // from its own Inject.
    ChatBubbleView(const ChatBubbleView& other)
        : Cloneable(other),
          text(other.text),
          label(other.label),
          background(other.background),
          toScale(other.toScale),
          canvasGroup(other.canvasGroup) {}

    engine::Ref<shell::VocabularyTextSetter> text;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::SceneObject> background;
    engine::Ref<engine::SceneObject> toScale;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::shared_ptr<engine::TweenManager> Tweens;
    std::shared_ptr<shell::SoundSystem> SoundSystem;
    // Read when the text appears, so set it before calling DisplayText.
    bool popSound = false;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void DisplayText(const std::string& key);
    void Show();
    void Hide();
    // The bubble of the right-hand avatar (the opponent's) points the other way.
    void SetRight(bool right);
    bool Hidden() const { return hidden_; }

protected:
    void OnCreate() override;
    void OnEnd() override;

private:
    void ShowKey(const std::string& key);
    void KillTweens();
    // Turns true when the fade-out starts, not when it ends, so the bubble can still be visible
    // while this is set.
    bool hidden_ = true;
};

}  // namespace baize::table
