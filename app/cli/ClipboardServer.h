#pragma once
// `tintorel pick --copy` leaves its code on the clipboard after it ends, as command-line
// clipboard tools do: a process of its own, started afresh from the program's executable (a
// clean process, not a fork of one with threads), owns the clipboard in the background until
// another program takes it. On X11 it is started once the code is known. A Wayland desktop takes
// the clipboard only from the program whose window has the focus, so there the whole pick runs
// in that background process and the command only passes its output on.

#include <QByteArray>
#include <QString>

// Starts the background copy serving text on the display named by platform (Qt's platform
// plugin) and waits until it owns the clipboard. False (with error set) when it could not.
// The copy keeps no terminal and no standard streams.
bool StartClipboardServer(const QString &text, const QByteArray &platform, QString &error);

// The hidden arguments by which StartClipboardServer starts the background copy:
// `tintorel pick ServeClipboardOption FD PLATFORM TEXT`.
inline constexpr char ServeClipboardOption[] = "--serve-clipboard";
// The background copy: takes the clipboard, tells fd that it owns it, serves it until another
// program takes it. Its exit status: 0, or 1 when it could not take the clipboard.
int ServeClipboard(int argc, char **argv);

// The hidden option by which PickInBackground starts the background pick:
// `tintorel pick PickInBackgroundOption ARGS...`, its standard output the command's pipe.
inline constexpr char PickInBackgroundOption[] = "--pick-in-background";
// Runs `tintorel pick` with args (argv from index 2) in a background process of its own and
// copies its standard output to this one's until that process closes it (once the code is
// printed, or the pick has ended). Exit status: 0 when a code came, else 1.
int PickInBackground(int argc, char **argv);
