// The colour list view on Qt's offscreen platform: painting read back from pixels, clicks,
// keys, the colour and comment dialogs and the drag rule.

#include "gui/mainwindow/ColourListView.h"
#include "ListTestSupport.h"
#include "gui/mainwindow/ColourListDelegate.h"

#include <QColorDialog>
#include <QDragEnterEvent>
#include <QImage>
#include <QInputDialog>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// All row positions in these tests are multiples of the delegate's fixed item height.
constexpr int RowHeight = TColorListDelegate::ItemHeight;

TColor Rgb(int r, int g, int b)
{
    return PackColor(r, g, b);
}

QRgb ToQRgb(TColor colour)
{
    const TColorRGB rgb = UnpackColor(colour);
    return qRgb(rgb.R, rgb.G, rgb.B);
}

// The list holds the entries and comments, the model wraps the list, and the view is rebuilt
// whenever a test needs another code formatter.
class ColourListViewTest : public testing::Test
{
protected:
    ColourListViewTest()
    {
        TestApplication();
        // By default each row shows the colour code from FormatColorCode with default options.
        Recreate([](TColor colour) { return FormatColorCode(colour, false, TCodeOptions()); });
    }

    // The model and list survive, and the unique_ptr deletes the previous view when it is
    // replaced.
    void Recreate(std::function<QString(TColor)> formatCode)
    {
        view = std::make_unique<TColorListView>(&model, std::move(formatCode));
        // Glyphs without antialiasing paint only the text colour, so pixels can be compared.
        QFont font = view->font();
        font.setStyleStrategy(QFont::NoAntialias);
        view->setFont(font);
        // This fixed size keeps the row positions and click points below predictable.
        view->resize(264, 197);
        view->show();
    }

    void Fill(std::initializer_list<TColor> colours)
    {
        for (TColor colour : colours)
            list.Append(colour, QString());
        // Reload after the appends lets the model pick up the entries added straight to the list.
        model.Reload();
    }

    QList<TColor> Entries() const { return list.Entries(); }

    QImage Render() const
    {
        // The view lays its items out from the event loop.
        QCoreApplication::processEvents();
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        view->viewport()->render(&image);
        // When TINTOREL_SAVE_RENDER is set, each render is also saved to that path so it can be
        // looked at.
        if (qEnvironmentVariableIsSet("TINTOREL_SAVE_RENDER"))
            image.save(qEnvironmentVariable("TINTOREL_SAVE_RENDER"));
        return image;
    }

    // x = 40 lies inside every row, and y is the middle of the given row.
    QPoint RowCentre(int row) const { return QPoint(40, row * RowHeight + RowHeight / 2); }

    void Select(int row)
    {
        // ClearAndSelect replaces the selection without moving the current index.
        view->selectionModel()->select(model.index(row), QItemSelectionModel::ClearAndSelect);
    }

    // The leftmost x at or after from where row paints the colour inside the dotted focus frame
    // that the current entry may carry, or -1.
    static int FirstPixel(const QImage &image, int row, int from, QRgb colour)
    {
        // Columns are scanned left to right and each column top to bottom. The outermost pixel of
        // the row and of the image is skipped, because that is where the focus frame is drawn.
        for (int x = std::max(from, 1); x < image.width() - 1; ++x)
            for (int y = row * RowHeight + 1; y < (row + 1) * RowHeight - 1; ++y)
                if (image.pixel(x, y) == colour)
                    return x;
        return -1;
    }

    TColorList list;
    TColorListModel model{list};
    std::unique_ptr<TColorListView> view;
};

