#include "ui/study/BarValues.h"

#include "ui/study/AnalysisTexts.h"

namespace {

using Kind = engine::ColumnValue::Kind;

} // namespace

int MoverDiscsToEnd(const engine::ColumnValue& value, int discs)
{
    // The mover's discs are the odd ones from now; a loss ends on the opponent's.
    return value.kind == Kind::Loss ? (value.endMove - discs) / 2 : (value.endMove - discs + 1) / 2;
}

std::optional<TBarValue> BarLook(const engine::ColumnValue& value, int discs)
{
    const QString count = QString::number(MoverDiscsToEnd(value, discs));
    switch (value.kind) {
    case Kind::Win:
        return TBarValue{WinBlue, Qt::white, "+" + count};
    case Kind::Loss:
        return TBarValue{LossPurple, Qt::white, QChar(0x2212) + count};
    case Kind::Draw:
        return TBarValue{DrawLight, Qt::black, "="};
    case Kind::Full:
        break;
    }
    return std::nullopt;
}

QString BarWords(const std::optional<engine::ColumnValue>& value, bool best)
{
    return QString::fromStdString(ValueWords(value, best));
}
