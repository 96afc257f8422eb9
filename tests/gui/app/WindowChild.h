#pragma once
// The main window keeps its controls, menus and actions to itself: a test finds them by their
// object names, which are the names the window gives them.

#include "colour/ColourVision.h"
#include "gui/ColourCells.h"
#include "gui/mainwindow/ColourListView.h"
#include "gui/mainwindow/RadioGroup.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <stdexcept>
#include <string>

// The window's child of type T with the name; a missing one ends the test with its name.
template <class T> T *Child(const QObject &window, const char *name)
{
    T *child = window.findChild<T *>(QString::fromLatin1(name));
    if (!child)
        throw std::runtime_error(std::string("the window has no ") + name);
    return child;
}

// The Colour Vision menu's action of the vision.
inline QAction *VisionAction(const QObject &window, int vision)
{
    return Child<QAction>(window, ("acColourVision" + std::to_string(vision)).c_str());
}