// The gap is 10 × dpi / 96 rounded half away from zero: 120 gives 12.5 and so 13, 144 gives 15, 72
// gives 7.5 and so 8, and 0 gives 0.
TEST(CommentGapTest, ScalesTenPixelsAt96DpiRoundingHalvesAwayFromZero)
{
    const struct
    {
        int dpi, gap;
    } cases[] = {{96, 10}, {120, 13}, {144, 15}, {72, 8}, {0, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(CommentGap(c.dpi), c.gap) << c.dpi;
}

TEST_F(ColourListViewTest, PaintsSwatchAcrossTheRowAndCodeInTheContrastColour)
{
    const struct
    {
        TColor colour;
        TColor text;
    } cases[] = {
        {Rgb(255, 255, 255), 0},        {Rgb(0, 0, 255), 0}, {Rgb(0, 0, 128), 0xFFFFFF},
        {Rgb(0, 100, 200), 0xFFFFFF},   {Rgb(0, 101, 0), 0}, {Rgb(201, 0, 0), 0},
        {Rgb(200, 100, 200), 0xFFFFFF},
    };
    // Every case goes into one list, so row i shows case i.
    for (const auto &c : cases)
        Fill({c.colour});
    const QImage image = Render();
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const QRgb swatch = ToQRgb(cases[row].colour), text = ToQRgb(cases[row].text);
        int textPixels = 0, foreign = 0;
        for (int y = row * RowHeight; y < (row + 1) * RowHeight; ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Each pixel of a row must be either the swatch or the text colour. Text pixels
                // are counted only where they differ from the swatch, and anything else counts as
                // foreign.
                textPixels += pixel == text && pixel != swatch;
                foreign += pixel != text && pixel != swatch;
            }
        // More than 20 text pixels show that the code was painted in the contrast colour and not
        // left out.
        EXPECT_GT(textPixels, 20) << "row " << row;
        EXPECT_EQ(foreign, 0) << "row " << row;
        // The swatch fills the row from the left edge to the right edge.
        EXPECT_EQ(image.pixel(1, row * RowHeight + 1), swatch) << row;
        EXPECT_EQ(image.pixel(image.width() - 2, row * RowHeight + 1), swatch) << row;
        // The code starts 10 pixels in, vertically centred.
        const int firstText = FirstPixel(image, row, 0, text);
        // The inset is 10 pixels, plus up to 3 pixels of the first glyph's left bearing.
        EXPECT_GE(firstText, 10) << row;
        EXPECT_LE(firstText, 13) << row;
        int top = RowHeight, bottom = -1;
        for (int y = 1; y < RowHeight - 1; ++y)
            for (int x = 1; x < image.width() - 1; ++x)
                if (image.pixel(x, row * RowHeight + y) == text) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // The middle of the painted text must lie within 2.5 pixels of the middle of the row.
        EXPECT_NEAR((top + bottom) / 2.0, (RowHeight - 1) / 2.0, 2.5) << row;
    }
}

TEST_F(ColourListViewTest, CommentsLineUpAfterTheWidestCode)
{
    // The formatter gives the narrow colour a one-letter code and every other colour the wide
    // code.
    const TColor narrow = Rgb(1, 0, 0), wide = Rgb(2, 0, 0), plain = Rgb(3, 0, 0);
    Recreate([=](TColor colour) {
        return colour == narrow ? QStringLiteral("I") : QStringLiteral("WWWWWWWWWW");
    });
    Fill({narrow, wide, plain});
    list.Comments().AddComment(narrow, QStringLiteral("Hue"), false);
    list.Comments().AddComment(wide, QStringLiteral("Hue"), false);
    // A whitespace-only comment, used below to show that it paints nothing.
    list.Comments().AddComment(plain, QStringLiteral("   "), false);
    const QFontMetrics metrics(view->font());
    const int narrowWidth = metrics.horizontalAdvance(QStringLiteral("I"));
    const int wideWidth = metrics.horizontalAdvance(QStringLiteral("WWWWWWWWWW"));
    // These near-black rows take white text, so the comments are found as white pixels.
    const QRgb white = qRgb(255, 255, 255);

    // Painting measures every visible code; from then on the comments share one column.
    const QImage image = Render();
    // After a paint the column width is the widest code measured, not the width of the current
    // row's code.
    EXPECT_EQ(view->CodeColumnWidth(), wideWidth);
    // The search starts 5 pixels past each row's own code so that the code's pixels are skipped
    // and the first hit is the comment.
    const int narrowComment = FirstPixel(image, 0, 10 + narrowWidth + 5, white);
    const int wideComment = FirstPixel(image, 1, 10 + wideWidth + 5, white);
    EXPECT_EQ(narrowComment, wideComment);
    // The shared column starts at the 10-pixel inset plus the widest code plus CommentGap, with up
    // to 3 pixels of glyph bearing.
    EXPECT_GE(narrowComment, 10 + wideWidth + CommentGap(view->logicalDpiX()));
    EXPECT_LE(narrowComment, 10 + wideWidth + CommentGap(view->logicalDpiX()) + 3);
    // A blank comment is no comment: nothing is painted after the code.
    EXPECT_EQ(FirstPixel(image, 2, 10 + wideWidth + 5, white), -1);

    // Resetting drops the measured width back to 0 until the next paint measures again.
    view->ResetCodeColumnWidth();
    EXPECT_EQ(view->CodeColumnWidth(), 0);
}

TEST_F(ColourListViewTest, SelectedEntriesLookLikeOthersApartFromTheFocusFrame)
{
    const TColor colour = Rgb(0, 0, 128);
    Fill({colour, colour});
    view->setCurrentIndex(model.index(1));
    // Row 0 is compared with row 1, pixel by pixel. Both rows have the same colour and only row 1
    // is current, so any difference on the row's border counts as frame and anything else as
    // inside.
    const auto differences = [this](const QImage &image) {
        int inside = 0, frame = 0;
        for (int y = 0; y < RowHeight; ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == image.pixel(x, y + RowHeight))
                    continue;
                const bool onFrame =
                    x == 0 || x == image.width() - 1 || y == 0 || y == RowHeight - 1;
                ++(onFrame ? frame : inside);
            }
        return std::make_pair(inside, frame);
    };

    QCoreApplication::processEvents();
    view->clearFocus();
    ASSERT_FALSE(view->hasFocus());
    EXPECT_EQ(view->FirstSelectedIndex(), 1);
    // Without focus the current row is drawn exactly like the other one.
    EXPECT_EQ(differences(Render()), std::make_pair(0, 0));

    view->activateWindow();
    view->setFocus();
    // The test waits until the window is active, because the focus frame is drawn only then.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    const auto [inside, frame] = differences(Render());
    EXPECT_EQ(inside, 0);
    EXPECT_GT(frame, 0);
}

