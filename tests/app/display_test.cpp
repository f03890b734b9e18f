#include "app/Display.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    TDisplaySetting setting;
    bool lacks;
};

TEST(Display, MissingOnlyWhereTheToolkitWouldOpenAnX11DisplayWithoutOne)
{
    const Case cases[] = {
        {"nothing set on an X11 system", {"", "", "", false, true}, true},
        {"xcb asked for", {"", "xcb", "", false, false}, true},
        {"xcb with options", {"", "xcb:nograb", "", false, true}, true},
        {"xcb first of a list", {"", "xcb;offscreen", "", false, true}, true},
        {"xcb as an argument", {"xcb", "", "", false, true}, true},
        {"a display set", {"", "", ":0", false, true}, false},
        {"xcb with a display", {"", "xcb", ":1", false, true}, false},
        {"offscreen", {"", "offscreen", "", false, true}, false},
        {"offscreen with options", {"", "offscreen:configfile=x.json", "", false, true}, false},
        {"wayland asked for", {"", "wayland", "", true, true}, false},
        {"a list led by wayland", {"", "wayland;xcb", "", false, true}, false},
        {"the argument before the variable", {"offscreen", "xcb", "", false, true}, false},
        {"the argument asks for xcb", {"xcb", "offscreen", "", false, true}, true},
        {"a Wayland session", {"", "", "", true, true}, false},
        {"a system whose own platform is not X11", {"", "", "", false, false}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LacksDisplay(c.setting), c.lacks) << c.what;
}

} // namespace
