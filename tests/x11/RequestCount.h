#pragma once
// Counts the requests a client sends on its connection: each look sends one NoOperation request
// to learn the sequence number, and that request is not counted.

#include <xcb/xcb.h>

class TRequestCount
{
public:
    explicit TRequestCount(xcb_connection_t *c) : C(c), Last(Sequence()) {}

    // The requests sent since the previous call (or since construction).
    unsigned Since()
    {
        const unsigned now = Sequence();
        const unsigned sent = now - Last - 1;
        Last = now;
        return sent;
    }

private:
    unsigned Sequence() { return xcb_no_operation(C).sequence; }

    xcb_connection_t *C;
    unsigned Last;
};