TEST_F(ColourListViewTest, ClickMakesTheEntryCurrentWithoutAddingIt)
{
    Fill({Rgb(10, 0, 0), Rgb(20, 0, 0), Rgb(30, 0, 0)});
    QSignalSpy clicked(view.get(), &TColorListView::ColorClicked);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowCentre(2));
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<TColor>(), Rgb(30, 0, 0));
    EXPECT_EQ(view->FirstSelectedIndex(), 2);
    // A click only makes the entry current and emits ColorClicked; the list keeps its three
    // entries.
    EXPECT_EQ(list.Count(), 3);

    // A right click neither selects nor makes current.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, RowCentre(0));
    EXPECT_EQ(view->FirstSelectedIndex(), 2);
    EXPECT_EQ(clicked.size(), 1);

    // Below the last entry nothing is selected and nothing becomes current.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(40, 150));
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(view->FirstSelectedIndex(), -1);
}

TEST_F(ColourListViewTest, AddingAtTheTopKeepsSelectionAndScrollPosition)
{
    for (int i = 0; i < 200; ++i)
        list.Append(Rgb(i, 0, 0), QString());
    model.Reload();
    Select(50);
    view->verticalScrollBar()->setValue(40);
    const int scroll = view->verticalScrollBar()->value();
    // The new colour goes in at row 0. The selection moves to row 51 to stay on the same colour,
    // and the scroll value stays where it was.
    model.AddColorToList(Rgb(0, 0, 255));
    EXPECT_EQ(list.At(0), Rgb(0, 0, 255));
    EXPECT_EQ(view->FirstSelectedIndex(), 51);
    EXPECT_EQ(list.At(51), Rgb(50, 0, 0));
    EXPECT_EQ(view->verticalScrollBar()->value(), scroll);
}

