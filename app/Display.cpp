#include "app/Display.h"

#include <QString>
#include <QSysInfo>

#include <cstdlib>
#include <string_view>

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The first platform of a list such as "xcb:option;wayland", without options.
std::string_view FirstPlatform(std::string_view platforms)
{
    return platforms.substr(0, platforms.find_first_of(":;"));
}

std::string PlatformArgument(int argc, char* argv[])
{
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform")
            return argv[i + 1];
    }
    return {};
}

} // namespace

bool LacksDisplay(const TDisplaySetting& setting)
{
    if (!setting.display.empty())
        return false;
    const std::string& asked =
        setting.platformArgument.empty() ? setting.platformVariable : setting.platformArgument;
    if (!asked.empty())
        return FirstPlatform(asked) == "xcb";
    // Unasked, a Wayland session may get its own platform instead.
    return setting.xcbByDefault && !setting.waylandSession;
}

TDisplaySetting CurrentDisplaySetting(int argc, char* argv[])
{
    const QString kernel = QSysInfo::kernelType();
    return {PlatformArgument(argc, argv), Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
            !Variable("WAYLAND_DISPLAY").empty() || Variable("XDG_SESSION_TYPE") == "wayland",
            kernel != u"winnt" && kernel != u"darwin" && QSysInfo::productType() != u"android"};
}
