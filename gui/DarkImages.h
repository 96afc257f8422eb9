#pragma once
// The check-box and radio-button images of the dark theme: "CHECK_ON_", "CHECK_OFF_",
// "RADIO_ON_" and "RADIO_OFF_" in sizes 16, 20, 24, 28 and 32, embedded as resources.

#include <QImage>
#include <QSize>
#include <QString>

enum class TIndicatorKind { CheckBox, RadioButton };

struct TIndicatorState
{
    bool Checked = false;
    bool Mixed = false;
    bool Pressed = false;
    bool Disabled = false;
};

// The largest of 32, 28, 24 and 20 that fits both width and height, else 16.
int DarkIndicatorSize(QSize rect);
// "CHECK_ON_24" and the like; empty for a mixed check box (nothing is drawn). A pressed check box
// shows the state it changes to; a radio button shows its checked state.
QString DarkIndicatorImageName(TIndicatorKind kind, const TIndicatorState &state, int size);
// The embedded image of that name (null when there is none).
QImage DarkIndicatorImage(const QString &name);
// Every pixel becomes its luma 0.2125 R + 0.7154 G + 0.0721 B, rounded, in all three channels;
// alpha stays.
QImage GreyedImage(const QImage &image);
