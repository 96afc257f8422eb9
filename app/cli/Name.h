#pragma once
// `tintorel name [--json] COLOUR...`: the nearest CSS name of each colour and a plain
// description of it.

#include "app/cli/Command.h"

int RunName(const TArguments &arguments);
