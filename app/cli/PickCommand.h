#pragma once
// `tintorel pick [FORMAT] [--average N] [--copy] [--no-zoom]`: the user picks one colour from
// the frozen screen; its code goes to standard output (exit 0). Cancelled: nothing printed,
// exit 1; the screen not readable: exit 1; usage errors: exit 2. Neither the colour list nor
// the settings are touched, except the desktop's token for screen sharing.

#include "app/cli/Command.h"

int RunPick(const TArguments &arguments);
// The background copy of --copy, started with its own hidden arguments; -1 for any other pick.
int PickBefore(int argc, char **argv);
