/*
 * Checks the edge rules of rectangles and the cursor of the pointer list. Rectangles store their
 * right and bottom edges as position plus size, and the two containment tests treat these edges
 * differently. The list keeps one current node, which searches and removals move as well as First,
 * Next and Last.
 */
#include <gtest/gtest.h>

#include "sys/ptr_list.h"
#include "sys/rect.h"

TEST(Rect, ContainmentIncludesRightAndBottomEdges) {
  RECT r;
  RectSetXYWH(r, 10, 10, 5, 5);
  EXPECT_TRUE(RectContains(r, 15, 15));
  EXPECT_TRUE(RectContains(r, 10, 10));
  EXPECT_FALSE(RectContains(r, 16, 10));
  EXPECT_FALSE(RectContains(r, 9, 12));
  // Right is 10 + 5 = 15, which RectContains counts as inside and PtInRect doesn't.
  EXPECT_FALSE(PtInRect(r, 15, 12));
  EXPECT_TRUE(PtInRect(r, 14, 14));
}

TEST(Rect, IntersectionRules) {
  RECT a, b, out;
  RectSetXYWH(a, 0, 0, 10, 10);
  RectSetXYWH(b, 10, 0, 10, 10);
  EXPECT_FALSE(RectIntersects(a, b));  // touching edges
  EXPECT_FALSE(RectIntersection(a, b, out));
  EXPECT_EQ(out.left, 10);  // a copy of the other
  // Now b spans 5 to 15 across and -5 to 5 down, so the overlap with a is 5 to 10 and 0 to 5.
  RectSetXYWH(b, 5, -5, 10, 10);
  EXPECT_TRUE(RectIntersection(a, b, out));
  EXPECT_EQ(out.left, 5);
  EXPECT_EQ(out.top, 0);
  EXPECT_EQ(out.right, 10);
  EXPECT_EQ(out.bottom, 5);
}

TEST(Rect, MoveInflateOffset) {
  RECT r;
  RectSetXYWH(r, 1, 2, 3, 4);
  RectMoveTo(r, 10, 20);
  EXPECT_EQ(r.right, 13);
  EXPECT_EQ(r.bottom, 24);
  // Each side moves outwards, so 10, 20, 13, 24 becomes 9, 18, 14, 26.
  RectInflate(r, 1, 2);
  EXPECT_EQ(r.left, 9);
  EXPECT_EQ(r.top, 18);
  RectOffset(r, -9, -18);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, 8);
  RectSetSize(r, 2, 2);
  EXPECT_EQ(r.right, 2);
}

TEST(PtrList, DuplicatesAndRemoval) {
  int a = 1, b = 2;
  PTR_LIST list;
  EXPECT_FALSE(list.First());
  ASSERT_TRUE(list.Append(0, &a));
  ASSERT_TRUE(list.Append(7, &b));
  ASSERT_TRUE(list.Append(0, &a));
  // Removes only the first of the two entries for a, which leaves b and then a.
  EXPECT_TRUE(list.RemoveByData(&a));
  ASSERT_TRUE(list.First());
  EXPECT_EQ(list.CurrentData(), &b);
  ASSERT_TRUE(list.Next());
  EXPECT_EQ(list.CurrentData(), &a);
  EXPECT_FALSE(list.Next());
  EXPECT_EQ(list.CurrentData(), &a);  // the cursor stays on the last node
  EXPECT_EQ(list.DataByKey(7), &b);
  EXPECT_FALSE(list.RemoveByKey(99));
}

TEST(PtrList, RemovingTheCursorMovesItToANeighbour) {
  int v[4];
  PTR_LIST list;
  for (int& x : v) list.Append(0, &x);
  list.First();
  list.Next();  // on v[1]
  EXPECT_TRUE(list.RemoveCurrent());
  EXPECT_EQ(list.CurrentData(), &v[2]);  // the following node
  list.Last();
  EXPECT_TRUE(list.RemoveCurrent());
  EXPECT_EQ(list.CurrentData(), &v[2]);  // the new last node
  // The search also moves the cursor, here to v[0], the first node with that key.
  EXPECT_TRUE(list.ContainsKey(0));
  EXPECT_EQ(list.CurrentData(), &v[0]);
  list.Clear();
  EXPECT_EQ(list.CurrentData(), nullptr);
  EXPECT_FALSE(list.RemoveCurrent());
  EXPECT_FALSE(list.Last());
}
