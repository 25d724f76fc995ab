/*
 * Runs one set of tests against three preference stores, so that callers can exchange them without
 * a change in behaviour. A small factory per store hides how it is constructed, and the typed
 * fixture builds a new store in a temporary folder for each test. The tests then work only through
 * the IPreferences interface, reading values back from the same object that stored them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

// The behaviour every preferences implementation shares.
namespace baize::engine {
namespace {

struct MemoryFactory {
    // The folder is ignored here. The parameter is there so that the fixture can call every
    // factory the same way.
    std::unique_ptr<IPreferences> Make(const std::filesystem::path&) {
        return std::make_unique<MemoryPreferences>();
    }
};
struct SqliteFactory {
    std::unique_ptr<IPreferences> Make(const std::filesystem::path& folder) {
        return std::make_unique<SqlitePreferences>(folder / "prefs.db");
    }
};
struct FacadeFactory {
    std::unique_ptr<IPreferences> Make(const std::filesystem::path& folder) {
        return std::make_unique<Preferences>(folder / "baize");
    }
};

template <class Factory>
class PreferencesContract : public ::testing::Test {
protected:
    // The folder is declared first because the store's initialiser needs its path. Members are
    // destroyed in reverse, so the store goes before the folder.
    testing::TempDir dir;
    std::unique_ptr<IPreferences> prefs = Factory().Make(dir.Path());
};

using Implementations = ::testing::Types<MemoryFactory, SqliteFactory, FacadeFactory>;
TYPED_TEST_SUITE(PreferencesContract, Implementations);

TYPED_TEST(PreferencesContract, AbsentIsDistinctFromZero) {
    // The base class depends on the template parameter, so its member is found only through
    // this->.
    IPreferences& p = *this->prefs;
    EXPECT_FALSE(p.HasKey("DeviceRunsCount"));
    EXPECT_EQ(p.GetInt("DeviceRunsCount"), 0);
    EXPECT_EQ(p.GetInt("DeviceRunsCount", -7), -7);

    p.SetInt("DeviceRunsCount", 0);
    EXPECT_TRUE(p.HasKey("DeviceRunsCount"));
    // A stored zero wins over the default of -7, so a store must not treat zero as absent.
    EXPECT_EQ(p.GetInt("DeviceRunsCount", -7), 0);

    p.SetString("FirstRunTimestamp", "");
    EXPECT_TRUE(p.HasKey("FirstRunTimestamp"));
    EXPECT_EQ(p.GetString("FirstRunTimestamp", "default"), "");

    p.DeleteKey("DeviceRunsCount");
    EXPECT_FALSE(p.HasKey("DeviceRunsCount"));
    EXPECT_EQ(p.GetInt("DeviceRunsCount", -7), -7);
    p.DeleteKey("never-stored");  // no effect, no failure
    EXPECT_TRUE(p.Save());
}

TYPED_TEST(PreferencesContract, GetterOfAnotherKindGivesDefault) {
    IPreferences& p = *this->prefs;
    p.SetInt("i", 5);
    p.SetFloat("f", 1.5f);
    p.SetString("s", "12");
    // Nothing is converted between kinds: the integer 5 is not read as 5.0, nor the text "12" as a
    // number.
    EXPECT_EQ(p.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(p.GetString("i", "d"), "d");
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetInt("s", -1), -1);

    // A set of another kind replaces the value and its kind.
    p.SetString("i", "now text");
    EXPECT_EQ(p.GetInt("i", -1), -1);
    EXPECT_EQ(p.GetString("i"), "now text");
}

TYPED_TEST(PreferencesContract, ValuesKeepTheirExactForm) {
    IPreferences& p = *this->prefs;
    // The length is given because the text contains a zero byte. The final byte is not valid
    // UTF-8, so a store must keep raw bytes.
    const std::string binaryText("a\0b\xc3\xa9\xff", 6);
    p.SetInt("min", std::numeric_limits<std::int32_t>::min());
    p.SetInt("max", std::numeric_limits<std::int32_t>::max());
    // The smallest positive float turns into zero if a store rounds or flushes it.
    p.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    p.SetFloat("third", 1.0f / 3.0f);
    p.SetString("binary", binaryText);
    // The quotes would break an SQL statement that had the key pasted into its text.
    p.SetString("key with spaces ' and \"quotes\"", "v");

    EXPECT_EQ(p.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(p.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(p.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(p.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(p.GetString("binary"), binaryText);
    EXPECT_EQ(p.GetString("key with spaces ' and \"quotes\""), "v");
}

}  // namespace
}  // namespace baize::engine
