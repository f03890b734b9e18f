#include "ui/play/Settings.h"

namespace {

const QString OpponentKey = "przeciwnik";

} // namespace

TOpponent LoadOpponent(const TSettings& settings)
{
    const QByteArray name = settings.Value(OpponentKey).toUtf8();
    return engine::LevelFromName(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
}

void SaveOpponent(TSettings& settings, TOpponent opponent)
{
    if (!opponent) {
        settings.SetValue(OpponentKey, {});
        return;
    }
    const std::string_view name = engine::LevelName(*opponent);
    settings.SetValue(OpponentKey, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}
