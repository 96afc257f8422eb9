/*
 * TColorListModel shows a TColorList that it holds by reference, and wraps each change in Qt's
 * begin and end notifications so that views stay in step. TColorListView shows the model through
 * TColorListDelegate with single selection. Ctrl+click grows the selection into an ordered pair,
 * whose contrast readout goes to the tooltip and the accessible description. The view runs its own
 * drag to reorder entries. Delete removes the selected entries, Enter acts like a click, and a
 * double click recolours an entry through the colour dialog while keeping its comment.
 */
#include "gui/mainwindow/ColourListView.h"

#include "colour/Contrast.h"
#include "gui/mainwindow/ColourListDelegate.h"
#include "lang/GUILang.h"

#include <QColorDialog>
#include <QDrag>
#include <QDragEnterEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QToolTip>
#include <algorithm>

namespace {
// What a drag of lbDraw carries; the drop takes the entry from where the drag began instead.
const QString DragMimeType = QStringLiteral("application/x-tintorel-colour-entry");
} // namespace

TColorListModel::TColorListModel(TColorList &list, QObject *parent)
    : QAbstractListModel(parent), FList(list)
{
}

void TColorListModel::AddColorToList(TColor colour)
{
    // The new entry is announced as row 0, at the top of the list.
    beginInsertRows(QModelIndex(), 0, 0);
    FList.AddColorToList(colour);
    endInsertRows();
}

void TColorListModel::Clear()
{
    beginResetModel();
    FList.Clear();
    endResetModel();
}

// The model changes nothing itself here; views re-read a list that was changed outside the model.
void TColorListModel::Reload()
{
    beginResetModel();
    endResetModel();
}

void TColorListModel::Replace(const std::function<void(TColorList &)> &change)
{
    beginResetModel();
    // The reset is ended even when the change throws, so views are never left inside a reset, and
    // the exception then goes on.
    try {
        change(FList);
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

void TColorListModel::SetColorAt(int row, TColor colour)
{
    FList.SetAt(row, colour);
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}

void TColorListModel::SetComment(TColor colour, const QString &text)
{
    // Comments are kept by colour, so every entry with that colour may show the new text, and all
    // rows are reported as changed.
    FList.Comments().AddComment(colour, text, true);
    if (FList.Count() > 0)
        emit dataChanged(index(0), index(FList.Count() - 1));
}

void TColorListModel::RemoveEntry(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    FList.Delete(row);
    endRemoveRows();
}

void TColorListModel::MoveEntry(int from, int to)
{
    // Out-of-range rows and a move onto the same row change nothing.
    if (from == to || from < 0 || to < 0 || from >= FList.Count() || to >= FList.Count())
        return;
    // Qt counts the destination before the move: below the target when moving down.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    FList.Move(from, to);
    endMoveRows();
}

int TColorListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent has no rows.
    return parent.isValid() ? 0 : FList.Count();
}

QVariant TColorListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= FList.Count())
        return QVariant();
    const TColor colour = FList.At(index.row());
    switch (role) {
    case ColorRole:
        return colour;
    case Qt::DisplayRole:
        // The entry's text: the colour as a decimal number (never shown).
        return QString::number(colour);
    case Qt::AccessibleTextRole: {
        // What a screen reader says: "code, comment".
        const QString code = CodeOf ? CodeOf(colour) : QString::number(colour);
        const QString comment = FList.Comments().GetComment(colour).simplified();
        return comment.isEmpty() ? code : code + QStringLiteral(", ") + comment;
    }
    default:
        return QVariant();
    }
}

Qt::ItemFlags TColorListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Items are not editable and carry no drop flag; drops are handled whole by the view's
    // dropEvent.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

TColorListView::TColorListView(TColorListModel *model, std::function<QString(TColor)> formatCode,
                               QWidget *parent)
    : QListView(parent), FModel(model),
      FDelegate(new TColorListDelegate(model->List().Comments(), formatCode, this)),
      FFormatCode(std::move(formatCode))
{
    setObjectName(QStringLiteral("lbDraw"));
    model->CodeOf = FFormatCode; // formatCode itself was moved into FFormatCode
    setModel(model);
    setItemDelegate(FDelegate);
    // Uniform sizes suit the delegate, which gives every row the same height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDefaultDropAction(Qt::MoveAction);
    connect(this, &QAbstractItemView::clicked, this, &TColorListView::lbDrawClick);
    // The contrast readout follows each change of the selection.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TColorListView::UpdatePairReadout);
    // A recoloured entry of the pair changes its contrast.
    connect(model, &QAbstractItemModel::dataChanged, this, &TColorListView::UpdatePairReadout);
}

