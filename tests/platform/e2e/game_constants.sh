# What the game draws where, for the tests that look at its frames: the
# end-to-end scripts source this file and the browser tests read it (plain
# NAME=VALUE lines). platform_game_constants_test checks every value against
# the game's own headers, so a change in the game shows there first.

# The sky: the clear colour (SKY_COLOUR, draw/frame.h) in bytes.
SKY="100 149 237"
# The client area the window opens with (base/client_size.h).
START_WIDTH=800
START_HEIGHT=600
# The counter lines (draw/frame.h) at 3 pixels a text unit
# (text_projection, base/text_layout.h): the left edge of both lines and the
# top of each line's glyphs, in pixels from the client area's centre, and
# the height of a line.
TEXT_PIXELS=3
COUNTERS_LEFT=-390
TICKS_TOP=-294
FRAMES_TOP=-264
LINE_PIXELS=24
