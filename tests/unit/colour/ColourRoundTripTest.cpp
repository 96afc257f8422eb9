// Every one of the 16 777 216 colours, written in each notation of the CSS colour spaces (CSS
// form and plain form), reads back from that text as exactly the same colour, unmapped. The
// colours are split over the machine's cores.

#include "colour/ColourCode.h"
#include "colour/ColourParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// Under AddressSanitizer every colour costs several times as much; the plain build checks them
// all, the sanitizer build every 61st (a prime, so every channel value still comes by).
#ifdef __SANITIZE_ADDRESS__
constexpr TColor Stride = 61;
#else
constexpr TColor Stride = 1;
#endif

struct TFailure
{
    TColor Colour;
    bool Css;
    QString Text;
};

// Round trips of the colours first, first + step, ... in both forms; the first failure, if any.
std::optional<TFailure> RoundTrips(int type, TColor first, TColor step)
{
    TCodeOptions plain, css;
    plain.DisplayType = css.DisplayType = type;
    plain.Separator = SeparatorText(true, false, false);
    css.Separator = SeparatorText(false, false, true);
    for (TColor colour = first; colour < (1u << 24); colour += step) {
        for (const bool withCss : {false, true}) {
            const QString text = FormatColorCode(colour, withCss, withCss ? css : plain);
            const std::optional<TColorResult> read = ReadColorCode(text, type);
            if (!read || read->Colour != colour || read->Mapped)
                return TFailure{colour, withCss, text};
        }
    }
    return std::nullopt;
}

class AllColours : public ::testing::TestWithParam<int>
{
};

TEST_P(AllColours, ReadBackAsThemselves)
{
    const int type = GetParam();
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::optional<TFailure>> failures(threads);
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i)
        workers.emplace_back(
            [&, i] { failures[i] = RoundTrips(type, i * Stride, threads * Stride); });
    for (std::thread &w : workers)
        w.join();
    for (const std::optional<TFailure> &f : failures)
        if (f)
            ADD_FAILURE() << "colour " << std::hex << f->Colour << " as \"" << f->Text.toStdString()
                          << "\"" << (f->Css ? " (CSS form)" : "");
}

INSTANTIATE_TEST_SUITE_P(
    SpaceNotations, AllColours, ::testing::Values(dtLab, dtLCh, dtOKLab, dtOKLCH, dtDisplayP3),
    [](const auto &run) {
        return QString(DisplayTypeNames()[run.param]).remove(u' ').toStdString();
    });

} // namespace
