/*
 * Covers the rules of a stack that rests on a fixed default value, and of tuples whose wider forms
 * extend the narrower ones. An empty stack answers Peek and Pop with the default, and Push drops a
 * value equal to what Peek would return at that moment. Each test builds its own objects, so no
 * state passes between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/values/FixedBottomStack.h"
#include "common/values/Tuple.h"

namespace baize::common {
namespace {

TEST(FixedBottomStackTest, EmptyStackReadsAsItsDefaultAndRefusesIt) {
    FixedBottomStack<int> stack(0);
    EXPECT_TRUE(stack.isEmpty());
    EXPECT_EQ(stack.Peek(), 0);
    EXPECT_EQ(stack.Pop(), 0);
    EXPECT_TRUE(stack.isEmpty());
    stack.Push(0);
    EXPECT_TRUE(stack.isEmpty());
}

TEST(FixedBottomStackTest, OnlyAnElementEqualToTheTopIsDropped) {
    FixedBottomStack<int> stack(0);
    stack.Push(1);
    // The second 1 equals the top and is dropped, so one Pop is enough to bring the default back.
    stack.Push(1);
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.Pop(), 1);
    EXPECT_EQ(stack.Peek(), 0);

    stack.Push(1);
    stack.Push(2);
    stack.Push(1);
    EXPECT_EQ(stack.size(), 3u);
    stack.Push(0);
    EXPECT_EQ(stack.size(), 4u) << "the default is refused only as the top of an empty stack";
    EXPECT_EQ(stack.Pop(), 0);
    EXPECT_EQ(stack.Pop(), 1);
    EXPECT_EQ(stack.Pop(), 2);
    EXPECT_EQ(stack.Pop(), 1);
    EXPECT_EQ(stack.Pop(), 0);
}

TEST(FixedBottomStackTest, ClearIfAndClear) {
    FixedBottomStack<std::string> pages("Lobby");
    pages.Push("Shop");
    pages.Push("Cues");
    pages.ClearIf(false);
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages.Peek(), "Cues");
    pages.ClearIf(true);
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(pages.Peek(), "Lobby");

    pages.Push("Shop");
    pages.Clear();
    EXPECT_TRUE(pages.empty());
    // With nothing pushed, the comparison runs against the default, so "Lobby" counts as the
    // current top.
    EXPECT_FALSE(pages.topIsDifferentThan("Lobby"));
    EXPECT_TRUE(pages.topIsDifferentThan("Shop"));
}

TEST(TupleTest, ElementsStartAtTheirDefaultsAndAreWritable) {
    Tuple<int, std::string, double, bool> tuple;
    EXPECT_EQ(tuple.First(), 0);
    EXPECT_EQ(tuple.Second(), "");
    EXPECT_EQ(tuple.Third(), 0.0);
    EXPECT_FALSE(tuple.Fourth());
    tuple.SetFirst(3);
    tuple.SetSecond("x");
    tuple.SetFourth(true);
    Tuple<int, std::string>& smaller = tuple;  // each level extends the previous one
    EXPECT_EQ(smaller.First(), 3);
    EXPECT_EQ(smaller.Second(), "x");
    EXPECT_TRUE(tuple.Fourth());
}

}  // namespace
}  // namespace baize::common
