#include "platform/x11/PointerWatchX11.h"

#include "platform/x11/X11Context.h"

#include <xcb/xinput.h>

namespace {
// Raw motion of pointers and of touches (a touch screen moves the pointer without raw motion).
constexpr uint32_t MotionEvents = XCB_INPUT_XI_EVENT_MASK_RAW_MOTION |
                                  XCB_INPUT_XI_EVENT_MASK_RAW_TOUCH_BEGIN |
                                  XCB_INPUT_XI_EVENT_MASK_RAW_TOUCH_UPDATE;
} // namespace

TPointerWatch::TPointerWatch(std::shared_ptr<TX11Context> context)
    : FContext(std::move(context)), FRecord(FContext->X.DisplayName())
{
}

TPlatformServices::TPointerWatchReach TPointerWatch::Start(std::function<void()> onMoved)
{
    using TReach = TPlatformServices::TPointerWatchReach;
    Stop();
    // Both where both are there: a touch screen's moves may reach RECORD only as raw events.
    const bool everyMove = FRecord.Start([this] { Moved(); });
    if (const uint8_t opcode = FContext->RawInput.Opcode()) {
        FContext->RawInput.Select(MotionEvents, true);
        FListener = FContext->X.AddListener([this, opcode](const xcb_generic_event_t &event) {
            if ((event.response_type & 0x7F) != XCB_GE_GENERIC)
                return;
            const auto &generic = reinterpret_cast<const xcb_ge_generic_event_t &>(event);
            if (generic.extension == opcode && (generic.event_type == XCB_INPUT_RAW_MOTION ||
                                                generic.event_type == XCB_INPUT_RAW_TOUCH_BEGIN ||
                                                generic.event_type == XCB_INPUT_RAW_TOUCH_UPDATE))
                Moved();
        });
    }
    if (!everyMove && !FListener)
        return TReach::None;
    FOnMoved = std::move(onMoved);
    return everyMove ? TReach::EveryMove : TReach::DeviceMoves;
}

void TPointerWatch::Moved()
{
    // One report is enough: the rest of a move would only wake the program for nothing.
    auto onMoved = std::move(FOnMoved);
    Stop();
    if (onMoved)
        onMoved();
}

void TPointerWatch::Stop()
{
    FRecord.Stop();
    FOnMoved = nullptr;
    if (!FListener)
        return;
    FContext->X.RemoveListener(FListener);
    FListener = 0;
    FContext->RawInput.Select(MotionEvents, false);
}
