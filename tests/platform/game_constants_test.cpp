// The numbers the end-to-end and browser tests look for in the game's frames
// (tests/platform/e2e/game_constants.sh), against the game's own headers.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "base/client_size.h"
#include "base/text_layout.h"
#include "draw/frame.h"

namespace {

// NAME=VALUE lines, quotes taken off; comments and blank lines skipped.
std::map<std::string, std::string> read_constants()
{
    std::ifstream file(QUARRYTOP_GAME_CONSTANTS);
    EXPECT_TRUE(file) << "cannot open " << QUARRYTOP_GAME_CONSTANTS;
    std::map<std::string, std::string> values;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t equals = line.find('=');
        EXPECT_NE(equals, std::string::npos) << "not NAME=VALUE: " << line;
        if (equals == std::string::npos)
            continue;
        std::string value = line.substr(equals + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        values[line.substr(0, equals)] = value;
    }
    return values;
}

int number(const std::map<std::string, std::string>& values, const char* name)
{
    const auto found = values.find(name);
    if (found == values.end()) {
        ADD_FAILURE() << QUARRYTOP_GAME_CONSTANTS << " has no " << name;
        return 0;
    }
    return std::stoi(found->second);
}

TEST(GameConstants, MatchTheGame)
{
    const auto values = read_constants();

    std::ostringstream sky;
    for (int i = 0; i < 3; i++)
        sky << (i ? " " : "") << (int)std::lround(255.0f * SKY_COLOUR[i]);
    EXPECT_EQ(values.count("SKY") ? values.at("SKY") : "", sky.str()) << "SKY: the clear colour in bytes";

    EXPECT_EQ(number(values, "START_WIDTH"), START_CLIENT_WIDTH);
    EXPECT_EQ(number(values, "START_HEIGHT"), START_CLIENT_HEIGHT);

    // Pixels a text unit, down and across, in the window as it opens.
    const Mat4 projection = text_projection(START_CLIENT_WIDTH, START_CLIENT_HEIGHT);
    const float down = projection.m[5] * (float)START_CLIENT_HEIGHT / 2.0f;
    const float across = projection.m[0] * (float)START_CLIENT_WIDTH / 2.0f;
    const int pixels = number(values, "TEXT_PIXELS");
    EXPECT_EQ(down, (float)pixels);
    EXPECT_EQ(across, (float)pixels);

    // A line is 8 units high from its bottom-left corner, and y runs up.
    constexpr float LINE_UNITS = 8.0f;
    EXPECT_EQ(number(values, "COUNTERS_LEFT"), (int)(COUNTER_LINES_X * (float)pixels));
    EXPECT_EQ(number(values, "TICKS_TOP"), (int)(-(TICKS_LINE_Y + LINE_UNITS) * (float)pixels));
    EXPECT_EQ(number(values, "FRAMES_TOP"), (int)(-(FRAMES_LINE_Y + LINE_UNITS) * (float)pixels));
    EXPECT_EQ(number(values, "LINE_PIXELS"), (int)(LINE_UNITS * (float)pixels));
}

}  // namespace