TEST_F(ColourListViewTest, DeleteKeyRemovesTheSelectedEntryAndKeepsComments)
{
    const TColor sky = Rgb(0, 0, 200);
    Fill({Rgb(1, 1, 1), sky, Rgb(3, 3, 3)});
    list.Comments().AddComment(sky, QStringLiteral("Sky"), false);
    // Rendering first lays the rows out, so the click lands on row 1.
    Render();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowCentre(1));
    ASSERT_EQ(view->FirstSelectedIndex(), 1);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_EQ(Entries(), (QList<TColor>{Rgb(1, 1, 1), Rgb(3, 3, 3)}));
    // The comment belongs to the colour, not to the entry, so it stays after the last entry with
    // that colour is gone.
    EXPECT_EQ(list.Comments().GetComment(sky), QStringLiteral("Sky"));

    // The neighbour is not selected in its place: a second Delete deletes nothing.
    EXPECT_EQ(view->FirstSelectedIndex(), -1);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(ColourListViewTest, ClearAllKeepsCommentsForALaterCaptureOfTheSameColour)
{
    const TColor sky = Rgb(0, 0, 128);
    Fill({sky, Rgb(5, 5, 5)});
    list.Comments().AddComment(sky, QStringLiteral("Sky"), false);
    Render();
    model.Clear();
    // The measured width is reset so that the cleared list's codes do not set the column.
    view->ResetCodeColumnWidth();
    EXPECT_EQ(model.rowCount(), 0);
    // With no rows the viewport paints only its base colour.
    EXPECT_EQ(Render().pixel(5, 5), view->viewport()->palette().color(QPalette::Base).rgb());

    model.AddColorToList(sky);
    const QImage image = Render();
    const int codeEnd =
        10 +
        QFontMetrics(view->font()).horizontalAdvance(FormatColorCode(sky, false, TCodeOptions()));
    // Finding white pixels past the code shows that the "Sky" comment came back with the captured
    // colour.
    EXPECT_GT(FirstPixel(image, 0, codeEnd + 5, qRgb(255, 255, 255)), codeEnd);
}

TEST_F(ColourListViewTest, CopyGivesTheCodeOfTheSelectedEntry)
{
    Fill({Rgb(255, 0, 0), Rgb(0, 255, 0)});
    TCodeOptions options;
    options.Lowercase = true;
    // With nothing selected the copy is an empty string.
    EXPECT_EQ(view->CopySelected(false, options), QString());
    Select(1);
    EXPECT_EQ(view->CopySelected(false, options), FormatColorCode(Rgb(0, 255, 0), false, options));
    EXPECT_EQ(view->CopySelected(true, options), FormatColorCode(Rgb(0, 255, 0), true, options));
}

// The colour dialog, answered with a choice (or cancelled).
std::function<void(QWidget *)> ChooseColour(std::optional<QColor> choice, QColor *shown = nullptr)
{
    // Builds the answer to the colour dialog. Any other modal records a failure and is closed so
    // the test cannot hang.
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        if (!dialog) {
            ADD_FAILURE() << "expected the colour dialog";
            modal->close();
            return;
        }
        // shown records the colour the dialog opened with, which is the entry's own colour.
        if (shown)
            *shown = dialog->currentColor();
        if (choice) {
            dialog->setCurrentColor(*choice);
            dialog->accept();
        } else {
            dialog->reject();
        }
    };
}

TEST_F(ColourListViewTest, DoubleClickRecoloursTheEntryAndCarriesItsComment)
{
    const TColor sky = Rgb(0, 0, 200), navy = Rgb(0, 0, 128);
    Fill({Rgb(9, 9, 9), sky, sky});
    list.Comments().AddComment(sky, QStringLiteral("Sky"), false);
    QSignalSpy clicked(view.get(), &TColorListView::ColorClicked);
    QColor shown;
    // The count returned is the number of dialogs answered: 1 here, and 0 later when none opens.
    const int dialogs = AnswerModals({ChooseColour(QColor(0, 0, 128), &shown)}, [&] {
        // Qt's test double click is the double-click event alone; the click comes first.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowCentre(1));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, RowCentre(1));
    });
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(shown, QColor(0, 0, 200));
    // Only the double-clicked row changes. The other sky entry keeps its colour.
    EXPECT_EQ(Entries(), (QList<TColor>{Rgb(9, 9, 9), navy, sky}));
    // The comment is copied to the new colour, and the old colour keeps it as well.
    EXPECT_EQ(list.Comments().GetComment(navy), QStringLiteral("Sky"));
    EXPECT_EQ(list.Comments().GetComment(sky), QStringLiteral("Sky"));
    // The click before the double click made the old colour current.
    ASSERT_GE(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<TColor>(), sky);
}

