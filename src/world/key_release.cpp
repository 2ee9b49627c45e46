// A key release as the platform layers report it: the partner's state comes
// from the platform's own keyboard.
#include "base/platform.h"
#include "world/input.h"

void key_released(int key)
{
    const int partner = axis_partner(key);
    if (partner != 0)
        axis_key_released(key, platform_key_down(partner));
}
