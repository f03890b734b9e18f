#include "ui/controls/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The list of installed families is cheap once the font database is read;
// hasFamily() would also ask the font system for aliases, at many times the
// cost.
QString FirstInstalled(const QString& free, const QString& classic)
{
    return QFontDatabase::families().contains(free) ? free : classic;
}

} // namespace

const QString& SerifFamily()
{
    static const QString family = FirstInstalled("Liberation Serif", "Times New Roman");
    return family;
}

const QString& SansFamily()
{
    static const QString family = FirstInstalled("Liberation Sans", "Arial");
    return family;
}
