/*
 * A tool window that lists the current colour's code in each display type, with its nearest named
 * colour and a description above the table. SetColour, SetHiddenTypes and TranslateUI only mark
 * the rows stale and refresh at once when the window is visible; otherwise showEvent or CopyCode
 * refreshes before the codes are used. Table rows and the Notations menu's checkable actions are
 * both indexed by display type. Toggling an action hides or shows the matching row and emits
 * HiddenTypesChanged.
 */
#include "gui/GUICodes.h"

#include "colour/ColourNames.h"
#include "lang/GUILang.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Column indexes of the table: the notation name, the formatted code and the copy button.
enum TColumn { ColName, ColCode, ColCopy };

} // namespace

TfmCodes::TfmCodes(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    // One row per display type; the row index equals the type number everywhere in this class.
    tbCodes = new QTableWidget(DisplayTypeCount, 3, this);
    tbCodes->horizontalHeader()->hide();
    tbCodes->verticalHeader()->hide();
    tbCodes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbCodes->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbCodes->setSelectionMode(QAbstractItemView::SingleSelection);
    tbCodes->setShowGrid(false);
    tbCodes->setWordWrap(false);
    tbCodes->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::ResizeToContents);
    tbCodes->horizontalHeader()->setSectionResizeMode(ColCode, QHeaderView::Stretch);
    tbCodes->horizontalHeader()->setSectionResizeMode(ColCopy, QHeaderView::ResizeToContents);

    pmNotations = new QMenu(this);
    for (int type = 0; type < DisplayTypeCount; ++type) {
        tbCodes->setItem(type, ColName, new QTableWidgetItem(DisplayTypeNames().at(type)));
        tbCodes->setItem(type, ColCode, new QTableWidgetItem);
        auto *copy = new QToolButton(tbCodes);
        copy->setAutoRaise(true);
        // Each copy button captures its own type, so it copies that row even when another row is
        // selected.
        connect(copy, &QToolButton::clicked, this, [this, type] { CopyCode(type); });
        tbCodes->setCellWidget(type, ColCopy, copy);

        QAction *shown = pmNotations->addAction(DisplayTypeNames().at(type));
        shown->setCheckable(true);
        shown->setChecked(true);
        connect(shown, &QAction::toggled, this, [this, type](bool on) {
            tbCodes->setRowHidden(type, !on);
            // Refresh skips hidden rows, so hiding a row needs no refresh, but a row that shows
            // again may hold an old code.
            if (on) {
                FStale = true;
                if (isVisible())
                    Refresh();
            }
            // Emitted for both ticking and unticking, but not from SetHiddenTypes, which blocks
            // the actions' signals.
            emit HiddenTypesChanged();
        });
    }
    btnNotations = new QToolButton(this);
    btnNotations->setMenu(pmNotations);
    btnNotations->setPopupMode(QToolButton::InstantPopup);

    connect(tbCodes, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { CopyCode(row); });
    auto *copyShortcut = new QShortcut(QKeySequence::Copy, tbCodes);
    // WidgetShortcut: the copy key only works while the table itself has focus.
    copyShortcut->setContext(Qt::WidgetShortcut);
    connect(copyShortcut, &QShortcut::activated, this, [this] {
        if (SelectedType() >= 0)
            CopyCode(SelectedType());
    });

    lbName = new QLabel(this);
    lbName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *top = new QHBoxLayout;
    top->addWidget(lbName, 1);
    top->addWidget(btnNotations);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tbCodes);
    resize(420, 520);
    TranslateUI();
}

void TfmCodes::SetColour(TColor colour, bool css, const TCodeOptions &options)
{
    FColour = colour;
    FCss = css;
    FOptions = options;
    FStale = true;
    if (isVisible())
        Refresh();
}

void TfmCodes::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Catches up on changes made while the window was hidden.
    if (FStale)
        Refresh();
}

void TfmCodes::Refresh()
{
    // Works on a copy so DisplayType can be set for each row without changing FOptions.
    TCodeOptions options = FOptions;
    for (int type = 0; type < DisplayTypeCount; ++type) {
        if (tbCodes->isRowHidden(type))
            continue;
        options.DisplayType = type;
        // A hidden row keeps its old text; showing it again sets FStale, so it is filled on the
        // next refresh.
        tbCodes->item(type, ColCode)->setText(FormatColorCode(FColour, FCss, options));
    }
    const auto translate = [](const QString &text) { return Translate(text); };
    lbName->setText(NearestNameText(NearestNamedColour(FColour), translate) + QStringLiteral("; ") +
                    DescriptionText(DescribeColour(FColour), translate));
    // The accessible name follows the label so screen readers read the current name and
    // description.
    lbName->setAccessibleName(lbName->text());
    FStale = false;
}

QList<int> TfmCodes::HiddenTypes() const
{
    QList<int> types;
    for (int type = 0; type < DisplayTypeCount; ++type)
        if (tbCodes->isRowHidden(type))
            types.append(type);
    return types;
}

void TfmCodes::SetHiddenTypes(const QList<int> &types)
{
    const QList<QAction *> actions = pmNotations->actions();
    for (int type = 0; type < DisplayTypeCount; ++type) {
        // Blocking each action keeps the toggled handler from refreshing and emitting once per
        // type; one refresh follows the loop instead. The code relies on the menu holding one
        // action per type, in type order, as the constructor builds it.
        const QSignalBlocker block(actions[type]);
        actions[type]->setChecked(!types.contains(type));
        tbCodes->setRowHidden(type, types.contains(type));
    }
    FStale = true;
    if (isVisible())
        Refresh();
}

void TfmCodes::TranslateUI()
{
    setWindowTitle(Translate(QStringLiteral("Codes")));
    btnNotations->setText(Translate(QStringLiteral("Notations")));
    for (int type = 0; type < DisplayTypeCount; ++type) {
        // Each row's copy-column cell widget is the QToolButton the constructor put there.
        auto *copy = static_cast<QToolButton *>(tbCodes->cellWidget(type, ColCopy));
        copy->setText(Translate(QStringLiteral("Copy Value")));
    }
    // The colour's name and description are in the language too.
    FStale = true;
    if (isVisible())
        Refresh();
}

QString TfmCodes::CodeOf(int type) const
{
    return tbCodes->item(type, ColCode)->text();
}

int TfmCodes::SelectedType() const
{
    const QList<QTableWidgetItem *> selected = tbCodes->selectedItems();
    // Rows are selected whole and only one at a time, so all selected items share a row; an empty
    // selection gives -1.
    return selected.isEmpty() ? -1 : selected.first()->row();
}

void TfmCodes::CopyCode(int type)
{
    // Refreshes first, even for a hidden window, so a stale row is never copied.
    if (FStale)
        Refresh();
    tbCodes->selectRow(type);
    QGuiApplication::clipboard()->setText(CodeOf(type));
}
