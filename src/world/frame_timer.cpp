// Game time in fixed ticks, and the per-second tick and frame counters.
#include "world/frame_timer.h"

#include <cstdio>

int64_t counter_frequency;
int64_t tick_period;
int64_t next_tick;
int64_t second_mark;
int32_t tick_count;
int32_t frame_count;
char ticks_text[64];
char frames_text[64];
int64_t present_mark;

void timer_start(int64_t frequency, int64_t now)
{
    counter_frequency = frequency;
    // Integer division truncates. With a 10,000,000 Hz counter this gives 166,666 counts per tick,
    // so ticks fall due slightly more than 60 times a second.
    tick_period = counter_frequency / 60;
    next_tick = now;
    second_mark = next_tick;
    present_mark = next_tick;
    tick_count = 0;
    frame_count = 0;
}

void per_second_update(int64_t now)
{
    // Integer division is at least 1 only after a full counter_frequency of counts has passed.
    if ((now - second_mark) / counter_frequency >= 1) {
        std::snprintf(ticks_text, sizeof ticks_text, "ticks: %d", tick_count);
        std::snprintf(frames_text, sizeof frames_text, "frames: %d", frame_count);
        tick_count = 0;
        frame_count = 0;
        second_mark += counter_frequency;
    }
}

int frame_cap_sleep_ms(int64_t elapsed, int64_t frequency, int32_t refresh_rate)
{
    const int64_t period = frequency / (refresh_rate > 0 ? refresh_rate : 60);
    // On a 60 Hz display with a 10,000,000 Hz counter the period is 166,666. An elapsed 100,000
    // gives 400,000, which is below 499,998, so a sleep follows. An elapsed 130,000 gives 520,000,
    // so nothing is slept.
    if (elapsed < 0 || elapsed * 4 >= period * 3)
        return 0;
    const int64_t rest = period - elapsed;
    // Rounds up: a rest of 66,666 counts gives (66,666,000 + 9,999,999) / 10,000,000 = 7 ms.
    return (int)((rest * 1000 + frequency - 1) / frequency);
}
