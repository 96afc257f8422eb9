#pragma once
// `tintorel name [--json] COLOUR...`: the nearest CSS named colour and a plain description of
// each colour.

int RunName(int argc, char **argv);
