#pragma once
// `tintorel capture | freeze | lock | show`: asks the running copy to do what its hotkeys do
// (capture the colour under the pointer, toggle the freeze, toggle the lock) or to show its
// window. Exit 0 when done; 1 with no running copy (never starting one) or when it refused.

#include "app/cli/Command.h"

int RunAction(const TArguments &arguments);
