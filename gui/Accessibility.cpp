/*
 * Gives screen readers a view of TColourCells and of widgets tagged with a role.
 * InstallAccessibility registers Factory once, and Qt then asks Factory for each object's
 * interface. A TColourCells gets a list interface whose children are per-cell items, made lazily
 * and registered with QAccessible. Any other widget carrying the role property gets a plain widget
 * interface with that role. Everything else gets nullptr, so Qt uses its own interfaces. Each cell
 * item holds a QPointer to its widget, so it reports itself invalid and empty once the widget is
 * gone.
 */
#include "gui/Accessibility.h"

#include "gui/ColourCells.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

// SetAccessibleRole writes this property and Factory reads it, so both must use this one name.
const char RoleProperty[] = "tintorelAccessibleRole";

// One cell of a TColourCells: an item named by its colour code.
class TCellAccessible : public QAccessibleInterface
{
public:
    TCellAccessible(TColourCells *cells, int index) : FCells(cells), FIndex(index) {}

    bool isValid() const override
    {
        // An item is valid only while the widget lives, its Cells callback is set, and the index
        // is below the current count. The owner's list can shrink after the item was made.
        return FCells && FCells->Cells && FIndex < FCells->Cells().size();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return FCells ? FCells->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        // The parent is the list interface that Factory makes for the same widget.
        return FCells ? QAccessible::queryAccessibleInterface(FCells.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        // Only the Name text is given: the cell's code from CellName.
        return t == QAccessible::Name && FCells ? FCells->CellName(FIndex) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // Shape is in widget coordinates, so its bounding rectangle is mapped to screen
        // coordinates.
        const QRect local = FCells->Cells().at(FIndex).Shape.boundingRect().toAlignedRect();
        return QRect(FCells->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!FCells)
            return s;
        s.focusable = true;
        s.selectable = true;
        s.selected = FCells->CurrentCell() == FIndex;
        // An item is selected when it is the current cell, and focused only if the widget also has
        // keyboard focus.
        s.focused = s.selected && FCells->hasFocus();
        s.invisible = !FCells->isVisible();
        return s;
    }

private:
    QPointer<TColourCells> FCells;
    int FIndex;
};

// The cells widget: a list whose children are its cells; its action takes the current cell.
class TColourCellsAccessible : public QAccessibleWidget
{
public:
    explicit TColourCellsAccessible(TColourCells *cells)
        : QAccessibleWidget(cells, QAccessible::List)
    {
    }
    ~TColourCellsAccessible() override
    {
        // The items were registered with QAccessible, so they are released by id when the list
        // interface goes.
        for (QAccessible::Id id : FChildren)
            QAccessible::deleteAccessibleInterface(id);
    }

    // The count is asked of the Cells callback on every call, so it follows the owner's list.
    int childCount() const override { return Cells()->Cells ? int(Cells()->Cells().size()) : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Items are made up to index and kept, each with its own position. For example, child(2)
        // with none made creates items 0, 1 and 2, and later calls return the same ones.
        while (int(FChildren.size()) <= index)
            FChildren.push_back(QAccessible::registerAccessibleInterface(
                new TCellAccessible(Cells(), int(FChildren.size()))));
        return QAccessible::accessibleInterface(FChildren[size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Only items already made are searched; any other interface gives -1.
        for (size_t i = 0; i < FChildren.size(); ++i)
            if (QAccessible::accessibleInterface(FChildren[i]) == child)
                return int(i);
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // x and y are screen coordinates, mapped back into the widget before the hit test.
        const int index = Cells()->CellAt(Cells()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }
    QStringList actionNames() const override
    {
        // Press lets a screen reader take the current cell, as Enter does.
        return QAccessibleWidget::actionNames() << pressAction();
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            Cells()->ChooseCurrent();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    TColourCells *Cells() const { return static_cast<TColourCells *>(widget()); }
    // The vector is mutable because child(), a const method, fills it.
    mutable std::vector<QAccessible::Id> FChildren;
};

QAccessibleInterface *Factory(const QString &, QObject *object)
{
    // Only widgets get an interface from here; nullptr leaves the object to Qt's defaults.
    if (!object || !object->isWidgetType())
        return nullptr;
    // The cells widget is checked first, so it gets the list even if a role was set on it.
    if (auto *cells = qobject_cast<TColourCells *>(object))
        return new TColourCellsAccessible(cells);
    const QVariant role = object->property(RoleProperty);
    // The property is valid only after SetAccessibleRole was called on this widget.
    if (role.isValid())
        return new QAccessibleWidget(static_cast<QWidget *>(object),
                                     QAccessible::Role(role.toInt()));
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    static bool installed = false;
    // Later calls return here, so Factory is installed only once.
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&Factory);
}

void SetAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    // The role is stored as an int; Factory turns it back with toInt.
    widget->setProperty(RoleProperty, int(role));
}
