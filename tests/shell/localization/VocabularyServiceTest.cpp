/*
 * Checks how vocabulary files are parsed, chosen by language and read through the service. The
 * parsing and file name tests call static functions on literals; the service tests put small
 * vocabularies into a shared in-memory repository and call Initialize, which has to come before a
 * lookup can find a text. The last two tests leave that fixture: one resolves the service through
 * the injector, the other reads the real English file from the source tree.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MemoryAssets.h"
#include "core/assets/ResourcesRepository.h"
#include "inject/Injector.h"
#include "shell/localization/VocabularyService.h"

namespace baize::shell {
namespace {

TEST(VocabularyFormatTest, LinesFollowTheFileRules) {
    const auto dict = VocabularyService::Parse(
        "IDS_OK=OK\n"
        "IDS_TWO=a=b\n"  // two equals signs: ignored
        "IDS_EMPTY=\n"   // empty text
        "no equals sign\n"
        "\n"
        "IDS_BREAK=one\\ntwo\n"
        "IDS_CR=windows\r\n"  // the carriage return stays
        " IDS_SPACED = x \n"  // nothing trimmed
        "IDS_OK=again\n"      // a later key replaces
        "=no key\n"
        "IDS_LAST=end");
    // Eleven lines leave seven entries: IDS_TWO, the line without an equals sign and the blank
    // line give none, and the second IDS_OK overwrites the first. The backslash and "n" typed in
    // IDS_BREAK have become a real line break.
    const std::map<std::string, std::string> expected = {
        {"IDS_OK", "again"},     {"IDS_EMPTY", ""},       {"IDS_BREAK", "one\ntwo"},
        {"IDS_CR", "windows\r"}, {" IDS_SPACED ", " x "}, {"", "no key"},
        {"IDS_LAST", "end"},
    };
    EXPECT_EQ(dict, expected);
}

TEST(VocabularyFormatTest, ThaiAndCyrillicTextsReadBackUnchanged) {
    const std::string thai = "\xE0\xB8\x81\xE0\xB8\xB3\xE0\xB8\xA5\xE0\xB8\xB1\xE0\xB8\x87";
    const std::string russian = "\xD0\x97\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xBA\xD0\xB0";
    // The text starts with a UTF-8 byte order mark. It must not end up in the first key, or
    // at("IDS_TH") would throw.
    const auto dict =
        VocabularyService::Parse("\xEF\xBB\xBFIDS_TH=" + thai + "\nIDS_RU=" + russian);
    EXPECT_EQ(dict.at("IDS_TH"), thai);
    EXPECT_EQ(dict.at("IDS_RU"), russian);
}

TEST(VocabularyFormatTest, LanguageChoosesTheFile) {
    // Letter case is ignored, a bare language gets its region ("pl" gives pl_pl), and parts after
    // the second are dropped. The separator has to be an underscore, so "ru-RU" falls back to
    // English like an unknown or empty language.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pt_BR", "vocabulary_pt_br"},   {"pl", "vocabulary_pl_pl"},
        {"EN_us", "vocabulary_en_us"},   {"th_TH", "vocabulary_th_th"},
        {"ro_RO", "vocabulary_en_us"},   {"", "vocabulary_en_us"},
        {"tr_TR_x", "vocabulary_tr_tr"}, {"ru-RU", "vocabulary_en_us"},
    };
    for (const auto& [language, file] : cases) {
        EXPECT_EQ(VocabularyService::VocabularyFileFor(language), file) << language;
    }
}

class VocabularyServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // IDS_BAR exists in English only, so it shows whether texts survive a change of language.
        assets->AddText("Languages/vocabulary_en_us", "IDS_OK=OK\nIDS_BAR=first|second");
        assets->AddText("Languages/vocabulary_pl_pl", "IDS_OK=Dobrze");
        service.AssetsRepository = assets;
    }
    std::shared_ptr<testing::MemoryAssets> assets = std::make_shared<testing::MemoryAssets>();
    VocabularyService service;
};

TEST_F(VocabularyServiceTest, MissingKeyReadsAsTheKeyItself) {
    service.Initialize("en_US");
    EXPECT_TRUE(service.HasIDS("IDS_OK"));
    EXPECT_EQ(service.GetIDS("IDS_OK"), "OK");
    EXPECT_FALSE(service.HasIDS("IDS_NOPE"));
    EXPECT_EQ(service.GetIDS("IDS_NOPE"), "IDS_NOPE");
    // Callers can therefore pass either a key or a finished text; HasIDS is the way to tell a
    // missing key from a translated one.
    EXPECT_EQ(service.GetIDS("A ready text"), "A ready text");
    EXPECT_EQ(service.GetIDS("IDS_BAR"), "first|second");  // the whole text
}

TEST_F(VocabularyServiceTest, InitializeSwitchesLanguageAndAnnouncesItAsGiven) {
    std::vector<std::string> announced;
    auto c =
        service.SubscribeLanguageChanged([&](const std::string& l) { announced.push_back(l); });
    // The listener is subscribed before this first call, so the first load is announced too.
    service.Initialize("pl_PL");
    EXPECT_EQ(service.GetIDS("IDS_OK"), "Dobrze");
    EXPECT_FALSE(service.HasIDS("IDS_BAR"));  // texts of the previous language are dropped
    // A known language without its file, and an unknown one, read English.
    service.Initialize("de_DE");
    // The repository has no German file, so the English one is loaded in its place instead of
    // leaving the Polish texts or none.
    EXPECT_EQ(service.GetIDS("IDS_OK"), "OK");
    service.Initialize("ro_RO");
    EXPECT_EQ(service.GetIDS("IDS_OK"), "OK");
    // The fallback changes the texts but not the reported language, which stays as requested.
    EXPECT_EQ(service.CurrentLanguage(), "ro_RO");
    EXPECT_EQ(announced, (std::vector<std::string>{"pl_PL", "de_DE", "ro_RO"}));

    // With even the English file gone, Initialize still drops the old texts and announces the
    // language, making the fourth announcement.
    assets->assets.clear();
    service.Initialize("en");
    EXPECT_FALSE(service.HasIDS("IDS_OK"));
    EXPECT_EQ(announced.size(), 4u);
}

TEST(VocabularyBindingTest, StartUpReloadReachesTheSameService) {
    auto injector = inject::Injector::CreateRoot();
    auto assets = std::make_shared<testing::MemoryAssets>();
    assets->AddText("Languages/vocabulary_pl_pl", "IDS_OK=Dobrze");
    injector->BindValue<core::IAssetsRepository>(
        std::static_pointer_cast<core::IAssetsRepository>(assets), inject::Scope::CrossContext);
    // Both interfaces are keys of one singleton. Bound separately, the loader would fill one
    // instance while readers asked another, empty one.
    injector->BindSingleton<inject::Keys<IVocabularyService, core::IVocabularyLoader>,
                            VocabularyService>(inject::Scope::CrossContext);
    // Loads through one interface and reads through the other, so the text is found only if both
    // lead to the same object.
    injector->Get<core::IVocabularyLoader>()->Initialize("pl_PL");
    EXPECT_EQ(injector->Get<IVocabularyService>()->GetIDS("IDS_OK"), "Dobrze");
}

TEST(PackagedVocabularyTest, EnglishVocabularyHasTheStartUpTexts) {
    auto resources = std::make_shared<core::ResourcesRepository>();
    // Points at the resources folder of the source tree, so this test depends on the real files
    // and not on a fixture text.
    resources->Set(nullptr, std::filesystem::path(BAIZE_SOURCE_DIR) / "resources");
    resources->Init();
    EXPECT_TRUE(resources->AssetExists("Languages/vocabulary_en_us"));
    VocabularyService service;
    service.AssetsRepository = resources;
    service.Initialize("en_US");
    for (const char* key : {"IDS_LOADING"}) {
        // GetIDS would return the key for a missing text, so presence is checked with HasIDS.
        EXPECT_TRUE(service.HasIDS(key)) << key;
    }
}

}  // namespace
}  // namespace baize::shell
