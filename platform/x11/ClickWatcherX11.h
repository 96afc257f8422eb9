#pragma once
// The left-button release watcher on X11: XInput2 raw button releases selected on the root
// window for all master devices. Raw events reach us whatever window is under the pointer and
// during other clients' grabs, and selecting them takes nothing away from anyone.

#include "platform/Platform.h"

#include <memory>

struct TX11Context;

class TX11ClickWatcher : public TClickWatcher
{
    Q_OBJECT
public:
    // Never emits when the server has no XInput 2.2.
    explicit TX11ClickWatcher(std::shared_ptr<TX11Context> context);
    ~TX11ClickWatcher() override;

private:
    std::shared_ptr<TX11Context> FContext;
    int FListener = 0;
    uint8_t FOpcode = 0;
    bool FSelected = false;
};
