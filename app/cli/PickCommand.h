#pragma once
// `tintorel pick [FORMAT] [--average N] [--copy] [--no-zoom]`: the user picks one colour from
// the frozen screen; its code goes to standard output (exit 0). Cancelled: nothing printed,
// exit 1; the screen not readable: exit 1; usage errors: exit 2. Neither the colour list nor
// the settings are touched, except the desktop's token for screen sharing.

int RunPick(int argc, char **argv);