void TColorListView::CtrlClickEntry(int row)
{
    const QModelIndex clicked = FModel->index(row);
    if (!clicked.isValid())
        return;
    QItemSelectionModel *selection = selectionModel();
    const QModelIndexList selected = selection->selectedIndexes();
    // A Ctrl+click on one of the two selected entries releases just that entry.
    if (selected.size() == 2 && selection->isSelected(clicked)) {
        // One of the two is let go; the other stays the single selection.
        selection->select(clicked, QItemSelectionModel::Deselect);
        return;
    }
    // With one entry selected, the click makes a pair: the entry already selected comes first and
    // the clicked one second.
    if (selected.size() == 1 && selected.first() != clicked) {
        FPairFirst = selected.first();
        FPairSecond = clicked;
        selection->select(clicked, QItemSelectionModel::Select);
    } else if (selected.size() == 2) {
        // With a pair selected, a click on a third entry replaces the pair's second one and keeps
        // the first. The stored second is used while it is still selected, and otherwise the last
        // selected index.
        const QModelIndex second = FPairSecond.isValid() && selection->isSelected(FPairSecond)
                                       ? QModelIndex(FPairSecond)
                                       : selected.last();
        FPairSecond = clicked;
        selection->select(second, QItemSelectionModel::Deselect);
        selection->select(clicked, QItemSelectionModel::Select);
    } else {
        return;
    }
    // The readout pops up at once at the cursor, not only on hover.
    if (isVisible() && !PairContrastText().isEmpty())
        QToolTip::showText(QCursor::pos(), PairContrastText(), this);
}

QPair<int, int> TColorListView::SelectedPair() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.size() != 2)
        return {-1, -1};
    // selectedIndexes has no fixed order, so FPairFirst decides which entry is first. With
    // FPairFirst at row 4 and rows [2, 4], the swap gives (4, 2).
    int first = selected[0].row(), second = selected[1].row();
    if (FPairFirst.isValid() && FPairFirst.row() == second)
        std::swap(first, second);
    else if ((!FPairFirst.isValid() || FPairFirst.row() != first) && first > second)
        std::swap(first, second); // a selection made otherwise: the upper entry first
    return {first, second};
}

QString TColorListView::PairContrastText() const
{
    const auto [first, second] = SelectedPair();
    if (first < 0)
        return QString();
    // The first entry is read as the text colour and the second as the background.
    const TColor text = FModel->ColorAt(first), background = FModel->ColorAt(second);
    return Translate(QStringLiteral("%1 on %2: contrast ratio %3:1, APCA Lc %4"))
        .arg(FFormatCode(text), FFormatCode(background),
             ContrastRatioText(ContrastRatio(text, background)),
             QString::number(ApcaContrast(text, background), 'f', 1));
}

void TColorListView::UpdatePairReadout()
{
    const QString text = PairContrastText();
    // The delegate frames the selected entries only while a pair gives a readout.
    FDelegate->SetMarkSelected(!text.isEmpty());
    setToolTip(text);
    setAccessibleDescription(text);
    viewport()->update();
}

int TColorListView::FirstSelectedIndex() const
{
    int first = -1;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void TColorListView::DeleteSelectedColors()
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    // Rows are removed from the highest down, so no removal shifts a row still to be removed: with
    // rows 3 and 7, 7 goes first and 3 stays valid.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        FModel->RemoveEntry(row);
    // The view moves the selection to a neighbour of a removed current entry; after a delete
    // nothing is selected, so a second Delete removes nothing.
    if (!rows.isEmpty())
        selectionModel()->clear();
}

void TColorListView::ResetCodeColumnWidth()
{
    FDelegate->ResetCodeColumnWidth();
    viewport()->update();
}

int TColorListView::CodeColumnWidth() const
{
    return FDelegate->CodeColumnWidth();
}

QString TColorListView::CopySelected(bool css, const TCodeOptions &options) const
{
    // Only the topmost selected entry is copied, even when a pair is selected.
    const int row = FirstSelectedIndex();
    return row < 0 ? QString() : FormatColorCode(FModel->ColorAt(row), css, options);
}

void TColorListView::EditComment(const QString &caption)
{
    const int row = FirstSelectedIndex();
    if (row < 0)
        return;
    const TColor colour = FModel->ColorAt(row);
    bool ok = false;
    // The dialog starts with the existing comment. Cancel leaves the comment unchanged.
    const QString text = QInputDialog::getText(this, caption, QString(), QLineEdit::Normal,
                                               FModel->List().Comments().GetComment(colour), &ok);
    if (ok)
        FModel->SetComment(colour, text);
}

