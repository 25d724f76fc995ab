/*
 * Pins the lookups between game ids, families and rule variants, the level worked out from
 * experience points, and MD5 hex digests. Everything under test is called statically, so the tests
 * share no state and can run in any order. The conversion tests walk tables of pairs, so a new
 * enumerator is covered once it has a row in each table. Values outside the enums are made by
 * casts to pin the fallback results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/types/GameTypesHelper.h"
#include "core/types/LevelHelper.h"
#include "core/types/MD5.h"

namespace baize::core {
namespace {

TEST(GameTypesHelper, IdsBothWays) {
    const std::pair<GameTypes, const char*> ids[] = {
        {GameTypes::Billiard8, "pool8"}, {GameTypes::Billiard8UK, "pool8uk"},
        {GameTypes::Billiard9, "pool9"}, {GameTypes::Billiard14, "pool14"},
        {GameTypes::Snooker, "snooker"}, {GameTypes::Sinuca, "sinuca"},
    };
    for (const auto& [type, id] : ids) {
        EXPECT_EQ(GameTypesHelper::GetTypeString(type), id);
        EXPECT_EQ(GameTypesHelper::GetTypeEnum(id), type);
    }
    // Fixes the numeric value, so the cast of 6 below lies just past Sinuca; like Undefined, it
    // must give an empty id.
    EXPECT_EQ(static_cast<int>(GameTypes::Sinuca), 5);
    EXPECT_EQ(GameTypesHelper::GetTypeString(GameTypes::Undefined), "");
    EXPECT_EQ(GameTypesHelper::GetTypeString(static_cast<GameTypes>(6)), "");
    // Matching is exact: a capital letter, a trailing space or a bare prefix makes the id unknown.
    for (const char* unknown : {"Pool8", "pool8 ", "", "pool"}) {
        EXPECT_EQ(GameTypesHelper::GetTypeEnum(unknown), GameTypes::Undefined) << unknown;
    }
    EXPECT_EQ(GameTypesHelper::GetTypeEnum(static_cast<const char*>(nullptr)),
              GameTypes::Undefined);
}

TEST(GameTypesHelper, NiceNames) {
    EXPECT_EQ(GameTypesHelper::GetNiceName(GameTypes::Billiard8), "pool 8");
    EXPECT_EQ(GameTypesHelper::GetNiceName(GameTypes::Billiard8UK), "blackball");
    EXPECT_EQ(GameTypesHelper::GetNiceName(GameTypes::Billiard9), "pool 9");
    EXPECT_EQ(GameTypesHelper::GetNiceName(GameTypes::Snooker), "snooker");
    EXPECT_EQ(GameTypesHelper::GetNiceName(GameTypes::Undefined), "");
}

TEST(GameTypesHelper, FamilyAndVariantConversions) {
    // Several variants fold into one family: SnookerExpert and SnookerSix both give Snooker, so
    // converting back cannot recover the variant.
    const std::pair<RealGameTypes, GameTypes> toFamily[] = {
        {RealGameTypes::Billiard8, GameTypes::Billiard8},
        {RealGameTypes::Billiard8UK, GameTypes::Billiard8UK},
        {RealGameTypes::Billiard9, GameTypes::Billiard9},
        {RealGameTypes::Billiard14, GameTypes::Billiard14},
        {RealGameTypes::Snooker, GameTypes::Snooker},
        {RealGameTypes::SnookerExpert, GameTypes::Snooker},
        {RealGameTypes::Sinuca, GameTypes::Sinuca},
        {RealGameTypes::SnookerSix, GameTypes::Snooker},
        {RealGameTypes::Undefined, GameTypes::Undefined},
        {static_cast<RealGameTypes>(8), GameTypes::Undefined},
    };
    for (const auto& [real, family] : toFamily) {
        EXPECT_EQ(GameTypesHelper::ConvertToGameType(real), family) << static_cast<int>(real);
    }
    // The numbers of the two enums differ: Sinuca is 5 as a family but 6 as a variant, so a plain
    // cast cannot replace the conversion.
    const std::pair<GameTypes, int> toVariant[] = {
        {GameTypes::Billiard8, 0},  {GameTypes::Billiard8UK, 1},     {GameTypes::Billiard9, 2},
        {GameTypes::Billiard14, 3}, {GameTypes::Snooker, 4},         {GameTypes::Sinuca, 6},
        {GameTypes::Undefined, -1}, {static_cast<GameTypes>(6), -1},
    };
    for (const auto& [family, real] : toVariant) {
        EXPECT_EQ(static_cast<int>(GameTypesHelper::ConvertToRealGameType(family)), real)
            << static_cast<int>(family);
    }
}

TEST(LevelHelper, LevelFromThresholds) {
    // The expected level is the count of thresholds reached: 99 reaches only 0 and gives 1, 100
    // reaches two and gives 2, -1 reaches none and gives 0.
    const std::vector<int> thresholds = {0, 100, 300};
    const std::pair<int, int> cases[] = {{0, 1},   {99, 1},   {100, 2}, {299, 2},
                                         {300, 3}, {5000, 3}, {-1, 0}};
    for (const auto& [xp, level] : cases) {
        EXPECT_EQ(LevelHelper::CalculateLevel(xp, thresholds), level) << xp;
    }
    EXPECT_EQ(LevelHelper::CalculateLevel(50, {}), 0);
}

TEST(MD5, DigestsOfUtf8Bytes) {
    EXPECT_EQ(MD5::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5::Md5Sum("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    // "é" is digested as its UTF-8 bytes 0xC3 0xA9, not as the single Latin-1 byte 0xE9.
    EXPECT_EQ(MD5::Md5Sum("\xC3\xA9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
    // A lone 0xE9 is not valid UTF-8, yet it has a digest of its own: the bytes are hashed as
    // given.
    EXPECT_EQ(MD5::Md5Sum("\xE9"), "3406877694691ddd1dfb0aca54681407");
    // A leading zero digit is kept.
    EXPECT_EQ(MD5::Md5Sum("jk8ssl"), "0000000018e6137ac2caab16074784a6");
}

}  // namespace
}  // namespace baize::core
