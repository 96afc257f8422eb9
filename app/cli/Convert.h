#pragma once
// `tintorel convert [FORMAT] [--from NOTATION] COLOUR...`: each colour as a code, one a line.

int RunConvert(int argc, char **argv);