void TColorListView::lbDrawClick()
{
    const int row = FirstSelectedIndex();
    if (row >= 0)
        emit ColorClicked(FModel->ColorAt(row));
}

void TColorListView::lbDrawDblClick()
{
    const int row = FirstSelectedIndex();
    if (row < 0)
        return;
    // Captures may insert entries while the dialog is open: the entry is followed, not its row.
    const QPersistentModelIndex entry(FModel->index(row));
    const TColor colour = FModel->ColorAt(row);
    const TColorRGB rgb = UnpackColor(colour);
    const QColor chosen = QColorDialog::getColor(QColor(rgb.R, rgb.G, rgb.B), this);
    // The persistent index becomes invalid if the entry was removed while the dialog was open.
    if (!chosen.isValid() || !entry.isValid())
        return;
    const TColor picked = PackColor(chosen.red(), chosen.green(), chosen.blue());
    if (picked != colour)
        RecolorEntry(entry.row(), picked);
}

void TColorListView::RecolorEntry(int row, TColor colour)
{
    TComments &comments = FModel->List().Comments();
    // The comment is read before the recolour, because it is keyed by the old colour, and is then
    // added for the new colour.
    const QString oldComment = comments.GetComment(FModel->ColorAt(row));
    FModel->SetColorAt(row, colour);
    comments.AddComment(colour, oldComment, false);
}

int TColorListView::EntryAt(const QPoint &clientPos) const
{
    const QModelIndex index = indexAt(clientPos);
    return index.isValid() ? index.row() : -1;
}

void TColorListView::lbDrawStartDrag(const QPoint &clientPos)
{
    FDragEntry = indexAt(clientPos);
}

bool TColorListView::lbDrawDragOver(const QObject *source) const
{
    // Only drags that started in this view are accepted.
    return source == this;
}

void TColorListView::lbDrawDragDrop(const QPoint &clientPos)
{
    const int target = EntryAt(clientPos);
    const int dragIndex = DragIndex();
    // A drop beside the entries, or without a dragged entry, changes nothing.
    if (target < 0 || dragIndex < 0)
        return;
    FModel->MoveEntry(dragIndex, target);
}

void TColorListView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        DeleteSelectedColors();
        event->accept();
        return;
    }
    // Enter takes the selected entry as a click on it does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        lbDrawClick();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void TColorListView::mousePressEvent(QMouseEvent *event)
{
    // A right click leaves the selection alone: the popup menu acts on the selected entry.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    // The press position is kept for startDrag, which receives no position of its own.
    FPressPos = event->position().toPoint();
    FCtrlClicked = false;
    // Ctrl+click builds a pair only when something is already selected. Otherwise the default
    // handling selects the entry.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier) &&
        selectionModel()->hasSelection()) {
        const int row = EntryAt(FPressPos);
        if (row >= 0) {
            FCtrlClicked = true;
            CtrlClickEntry(row);
            event->accept();
            return;
        }
    }
    QListView::mousePressEvent(event);
}

void TColorListView::mouseReleaseEvent(QMouseEvent *event)
{
    // The release that follows a Ctrl+click is swallowed so that the base class does not reselect
    // the entry.
    if (event->button() == Qt::RightButton || (event->button() == Qt::LeftButton && FCtrlClicked)) {
        FCtrlClicked = false;
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void TColorListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Double clicks with any button but the left are ignored.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
    // The base class runs first so that the clicked entry is selected before it is recoloured.
    lbDrawDblClick();
}

void TColorListView::startDrag(Qt::DropActions)
{
    // Our own drag: Qt's default would delete the source rows after a move.
    lbDrawStartDrag(FPressPos);
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    // The mime data carries the drag index as decimal text. The drop reads the index from the
    // view, not from this data.
    mime->setData(DragMimeType, QByteArray::number(DragIndex()));
    drag->setMimeData(mime);
    // exec returns once the drag ends. By then dropEvent has already moved the entry through the
    // model.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void TColorListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (lbDrawDragOver(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TColorListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (lbDrawDragOver(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TColorListView::dropEvent(QDropEvent *event)
{
    if (!lbDrawDragOver(event->source())) {
        event->ignore();
        return;
    }
    lbDrawDragDrop(event->position().toPoint());
    event->acceptProposedAction();
}
