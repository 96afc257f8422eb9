/*
 * Tests TComments, the per-colour comment store, and how TColorList entries relate to it. Comments
 * are keyed by colour and not by entry, so they stay when entries go and are removed by ClearAll.
 * Move is checked against the drag-and-drop rule.
 */
#include "ListFixture.h"

TEST(Comments, AddTrimsAndMergesIgnoringCase)
{
    TComments comments;
    comments.AddComment(Red, QStringLiteral("sky"), false);
    comments.AddComment(Red, QStringLiteral(" \tSky \r"), false);
    // The second line differs only in case and surrounding whitespace, so it is dropped and the
    // first spelling stays.
    EXPECT_EQ(comments.Lines(Red), QStringList{QStringLiteral("sky")});

    comments.AddComment(Blue, QStringLiteral("Sea"), false);
    comments.AddComment(Blue, QStringLiteral("  Sky "), false);
    // Different lines are joined by "; " in GetComment.
    EXPECT_EQ(comments.GetComment(Blue), QStringLiteral("Sea; Sky"));

    // With true, the text replaces all lines as a single line, even though it contains "; ".
    comments.AddComment(Blue, QStringLiteral("a; b"), true);
    EXPECT_EQ(comments.Lines(Blue), QStringList{QStringLiteral("a; b")});
    // A blank replacement removes the comment altogether.
    comments.AddComment(Blue, QStringLiteral(" \t "), true);
    EXPECT_EQ(comments.GetComment(Blue), QString());
    EXPECT_TRUE(comments.Lines(Blue).isEmpty());
}

TEST(Comments, KeysCompareBitForBit)
{
    TComments comments;
    comments.AddComment(0x00FFFFFF, QStringLiteral("white"), false);
    // The key is the whole TColor, so a set high byte makes it a different colour.
    EXPECT_EQ(comments.GetComment(0x01FFFFFF), QString());
    EXPECT_EQ(comments.GetComment(0x00FFFFFF), QStringLiteral("white"));
}

TEST(ColourList, CommentsBelongToColoursAndOutliveEntries)
{
    TColorList list;
    for (int i = 0; i < 3; ++i)
        list.AddColorToList(Red);
    list.AddColorToList(Blue);
    // AddColorToList puts each new colour at the top.
    EXPECT_EQ(list.Entries(), (QVector<TColor>{Blue, Red, Red, Red}));
    list.Comments().AddComment(Red, QStringLiteral("Warm"), true);

    list.Delete(3);
    list.Delete(2);
    list.Delete(1);
    list.AddColorToList(Red);
    // The comment was set once for Red and still applies after every Red entry is deleted and one
    // is added again.
    EXPECT_EQ(list.Comments().GetComment(list.At(0)), QStringLiteral("Warm"));

    // Clear empties the entries but keeps the comments; ClearAll removes both.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Comments().GetComment(Red), QStringLiteral("Warm"));
    list.ClearAll();
    EXPECT_EQ(list.Comments().GetComment(Red), QString());
}

TEST(ColourList, MoveFollowsTheDragRule)
{
    constexpr TColor W = 1, X = 2, Y = 3, Z = 4;
    struct Case
    {
        int From, To;
        QVector<TColor> Expected;
    };
    const Case cases[] = {
        {0, 2, {X, Y, W, Z}},  // downwards: just below the entry dropped on
        {3, 1, {W, Z, X, Y}},  // upwards: just above it
        {2, 2, {W, X, Y, Z}},  // onto itself
        {0, -1, {W, X, Y, Z}}, // below the last entry
        {-1, 0, {W, X, Y, Z}}, // drag that started outside any entry
    };
    for (const Case &c : cases) {
        TColorList list = MakeList({{W, ""}, {X, ""}, {Y, ""}, {Z, ""}});
        list.Move(c.From, c.To);
        EXPECT_EQ(list.Entries(), c.Expected) << c.From << " -> " << c.To;
    }
}
