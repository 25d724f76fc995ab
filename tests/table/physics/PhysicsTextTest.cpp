/*
 * Checks the conversion of text between C++ strings and the library's C strings, including null,
 * lifetime and termination.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "table/physics/PhysicsLibrary.h"

namespace baize::table {
namespace {

TEST(PhysicsTextTest, AbsentStringsCrossAsNullBothWays) {
    EXPECT_EQ(CopyPhysicsText(nullptr), std::nullopt);
    EXPECT_EQ(CopyPhysicsText(""), std::optional<std::string>(""));

    PhysicsTextArgument absent(std::nullopt);
    EXPECT_EQ(absent.Get(), nullptr);
    // A default view has a null data pointer, yet it means empty text and must not reach the
    // library as null.
    PhysicsTextArgument empty(std::string_view{});
    ASSERT_NE(empty.Get(), nullptr);
    EXPECT_STREQ(empty.Get(), "");
}

TEST(PhysicsTextTest, ArgumentIsAnOwnTerminatedCopyUntilFreed) {
    const std::string source = "{\"balls\":[]}tail";
    // The view stops after 12 characters with no terminator there, so passing its pointer on would
    // include "tail".
    PhysicsTextArgument text(std::string_view(source).substr(0, 12));
    EXPECT_STREQ(text.Get(), "{\"balls\":[]}");
    EXPECT_NE(text.Get(), source.c_str());
    text.Free();
    EXPECT_EQ(text.Get(), nullptr);
}

TEST(PhysicsTextTest, ResultIsCopiedBeforeTheLibraryReusesItsBuffer) {
    char buffer[] = "first";
    const auto copied = CopyPhysicsText(buffer);
    buffer[0] = 'X';
    EXPECT_EQ(copied, std::optional<std::string>("first"));
}

}  // namespace
}  // namespace baize::table
