/*
 * Checks how a text is filled in, reshaped and given a font before it is shown. The formatting
 * tests run on literal strings without any set-up. The font tests go through a service that reads
 * an in-memory repository shared with the fixture, so what is in that map decides which fonts and
 * materials can be chosen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MemoryAssets.h"
#include "shell/localization/CompositeFormat.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/TextFormaters.h"

namespace baize::shell {
namespace {

const std::string kThaiLetter = "\xE0\xB8\x81";  // U+0E01

TEST(CompositeFormatTest, PlaceholdersEscapesAndAlignment) {
    const std::vector<std::string> v = {"a", "bb"};
    EXPECT_EQ(CompositeFormat("{1}-{0}-{1}", v), "bb-a-bb");
    // Doubled braces stand for literal ones: "{{" gives "{", "{0}" gives "a", "}}" gives "}".
    EXPECT_EQ(CompositeFormat("{{{0}}}", v), "{a}");
    // A positive width pads on the left, a negative one on the right: "a" in 3 gets two blanks
    // before it, "bb" in 4 gets two after it.
    EXPECT_EQ(CompositeFormat("[{0,3}][{1,-4}]", v), "[  a][bb  ]");
    // A format suffix after the colon is accepted and has no effect on a text value.
    EXPECT_EQ(CompositeFormat("{0:N0}", v), "a");
    EXPECT_EQ(CompositeFormat("no placeholders", {}), "no placeholders");
    // Covers an index past the two values, unpaired braces, an index that is not a number, a
    // placeholder left open and a comma without a width.
    for (const char* bad : {"{2}", "{", "}", "{x}", "{0", "a}b", "{0,}"}) {
        EXPECT_THROW(CompositeFormat(bad, v), FormatError) << bad;
    }
}

TEST(TextFormatersTest, AppendAddsTextAroundAndFormatsItsValues) {
    AppendTextFormater percent("", " {0}%", {"42"});
    EXPECT_EQ(percent.Format("Loading"), "Loading 42%");
    AppendTextFormater around("<", ">", {});
    EXPECT_EQ(around.Format("x"), "<x>");
}

TEST(TextFormatersTest, SplitBreaksOnlyTextsLongerThanTen) {
    SplitTextFormatter split;
    EXPECT_EQ(split.Format("abcd efghi"), "abcd efghi");      // 10 characters
    // The line break goes in after the first blank, and the blank itself stays.
    EXPECT_EQ(split.Format("abcd efghij"), "abcd \nefghij");  // 11
    EXPECT_EQ(split.Format("abcdefghijkl"), "abcdefghijkl");  // no blank
    EXPECT_EQ(split.Format("ab cd ef gh ij"), "ab \ncd ef gh ij");
    // Counted in characters, not bytes: six Cyrillic letters and a blank are 7.
    const std::string shortRussian = "\xD0\xB0\xD0\xB1\xD0\xB2 \xD0\xB3\xD0\xB4\xD0\xB5";
    // The text takes 13 bytes, so a byte count would pass the limit of ten and break it.
    EXPECT_EQ(split.Format(shortRussian), shortRussian);
}

TEST(TextFormatersTest, UpperCaseAndCompositionInOrder) {
    ToUpperFormater upper;
    EXPECT_EQ(upper.Format("play now"), "PLAY NOW");
    // Case conversion has to work on whole characters: each Cyrillic letter here is two bytes
    // long.
    EXPECT_EQ(upper.Format("\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0"), "\xD0\x98\xD0\x93\xD0\xA0\xD0\x90");
    CompositeTextFormater chain(
        {std::make_shared<AppendTextFormater>("", " {0}", std::vector<std::string>{"x"}),
         std::make_shared<ToUpperFormater>()});
    // The order shows in the "X": upper-casing first would leave the appended "x" small.
    EXPECT_EQ(chain.Format("go"), "GO X");
}

class FontFallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets->assets["Fonts/Tahoma/Tahoma"] = std::make_shared<core::FontAsset>("Tahoma", "ttf");
        assets->assets["Fonts/Tahoma/TahomaShadow"] =
            std::make_shared<core::MaterialAsset>("TahomaShadow", "shadow");
        service.AssetsRepository = assets;
    }
    std::shared_ptr<testing::MemoryAssets> assets = std::make_shared<testing::MemoryAssets>();
    FontFallbackService service;
};

// The style is what the material name adds to the font name: "RobotoShadow" less "Roboto" leaves
// "Shadow", which is looked up as "Fonts/Tahoma/TahomaShadow".
TEST_F(FontFallbackTest, ThaiTextsSwitchToTheThaiFontKeepingTheStyle) {
    const BitmapFontData base{"Roboto", "RobotoShadow"};
    EXPECT_EQ(service.GetFontForText("plain text", base), base);
    const auto thai = service.GetFontForText("x " + kThaiLetter, base);
    EXPECT_EQ(thai.Font, "Fonts/Tahoma/Tahoma");
    EXPECT_EQ(thai.Material, "Fonts/Tahoma/TahomaShadow");
    // A style the Thai font lacks keeps the base material.
    EXPECT_EQ(service.GetFontForText(kThaiLetter, {"Roboto", "RobotoGlow"}).Material, "RobotoGlow");
    // A material named shorter than its font has no suffix; without a plain Thai material the
    // base one stays.
    EXPECT_EQ(service.GetFontForText(kThaiLetter, {"Fonts/Roboto/Roboto", "R"}).Material, "R");
    // Just outside the Thai block.
    EXPECT_EQ(service.GetFontForText("\xE0\xB9\xBF", base).Font, "Fonts/Tahoma/Tahoma");  // U+0E7F
    // U+0E7F still switches the font and U+0E80 no longer does, which fixes the upper end of the
    // range.
    EXPECT_EQ(service.GetFontForText("\xE0\xBA\x80", base), base);                        // U+0E80
}

TEST_F(FontFallbackTest, WithoutTheThaiFontTheBaseFontStays) {
    // The service holds the same repository, so it sees the font disappear.
    assets->assets.erase("Fonts/Tahoma/Tahoma");
    const BitmapFontData base{"Roboto", "RobotoShadow"};
    EXPECT_EQ(service.GetFontForText(kThaiLetter, base), base);
}

}  // namespace
}  // namespace baize::shell
