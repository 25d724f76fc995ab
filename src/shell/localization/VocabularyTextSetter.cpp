/*
 * Turns a stored key or plain text into what the object's label shows. The setters only store
 * their values and then call UpdateText, which rebuilds the result from that state, so a language
 * change needs no more than another call to it. Inject has to run before OnStart, because the
 * language subscription is made there and is skipped without a vocabulary.
 */
#include "shell/localization/VocabularyTextSetter.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "shell/localization/CompositeFormat.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/IAfterUpdateText.h"
#include "shell/localization/IVocabularyService.h"

namespace baize::shell {

void VocabularyTextSetter::Inject(inject::Injector& injector) {
    Vocabulary = injector.Get<IVocabularyService>();
    FontFallbackService = injector.Get<shell::FontFallbackService>();
}

void VocabularyTextSetter::SetPlainText(std::string text) {
    plainText_ = std::move(text);
    UpdateText();
}

void VocabularyTextSetter::SetIDS(std::string ids) {
    // UpdateText prefers plain text to the key, so it must be cleared or the new key would stay
    // hidden.
    plainText_.reset();
    ids_ = std::move(ids);
    UpdateText();
}

void VocabularyTextSetter::SetParameters(std::vector<std::string> parameters) {
    parameters_ = std::move(parameters);
    UpdateText();
}

void VocabularyTextSetter::Set(std::string ids, std::shared_ptr<ITextFormater> formater,
                               std::vector<std::string> parameters) {
    plainText_.reset();
    ids_ = std::move(ids);
    TextFormater = std::move(formater);
    parameters_ = std::move(parameters);
    UpdateText();
}

void VocabularyTextSetter::OnStart() {
    if (Vocabulary) {
        *languageChanged_ =
            Vocabulary->SubscribeLanguageChanged([this](const std::string&) { UpdateText(); });
    }
    UpdateText();
}

void VocabularyTextSetter::OnEnd() {
    // The listener captures this object, so the connection must not outlive its active life.
    languageChanged_->Disconnect();
}

void VocabularyTextSetter::UpdateText() {
    std::string text;
    if (plainText_) {
        text = *plainText_;
    } else {
        // With nothing to look up, the label keeps the text and font it already has.
        if (!Vocabulary || ids_.empty()) {
            return;
        }
        // A key missing from the vocabulary is shown as the key itself.
        text = Vocabulary->HasIDS(ids_) ? Vocabulary->GetIDS(ids_) : ids_;
        // Without a "|", find gives npos and substr keeps the whole text; "Win|Wins" becomes
        // "Win".
        text = text.substr(0, text.find('|'));
        try {
            if (TextFormater) {
                text = TextFormater->Format(text);
            }
            text = CompositeFormat(text, parameters_);
        } catch (const std::exception& error) {
            engine::Log::Error("Cannot format text ", ids_, ": ", error.what());
            return;
        }
    }

    auto* label = Object().GetComponent<engine::Text>();
    if (label == nullptr) {
        return;  // a template without a text element has nothing to show
    }
    // Taken before the first SetFont, so each later choice starts from the object's own font, not
    // from an earlier fallback.
    if (!baseFontData_) {
        baseFontData_ = BitmapFontData{label->Font(), label->Material().Name()};
    }
    const BitmapFontData font = FontFallbackService
                                    ? FontFallbackService->GetFontForText(text, *baseFontData_)
                                    : *baseFontData_;
    // Replacing a material drops its parameters; keep the one in use.
    if (label->Material().Name() != font.Material) {
        label->SetMaterial(font.Material);
    }
    label->SetFont(font.Font);
    label->SetText(text);
    // These run last and so see the final text and font; they are not called after an early
    // return.
    for (auto* after : Object().GetComponents<IAfterUpdateText>()) {
        after->AfterUpdateText();
    }
}

}  // namespace baize::shell
