#pragma once

#include <QString>

// The program's two typefaces, each the first installed of a free face and
// the classic face it matches in metrics. A family that is not installed is
// costly: the font system searches for a stand-in for every font made of it.
// Resolved once, on first use, which needs the application object.
const QString& SerifFamily();
const QString& SansFamily();
