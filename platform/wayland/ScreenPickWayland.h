#pragma once
// A pick on Wayland: the newest frames of the screen cast, shown on every monitor in the
// program's freeze windows with the lens; where the desktop shares no screen (refused, or no
// ScreenCast portal), the desktop's own colour picker, without the lens.

#include "platform/ScreenPick.h"

class TScreenCast;
class TFramePick;
class TColorPick;

class TWaylandScreenPick : public TScreenPick
{
public:
    explicit TWaylandScreenPick(TScreenCast &screen);
    ~TWaylandScreenPick() override;
    void Start(const TPickOptions &options) override;
    QString AccessToken() const override;
    void SetAccessToken(const QString &token) override;

private:
    bool ShowFrames();
    void PickWithDesktop();

    TScreenCast &FScreen;
    TPickOptions FOptions;
    TFramePick *FPick = nullptr;
    TColorPick *FDesktopPick = nullptr;
    QMetaObject::Connection FWaiting, FProblem;
};
