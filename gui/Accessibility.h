#pragma once
// What screen readers see of the program's own widgets (Qt's accessibility, AT-SPI on Linux).
// Standard widgets need only their names; the colour cells get an item per cell, and a plain
// widget that shows something (a swatch, the magnifier) gets the role its owner gives it.

#include <QAccessible>

class QWidget;

// Installs the interfaces above once; harmless to call again.
void InstallAccessibility();

// The role a screen reader announces for a plain painted widget (QAccessible::Graphic for a
// swatch), instead of an anonymous filler.
void SetAccessibleRole(QWidget *widget, QAccessible::Role role);
