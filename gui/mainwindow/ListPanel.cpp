/*
 * Owns the colour list by value and builds a model and a view on it, so the model, the view and
 * the auto-saver all work on the same list. Menu commands go to the view, the model or the list
 * command functions. Row, reset, layout and selection changes are relayed as Changed, so the
 * actions' enablement follows them. The auto-saver exists only once StartAutoSaver has run.
 */
#include "gui/mainwindow/ListPanel.h"

#include "gui/mainwindow/ColourListView.h"
#include "gui/mainwindow/ListAutoSaver.h"
#include "gui/mainwindow/ListCommands.h"
#include "lang/GUILang.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QTimer>

TListPanel::TListPanel(std::function<QString(TColor)> code, QWidget *viewParent, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("ListPanel"));
    // The model comes first because the view is built on it.
    FListModel = new TColorListModel(FColorList, this);
    lbDraw = new TColorListView(FListModel, std::move(code), viewParent);
    connect(lbDraw, &TColorListView::ColorClicked, this, &TListPanel::ColorClicked);
    lbDraw->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbDraw, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { emit ContextMenuRequested(lbDraw->mapToGlobal(pos)); });
    // Both signals have the same parameters, so one loop connects them; rowsMoved has a different
    // signature and is connected on its own.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(FListModel, signal, this, &TListPanel::Changed);
    connect(FListModel, &QAbstractItemModel::modelReset, this, &TListPanel::Changed);
    connect(FListModel, &QAbstractItemModel::layoutChanged, this, &TListPanel::Changed);
    connect(FListModel, &QAbstractItemModel::rowsMoved, this, &TListPanel::Changed);
    connect(lbDraw->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TListPanel::Changed);
}

TListPanel::~TListPanel()
{
    // FListModel is a child of this panel, so the QObject destructor would delete it only after
    // FColorList, a member, is already gone. Deleting the view and model here keeps them from
    // outliving the list they reference.
    delete lbDraw;
    lbDraw = nullptr;
    delete FListModel;
    FListModel = nullptr;
}

bool TListPanel::HasSelection() const
{
    return lbDraw->FirstSelectedIndex() >= 0;
}

void TListPanel::AddColor(TColor colour)
{
    FListModel->AddColorToList(colour);
}

void TListPanel::CopySelected(bool css, const TCodeOptions &options)
{
    // Nothing selected leaves the clipboard as it was instead of filling it with the view's
    // result.
    if (lbDraw->FirstSelectedIndex() < 0)
        return;
    QGuiApplication::clipboard()->setText(lbDraw->CopySelected(css, options));
}

void TListPanel::DeleteSelected()
{
    lbDraw->DeleteSelectedColors();
}

void TListPanel::EditComment(const QString &caption)
{
    lbDraw->EditComment(caption);
}

void TListPanel::Clear()
{
    FListModel->Clear();
    // With the entries gone, the code column's width is recomputed from scratch.
    lbDraw->ResetCodeColumnWidth();
}

void TListPanel::Open(QWidget *owner)
{
    OpenColorListCommand(owner, *FListModel);
}

void TListPanel::OpenFile(QWidget *owner, const QString &fileName)
{
    OpenColorListFile(owner, *FListModel, fileName);
}

void TListPanel::SaveAs(QWidget *owner, const TCodeOptions &options, const QString &displayTypeName)
{
    SaveColorListCommand(owner, FColorList, options, displayTypeName);
}

void TListPanel::SaveTo(const QString &fileName) const
{
    SaveTextColorList(fileName, FColorList);
}

void TListPanel::StartAutoSaver(std::function<bool()> canSave, const QString &fileName)
{
    // Parented to this panel, so it is deleted with it; it reads FColorList only through the
    // reference it holds.
    FAutoSaver = new TListAutoSaver(FColorList, std::move(canSave), fileName, this);
    // Every change of the list: capture, delete, recolour, drag, comment, Clear All, Open.
    const auto changed = [this] { FAutoSaver->ListChanged(); };
    connect(FListModel, &QAbstractItemModel::rowsInserted, FAutoSaver, changed);
    connect(FListModel, &QAbstractItemModel::rowsRemoved, FAutoSaver, changed);
    connect(FListModel, &QAbstractItemModel::rowsMoved, FAutoSaver, changed);
    // dataChanged covers recolours and comment edits, which leave the rows as they are; Changed
    // does not listen to it, because enablement does not depend on an entry's contents.
    connect(FListModel, &QAbstractItemModel::dataChanged, FAutoSaver, changed);
    connect(FListModel, &QAbstractItemModel::modelReset, FAutoSaver, changed);
    connect(FListModel, &QAbstractItemModel::layoutChanged, FAutoSaver, changed);
}

void TListPanel::RepaintSoon()
{
    // A zero-delay single shot waits until the events already queued are handled. Using the
    // viewport as context drops the call if the viewport is destroyed first.
    QTimer::singleShot(0, lbDraw->viewport(), qOverload<>(&QWidget::update));
}

void TListPanel::TranslateUI()
{
    lbDraw->setAccessibleName(Translate(QStringLiteral("Colour List")));
    lbDraw->setAccessibleDescription(Translate(QStringLiteral("Captured colours, newest first")));
}
