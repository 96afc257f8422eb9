#pragma once
// `tintorel palette IN OUT [-n NOTATION] [--tailwind]`: converts a palette file into another
// format, both chosen by the extensions, without a display.

int RunPalette(int argc, char **argv);
