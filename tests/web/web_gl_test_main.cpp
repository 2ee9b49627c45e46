// GL tests in the browser: the page's canvas with the WebGL 1 context the
// game makes (the same attributes, the same entry points), then every test
// in one run; the page learns the exit status through Module.onExit.
#include <gtest/gtest.h>

#include "base/platform.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests))
        platform_open_window();
    return RUN_ALL_TESTS();
}
