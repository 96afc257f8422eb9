#pragma once
// A pick on X11: one picture of the root window, shown on every monitor in windows of the
// program's own that bypass the window manager and take the pointer and the keyboard.

#include "platform/ScreenPick.h"

#include <memory>

struct TX11Context;
class TFramePick;

class TX11ScreenPick : public TScreenPick
{
public:
    explicit TX11ScreenPick(std::shared_ptr<TX11Context> context);
    void Start(const TPickOptions &options) override;

private:
    std::shared_ptr<TX11Context> FContext;
    TFramePick *FPick = nullptr;
};
