// mutter's RemoteDesktop for scripts (bench/): tintorel_test_remote starts a session, prints
// "ready", then reads commands on standard input: "move X Y" moves the pointer, "key KEYSYM"
// presses and releases a key, "click" clicks the left button. Ends at the end of its input.

#include "wayland/RemoteDesktop.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TRemoteDesktop remote;
    if (!remote.Start()) {
        fprintf(stderr, "no RemoteDesktop session\n");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    std::string command;
    while (std::cin >> command) {
        if (command == "move") {
            double x = 0, y = 0;
            std::cin >> x >> y;
            remote.MovePointer(x, y);
        } else if (command == "key") {
            unsigned keysym = 0;
            std::cin >> keysym;
            remote.Key(keysym, true);
            remote.Key(keysym, false);
        } else if (command == "click") {
            remote.Click();
        }
    }
    return 0;
}