TEST_F(ColourListViewTest, ColourDialogWithTheSameColourOrCancelChangesNothing)
{
    const TColor sky = Rgb(0, 0, 200);
    for (const std::optional<QColor> &choice :
         {std::optional<QColor>(QColor(0, 0, 200)), std::optional<QColor>()}) {
        list.ClearAll();
        Fill({sky});
        list.Comments().AddComment(sky, QStringLiteral("Sky"), false);
        // Two comment lines, to check that neither answer rewrites them.
        list.Comments().AddComment(sky, QStringLiteral("Sea"), false);
        Select(0);
        // lbDrawDblClick opens the colour dialog for the selected entry. A choice equal to the old
        // colour counts as no change.
        EXPECT_EQ(AnswerModals({ChooseColour(choice)}, [&] { view->lbDrawDblClick(); }), 1);
        EXPECT_EQ(Entries(), QList<TColor>{sky});
        EXPECT_EQ(list.Comments().Lines(sky), (QStringList{"Sky", "Sea"}));
    }
    // Nothing selected: no dialog.
    view->clearSelection();
    EXPECT_EQ(AnswerModals({}, [&] { view->lbDrawDblClick(); }), 0);
}

TEST_F(ColourListViewTest, RecolourFollowsTheEntryWhenCapturesArriveDuringTheDialog)
{
    const TColor sky = Rgb(0, 0, 200), navy = Rgb(0, 0, 128), captured = Rgb(7, 7, 7);
    Fill({Rgb(9, 9, 9), sky});
    Select(1);
    const auto choose = ChooseColour(QColor(0, 0, 128));
    AnswerModals({[&](QWidget *dialog) {
                     // A capture added while the dialog is open shifts sky from row 1 to row 2, so
                     // the recolour must follow the entry there.
                     model.AddColorToList(captured);
                     choose(dialog);
                 }},
                 [&] { view->lbDrawDblClick(); });
    EXPECT_EQ(Entries(), (QList<TColor>{captured, Rgb(9, 9, 9), navy}));

    // The entry was deleted meanwhile: nothing is recoloured.
    Select(2);
    AnswerModals({[&](QWidget *dialog) {
                     // Removing the selected entry while the dialog is open means the choice has
                     // nothing to recolour.
                     model.RemoveEntry(2);
                     choose(dialog);
                 }},
                 [&] { view->lbDrawDblClick(); });
    EXPECT_EQ(Entries(), (QList<TColor>{captured, Rgb(9, 9, 9)}));
}

// The new colour keeps its own lines, and the old colour's lines are joined with "; " and added as
// a single line.
TEST_F(ColourListViewTest, RecolourMergesTheJoinedOldCommentIntoTheNewColour)
{
    const TColor from = Rgb(1, 2, 3), to = Rgb(4, 5, 6);
    Fill({from});
    list.Comments().AddComment(from, QStringLiteral("Sky"), false);
    list.Comments().AddComment(from, QStringLiteral("Sea"), false);
    list.Comments().AddComment(to, QStringLiteral("Leaf"), false);
    view->RecolorEntry(0, to);
    EXPECT_EQ(list.Comments().Lines(to), (QStringList{"Leaf", "Sky; Sea"}));
}

TEST_F(ColourListViewTest, CommentDialogReplacesTheColoursCommentWithOneLine)
{
    const TColor sky = Rgb(0, 0, 200);
    Fill({Rgb(1, 1, 1), sky, sky});
    list.Comments().AddComment(sky, QStringLiteral("Sea"), false);
    list.Comments().AddComment(sky, QStringLiteral("Sky"), false);
    Select(2);
    QString caption, prompt, initial;
    // The returned lambda copies text and writes caption, prompt and initial by reference, so they
    // show what the last dialog displayed.
    const auto answer = [&](std::optional<QString> text) {
        return [&, text](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            if (!dialog) {
                ADD_FAILURE() << "expected the input dialog";
                modal->close();
                return;
            }
            caption = dialog->windowTitle();
            prompt = dialog->labelText();
            initial = dialog->textValue();
            if (text) {
                dialog->setTextValue(*text);
                dialog->accept();
            } else {
                dialog->reject();
            }
        };
    };

    // Cancelling leaves both lines as they were.
    AnswerModals({answer(std::nullopt)}, [&] { view->EditComment("Comment Colour"); });
    EXPECT_EQ(list.Comments().Lines(sky), (QStringList{"Sea", "Sky"}));

    AnswerModals({answer(QStringLiteral("  Deep; blue "))},
                 [&] { view->EditComment("Comment Colour"); });
    EXPECT_EQ(caption, QStringLiteral("Comment Colour"));
    EXPECT_EQ(prompt, QString());
    // The dialog opens with the lines joined by "; ". The answer is trimmed and stored as one line
    // even though it contains ";".
    EXPECT_EQ(initial, QStringLiteral("Sea; Sky"));
    EXPECT_EQ(list.Comments().Lines(sky), QStringList{"Deep; blue"});

    // An answer of only spaces removes the colour's comment.
    AnswerModals({answer(QStringLiteral(" "))}, [&] { view->EditComment("Comment Colour"); });
    EXPECT_EQ(list.Comments().GetComment(sky), QString());
}

