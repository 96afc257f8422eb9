#pragma once
// lbDraw: the colour list box of the main window. The model wraps the core list (one colour per
// row); the view paints every entry itself, edits comments and colours, deletes and reorders.

#include "colour/ColourCode.h"
#include "colourlist/ColourList.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPersistentModelIndex>
#include <functional>

class TColorListDelegate;

class TColorListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // The role that gives an entry's colour as an unsigned number.
    static constexpr int ColorRole = Qt::UserRole;

    explicit TColorListModel(TColorList &list, QObject *parent = nullptr);
    TColorList &List() { return FList; }
    const TColorList &List() const { return FList; }

    // Inserts an entry at the top; the selection stays on its entries and the list does not
    // scroll.
    void AddColorToList(TColor colour);
    // Clear All: removes the entries; the comments stay.
    void Clear();
    // Tells the views that the core list was replaced behind the model's back.
    void Reload();
    // Replaces the core list's contents through change (which may throw), telling the views.
    void Replace(const std::function<void(TColorList &)> &change);

    TColor ColorAt(int row) const { return FList.At(row); }
    void SetColorAt(int row, TColor colour);
    // Replaces the colour's comment lines with text (AddComment with replace); every entry
    // of the list is told it changed, as any of them may carry that colour.
    void SetComment(TColor colour, const QString &text);
    void RemoveEntry(int row);
    // The drag rule: the entry at from is taken out and inserted at to.
    void MoveEntry(int from, int to);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

    // The code a screen reader says for an entry's colour (the view's notation).
    std::function<QString(TColor)> CodeOf;

private:
    TColorList &FList;
};

class TColorListView : public QListView
{
    Q_OBJECT
public:
    // formatCode gives the code painted for a colour: the main window's current notation,
    // without the CSS form.
    TColorListView(TColorListModel *model, std::function<QString(TColor)> formatCode,
                   QWidget *parent = nullptr);

    TColorListModel *ListModel() const { return FModel; }

    // Index of the first selected entry scanning from the top, or -1.
    int FirstSelectedIndex() const;
    void DeleteSelectedColors();
    // Forgets the widest code measured so far and repaints.
    void ResetCodeColumnWidth();
    int CodeColumnWidth() const;
    // The code of the first selected entry ("" when none is selected).
    QString CopySelected(bool css, const TCodeOptions &options) const;
    // One-line input dialog for the comment of the first selected entry's colour.
    void EditComment(const QString &caption);

    // The handlers of the list box, callable on their own.
    void lbDrawClick();
    void lbDrawDblClick();
    // Remembers the entry under the client point where a drag begins (-1 when none).
    void lbDrawStartDrag(const QPoint &clientPos);
    // Only drags that this list started may be dropped on it.
    bool lbDrawDragOver(const QObject *source) const;
    // Moves the dragged entry to the entry under the client point; nothing when either is none.
    void lbDrawDragDrop(const QPoint &clientPos);
    // FDragIndex: the row of the entry where the current drag began, or -1.
    int DragIndex() const { return FDragEntry.isValid() ? FDragEntry.row() : -1; }

    // Re-colours entry row to colour, carrying the old colour's comment over to the new colour.
    void RecolorEntry(int row, TColor colour);

    // Ctrl+click on another entry while one is selected selects it as well: with exactly two
    // selected, the list's tooltip gives their contrast (the first selected as text on the
    // second as background). Ctrl+click on one of the two unselects it; on a third entry, it
    // takes the second's place. Any plain click goes back to a single selection.
    void CtrlClickEntry(int row);
    // The rows of the two selected entries, the first selected first; {-1, -1} otherwise.
    QPair<int, int> SelectedPair() const;
    // The contrast text of the selected pair, empty without one.
    QString PairContrastText() const;

signals:
    // A click on the list with an entry selected: the entry's colour becomes current.
    void ColorClicked(TColor colour);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int EntryAt(const QPoint &clientPos) const;
    void UpdatePairReadout();

    TColorListModel *FModel;
    TColorListDelegate *FDelegate;
    std::function<QString(TColor)> FFormatCode;
    QPoint FPressPos;
    // The entry of a two-entry selection that was selected first, and the ctrl-clicked one.
    QPersistentModelIndex FPairFirst, FPairSecond;
    bool FCtrlClicked = false; // the press was a Ctrl+click: its release does nothing more
    // The entry where the drag began, followed through captures that arrive during the drag.
    QPersistentModelIndex FDragEntry;
};
