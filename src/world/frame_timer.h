#pragma once
// Game time in fixed ticks of performance-counter time, and the two
// per-second counters shown in the corner.
#include <cstdint>

extern int64_t counter_frequency;  // counts per second
extern int64_t tick_period;        // counts per tick: frequency / 60, truncated
extern int64_t next_tick;          // counter value at which the next tick falls due
extern int64_t second_mark;        // counter value of the last per-second update
extern int32_t tick_count;         // ticks since the last per-second update
extern int32_t frame_count;        // frames since the last per-second update
extern char ticks_text[64];        // "ticks: %d", empty during the first second
extern char frames_text[64];       // "frames: %d", likewise
extern int64_t present_mark;       // counter value when the previous frame was presented

// Starts game time at the counter value `now`: next_tick, second_mark and
// present_mark start there, the counts at 0.
void timer_start(int64_t frequency, int64_t now);

// Once per drawn frame, between the scene and the counter lines, with the
// counter read at that moment: once a whole second has passed since
// second_mark, formats both texts, resets the counts and advances second_mark
// by exactly one second (not to now, so after a pause it catches up one
// second per frame).
void per_second_update(int64_t now);

// The frame cap: the milliseconds to sleep after a frame presented `elapsed`
// counts after the previous one, on a display refreshing `refresh_rate`
// times a second (0 where the platform cannot tell: taken as 60). Where the
// swap waits for the vertical blank, frames come a refresh period apart and
// nothing is slept. Where it does not (vertical sync off or missing), a frame
// that came much sooner, within three quarters of the period, is followed by
// a sleep for the rest of the period, rounded up to whole milliseconds, so
// that no more frames are drawn than the display shows. A counter that
// stepped back sleeps nothing.
int frame_cap_sleep_ms(int64_t elapsed, int64_t frequency, int32_t refresh_rate);