// Entries W, X, Y, Z; a drag from one row dropped at a point.
TEST_F(ColourListViewTest, DraggingMovesTheEntryToTheIndexItIsDroppedOn)
{
    const TColor W = Rgb(1, 0, 0), X = Rgb(2, 0, 0), Y = Rgb(3, 0, 0), Z = Rgb(4, 0, 0);
    const QPoint below(40, 4 * RowHeight + 30);
    // A drag moves the entry to the index of the row it is dropped on, for example W from row 0
    // onto row 2 gives X, Y, W, Z. Dropping on the same row or below the last row changes nothing,
    // and so does starting below the last row.
    const struct
    {
        QPoint from, to;
        QList<TColor> result;
    } cases[] = {
        {RowCentre(0), RowCentre(2), {X, Y, W, Z}}, {RowCentre(3), RowCentre(1), {W, Z, X, Y}},
        {RowCentre(1), RowCentre(1), {W, X, Y, Z}}, {RowCentre(2), below, {W, X, Y, Z}},
        {below, RowCentre(0), {W, X, Y, Z}},
    };
    for (const auto &c : cases) {
        list.ClearAll();
        Fill({W, X, Y, Z});
        // Starting the drag records the index of the pressed row, and the drop moves that entry.
        view->lbDrawStartDrag(c.from);
        view->lbDrawDragDrop(c.to);
        EXPECT_EQ(Entries(), c.result) << c.from.y() << " -> " << c.to.y();
    }
}

TEST_F(ColourListViewTest, DragFollowsItsEntryWhenACaptureArrivesDuringTheDrag)
{
    const TColor W = Rgb(1, 0, 0), X = Rgb(2, 0, 0), Y = Rgb(3, 0, 0), C = Rgb(9, 0, 0);
    Fill({W, X, Y});
    view->lbDrawStartDrag(RowCentre(0));
    // The capture goes in at row 0, so W is now at index 1 and the drag index follows it.
    model.AddColorToList(C);
    EXPECT_EQ(view->DragIndex(), 1);
    // Row 3 is Y in C, W, X, Y, so W moves to the end.
    view->lbDrawDragDrop(RowCentre(3));
    EXPECT_EQ(Entries(), (QList<TColor>{C, X, Y, W}));
}

TEST_F(ColourListViewTest, DragStartsFromThePressedEntryAndOnlyOwnDragsAreAccepted)
{
    Fill({Rgb(1, 0, 0), Rgb(2, 0, 0), Rgb(3, 0, 0)});
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, RowCentre(1));
    QTest::mouseMove(view->viewport(), RowCentre(1) + QPoint(0, 5));
    // Only the second move goes far enough from the press to start a drag.
    QTest::mouseMove(view->viewport(), RowCentre(1) + QPoint(0, 40));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, RowCentre(1) + QPoint(0, 40));
    EXPECT_EQ(view->DragIndex(), 1);
    // Qt's own move semantics would have removed the dragged row.
    EXPECT_EQ(list.Count(), 3);

    // Only a drag whose source is this view is accepted.
    EXPECT_TRUE(view->lbDrawDragOver(view.get()));
    EXPECT_FALSE(view->lbDrawDragOver(nullptr));

    // A drop from outside the program (no source in this process) is refused.
    QMimeData mime;
    mime.setText(QStringLiteral("text"));
    // This QMimeData has no drag source in this process, so both the enter and the drop are
    // refused and the entries stay unchanged.
    QDragEnterEvent enter(RowCentre(2), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(RowCentre(2)), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(Entries(), (QList<TColor>{Rgb(1, 0, 0), Rgb(2, 0, 0), Rgb(3, 0, 0)}));
}

} // namespace
