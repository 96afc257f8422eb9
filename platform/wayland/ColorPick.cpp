/*
 * Wraps one PickColor call to the desktop's Screenshot portal for each Start and turns its answer
 * into a Picked colour or a Failed outcome. Start sends the request through TPortalRequest, and
 * the request's Finished signal comes back to Finish. FRunning spans the time from Start to
 * Finish, so only one pick is open at a time. FMissing is set by the first Missing answer, after
 * which Start skips the bus and fails on its own.
 */
#include "platform/wayland/ColorPick.h"

#include "platform/PlatformText.h"

#include <QDBusArgument>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
const char Interface[] = "org.freedesktop.portal.Screenshot";
} // namespace

TColorPick::TColorPick(const QDBusConnection &bus, QObject *parent) : QObject(parent), FBus(bus)
{
    qRegisterMetaType<TPortalOutcome>();
}

void TColorPick::Start()
{
    // A second Start while a pick is open is dropped; its result arrives through the open pick's
    // signal.
    if (FRunning)
        return;
    FRunning = true;
    if (FMissing) {
        // Deferred by a zero timer so that Failed is emitted after Start has returned, just as a
        // real portal answer would be.
        QTimer::singleShot(0, this, [this] { Finish({TPortalOutcome::Missing, {}, {}}); });
        return;
    }
    TPortalRequest *request = TPortalRequest::Call(FBus, QLatin1String(Interface),
                                                   QStringLiteral("PickColor"), {QString()}, {});
    connect(request, &TPortalRequest::Finished, this, &TColorPick::Finish);
}

bool TColorPick::ColorOf(const QVariant &value, TColor &color)
{
    double rgb[3];
    if (value.userType() != qMetaTypeId<QDBusArgument>())
        return false;
    const QDBusArgument argument = qvariant_cast<QDBusArgument>(value);
    // Only a struct of three doubles is read; any other shape leaves color untouched and reports
    // no colour.
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return false;
    argument.beginStructure();
    argument >> rgb[0] >> rgb[1] >> rgb[2];
    argument.endStructure();
    color = 0;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(rgb[i]))
            return false;
        // Each channel is clamped to 0..1, then scaled and rounded. For example (1.0, 0.5, 0.0)
        // gives 255, lround(127.5) = 128 and 0, so red lands in the low byte and the result is
        // 0x0080FF.
        const long channel = std::lround(std::clamp(rgb[i], 0.0, 1.0) * 255.0);
        color |= TColor(channel) << (8 * i);
    }
    return true;
}

void TColorPick::Finish(const TPortalResponse &response)
{
    // Cleared before any signal, so a slot that reacts to Picked or Failed can call Start again.
    FRunning = false;
    TColor color = 0;
    switch (response.Outcome) {
    case TPortalOutcome::Success:
        if (ColorOf(response.Results.value(QStringLiteral("color")), color))
            emit Picked(color);
        else
            emit Failed(TPortalOutcome::Failed,
                        QStringLiteral("The desktop's colour picker gave no colour."));
        return;
    case TPortalOutcome::Cancelled:
        emit Failed(TPortalOutcome::Cancelled, {});
        return;
    case TPortalOutcome::Missing:
        // Remembered, so every later Start fails without asking the bus.
        FMissing = true;
        emit Failed(TPortalOutcome::Missing, {});
        return;
    case TPortalOutcome::Failed:
        emit Failed(TPortalOutcome::Failed,
                    PlatformText(QStringLiteral("The desktop's colour picker failed (%1)."))
                        .arg(response.Error.isEmpty() ? PlatformText(QStringLiteral("no answer"))
                                                      : response.Error));
        return;
    }
}
