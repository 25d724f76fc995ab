/*
 * Checks how a label component turns a key, a formatter and parameters into the text and font on
 * screen. The fixture builds a scene object holding the text, a listener component and the setter,
 * and binds the vocabulary and font services for injection. A test first runs a frame so that the
 * setter is started, then changes the key or the language and reads the label. The vocabulary, the
 * setter and the label are shared through the whole test, so each step starts from what the one
 * before it left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MemoryAssets.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "inject/Context.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/IAfterUpdateText.h"
#include "shell/localization/VocabularyService.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

const std::string kThai = "\xE0\xB8\x81\xE0\xB8\xB2";

// Sits on the same object as the setter and counts how often the setter reports a changed text.
class Refitter : public engine::Cloneable<Refitter, engine::Component>, public IAfterUpdateText {
public:
    void AfterUpdateText() override { ++calls; }
    int calls = 0;
};

class VocabularyTextSetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets->AddText("Languages/vocabulary_en_us",
                        "IDS_PLAY=Play|Button caption\nIDS_SCORE=Score {0} of {1}\nIDS_THAI=" +
                            kThai + "\nIDS_BRACE=broken {");
        // IDS_THAI and IDS_BRACE have no Polish text, so tests that need them stay in English.
        assets->AddText("Languages/vocabulary_pl_pl",
                        "IDS_PLAY=Graj|Podpis\nIDS_SCORE=Wynik {0} z {1}");
        // Only the plain Thai font is stored, without a shadow material, so a switch changes the
        // font but has no matching style to offer.
        assets->assets["Fonts/Tahoma/Tahoma"] = std::make_shared<core::FontAsset>("Tahoma", "");
        vocabulary->AssetsRepository = assets;
        fonts->AssetsRepository = assets;
        // English is loaded before the setter exists, so its first render does not depend on a
        // language announcement.
        vocabulary->Initialize("en_US");
        auto& injector = context.GetInjector();
        // The services are bound before the first frame, because the setter gets them when it
        // starts.
        injector.BindValue<IVocabularyService>(
            std::static_pointer_cast<IVocabularyService>(vocabulary), inject::Scope::CrossContext);
        injector.BindValue<FontFallbackService>(fonts, inject::Scope::CrossContext);

        auto& object = engine.GetScene().CreateObject("label");
        label = &object.AddComponent<engine::Text>();
        // These values are set before the setter runs, and become the base look it returns to
        // after a Thai text.
        label->SetFont("Roboto");
        label->SetMaterial("RobotoShadow");
        refitter = &object.AddComponent<Refitter>();
        setter = &object.AddComponent<VocabularyTextSetter>();
    }
    // One frame is enough to start the components; until then the setter only remembers its key.
    void Start() { engine.RunFrame(1.0 / 60.0); }

    engine::Engine engine;
    inject::Context context;
    std::shared_ptr<testing::MemoryAssets> assets = std::make_shared<testing::MemoryAssets>();
    std::shared_ptr<VocabularyService> vocabulary = std::make_shared<VocabularyService>();
    std::shared_ptr<FontFallbackService> fonts = std::make_shared<FontFallbackService>();
    engine::Text* label = nullptr;
    Refitter* refitter = nullptr;
    VocabularyTextSetter* setter = nullptr;
};

TEST_F(VocabularyTextSetterTest, ShowsThePartBeforeTheBarOrTheKeyItself) {
    setter->SetIDS("IDS_PLAY");  // before start: not injected yet, nothing shown
    EXPECT_EQ(label->GetText(), "");
    Start();
    // The key given before the start is rendered now, without a second SetIDS.
    EXPECT_EQ(label->GetText(), "Play");
    // The cut at the bar belongs to the label; the vocabulary still returns the whole text.
    EXPECT_EQ(vocabulary->GetIDS("IDS_PLAY"), "Play|Button caption");
    setter->SetIDS("IDS_UNKNOWN");
    EXPECT_EQ(label->GetText(), "IDS_UNKNOWN");
    // A text that is no key comes back unchanged from the vocabulary and is then cut at the bar
    // like a translated one.
    setter->SetIDS("Ready text|with a bar");
    EXPECT_EQ(label->GetText(), "Ready text");
    // Three texts were shown, so at least three calls are due; further renders are allowed.
    EXPECT_GE(refitter->calls, 3);
}

TEST_F(VocabularyTextSetterTest, LanguageChangeRendersAgainWithTheSameParameters) {
    Start();
    setter->Set("IDS_SCORE", nullptr, {"3", "5"});
    EXPECT_EQ(label->GetText(), "Score 3 of 5");
    // Nothing is set on the label here: the announcement alone makes the setter look up the key
    // again and fill in the remembered "3" and "5".
    vocabulary->Initialize("pl");
    EXPECT_EQ(label->GetText(), "Wynik 3 z 5");
}

TEST_F(VocabularyTextSetterTest, FormatterRunsBeforeTheParameters) {
    Start();
    setter->Set("IDS_PLAY",
                std::make_shared<AppendTextFormater>("", " {0}%", std::vector<std::string>{"42"}),
                {});
    // The caption is cut off before the formatter appends. The other way round, the cut would take
    // " 42%" away with it.
    EXPECT_EQ(label->GetText(), "Play 42%");
}

TEST_F(VocabularyTextSetterTest, FormattingErrorKeepsThePreviousTextAndLogs) {
    Start();
    setter->SetIDS("IDS_PLAY");
    testing::LogCapture log;
    // "{0}" and "{1}" have no values, so formatting fails; the setter catches that and leaves the
    // label alone.
    setter->SetIDS("IDS_SCORE");  // two placeholders, no parameters
    EXPECT_EQ(label->GetText(), "Play");
    setter->SetIDS("IDS_BRACE");
    EXPECT_EQ(label->GetText(), "Play");
    // The log entry names the key, which is how a broken translation can be found.
    EXPECT_TRUE(log.Contains("IDS_BRACE"));
}

TEST_F(VocabularyTextSetterTest, ThaiTextSwitchesFontAndBackAgain) {
    Start();
    setter->SetIDS("IDS_THAI");
    EXPECT_EQ(label->GetText(), kThai);
    EXPECT_EQ(label->Font(), "Fonts/Tahoma/Tahoma");
    EXPECT_EQ(label->Material().Name(), "RobotoShadow");  // no Thai shadow style packaged
    setter->SetIDS("IDS_PLAY");
    EXPECT_EQ(label->Font(), "Roboto");
    // The remembered base look is the label's original one, not the Thai font that was shown in
    // between.
    ASSERT_TRUE(setter->BaseFontData().has_value());
    EXPECT_EQ(setter->BaseFontData()->Material, "RobotoShadow");
}

TEST_F(VocabularyTextSetterTest, StopsListeningWhenDestroyed) {
    Start();
    setter->SetIDS("IDS_PLAY");
    engine.GetScene().DestroyImmediate(*setter);
    vocabulary->Initialize("pl");  // must not reach the destroyed setter
    // A setter still subscribed would have turned this into "Graj".
    EXPECT_EQ(label->GetText(), "Play");
}

}  // namespace
}  // namespace baize::shell

namespace baize::shell {
namespace {

TEST_F(VocabularyTextSetterTest, PlainTextIsShownAsTypedWithTheFontFallback) {
    Start();
    // Texts that a key lookup, the "|" cut or the formatting would change.
    for (const std::string nick : {"IDS_PLAY", "{0}|x", "broken {", "a|b|c"}) {
        // Leaves a key with two parameters behind before each plain text. If the text were still
        // formatted, "{0}|x" would show as "3".
        setter->Set("IDS_SCORE", nullptr, {"3", "5"});
        setter->SetPlainText(nick);
        EXPECT_EQ(label->GetText(), nick);
    }
    vocabulary->Initialize("pl");
    EXPECT_EQ(label->GetText(), "a|b|c");  // a language change keeps it
    setter->SetPlainText(kThai);
    EXPECT_EQ(label->Font(), "Fonts/Tahoma/Tahoma");
    setter->SetIDS("IDS_PLAY");  // a key replaces it
    // The language changed while the plain text was shown, so the key now reads in Polish.
    EXPECT_EQ(label->GetText(), "Graj");
    EXPECT_EQ(label->Font(), "Roboto");
}

}  // namespace
}  // namespace baize::shell
