/*
 * Checks small helpers against fixed examples: the signed angle between two vectors, the version
 * texts, and a scroll value whose sign depends on the name of the operating system.
 */
#include <gtest/gtest.h>

#include "common/format/BuildVersion.h"
#include "common/format/Vector3Helper.h"

namespace baize::common {
namespace {

using engine::Vector3;

TEST(Vector3HelperTest, SignedAngleTakesItsSignFromTheNormal) {
    const Vector3 x{1, 0, 0};
    const Vector3 y{0, 1, 0};
    const Vector3 z{0, 0, 1};
    EXPECT_NEAR(Vector3Helper::SignedAngleBetween(x, y, z), 90.0f, 1e-4f);
    // Turning the normal round or swapping the two vectors flips the sign, so the order of the
    // arguments matters.
    EXPECT_NEAR(Vector3Helper::SignedAngleBetween(x, y, -z), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3Helper::SignedAngleBetween(y, x, z), -90.0f, 1e-4f);
    // A zero vector has no direction; the result must be exactly 0, not NaN.
    EXPECT_EQ(Vector3Helper::SignedAngleBetween({0, 0, 0}, y, z), 0.0f);
    // Parallel and opposite vectors: no side, so the angle stays positive.
    EXPECT_NEAR(Vector3Helper::SignedAngleBetween(x, x * 3.0f, z), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3Helper::SignedAngleBetween(x, -x, z), 180.0f, 1e-3f);
    EXPECT_NEAR(Vector3Helper::SignedAngleBetween(x, {1, 1, 0}, z), 45.0f, 1e-3f);
}

TEST(BuildVersionTest, VersionTexts) {
    // These texts are pinned, so a version bump has to change this test too.
    EXPECT_EQ(BuildVersion::FormattedVersion(), "2.10.3");
    EXPECT_EQ(BuildVersion::AssetBundleVersion(), "2_10_3_editor");
    EXPECT_STREQ(CurrentBundleVersion::version, "2.10.2");
}

TEST(ChangeScrollForMacTest, NegatesOnlyOnAMac) {
    EXPECT_EQ(ChangeScrollForMac::Scroll(3.0f, "Mac OS X 14.1"), -3.0f);
    EXPECT_EQ(ChangeScrollForMac::Scroll(3.0f, "Windows 10"), 3.0f);
    EXPECT_EQ(ChangeScrollForMac::Scroll(3.0f, "Linux"), 3.0f);
}

}  // namespace
}  // namespace baize::common
