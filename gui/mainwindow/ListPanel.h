#pragma once
// The list panel of the main window: the colour list, its model and view (lbDraw), the list
// commands of the menus and of the context menu, and the auto-saver that keeps the auto-save
// file in step with the list.

#include "colour/ColourCode.h"
#include "colour/ColourModel.h"
#include "colourlist/ColourList.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;
class TColorListModel;
class TColorListView;
class TListAutoSaver;

class TListPanel : public QObject
{
    Q_OBJECT
public:
    // code: the code the view paints for a colour; viewParent: the view's parent widget.
    TListPanel(std::function<QString(TColor)> code, QWidget *viewParent, QObject *parent = nullptr);
    // The view and its model go before the list they show.
    ~TListPanel() override;

    TColorList &List() { return FColorList; }
    TColorListModel *Model() const { return FListModel; }
    TColorListView *View() const { return lbDraw; }
    TListAutoSaver *AutoSaver() const { return FAutoSaver; }

    int Count() const { return FColorList.Count(); }
    bool HasSelection() const;
    // A new entry at the top.
    void AddColor(TColor colour);
    // Copy to Clipboard: the code of the first selected entry.
    void CopySelected(bool css, const TCodeOptions &options);
    void DeleteSelected();
    void EditComment(const QString &caption);
    // Clear All: the entries go, the comments stay.
    void Clear();
    // The Open and Save As dialogs and what follows them (owner: the dialogs' parent).
    void Open(QWidget *owner);
    void OpenFile(QWidget *owner, const QString &fileName);
    void SaveAs(QWidget *owner, const TCodeOptions &options, const QString &displayTypeName);
    // Writes the list to the auto-save file now.
    void SaveTo(const QString &fileName) const;
    // From now on every change of the list is written soon to fileName, while canSave says so
    // (Auto Save on and the folder writable).
    void StartAutoSaver(std::function<bool()> canSave, const QString &fileName);
    // The view repaints once the events now queued are handled (a new entry's first paint).
    void RepaintSoon();

    void TranslateUI();

signals:
    // The entries or the selection changed: the actions' enablement follows.
    void Changed();
    // A click on an entry made its colour the current colour.
    void ColorClicked(TColor colour);
    // The context menu is asked for at the global point.
    void ContextMenuRequested(const QPoint &globalPos);

private:
    TColorList FColorList; // the entries and the comments, the colour -> comment lines dictionary
    TColorListModel *FListModel = nullptr;
    TColorListView *lbDraw = nullptr;
    TListAutoSaver *FAutoSaver = nullptr;
};
