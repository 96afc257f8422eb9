#pragma once
// The platform backend of the widget tests: a QImage stands for the screen, the pointer is a
// plain point, hotkeys and clicks are raised by the test.
#include "platform/Platform.h"

std::unique_ptr<TPlatformServices> CreateFakePlatform();
