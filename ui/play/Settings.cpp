#include "ui/play/Settings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString OpponentKey = "przeciwnik";

enum class TFileState { Usable, Oversized, NotAFile };

// Where QSettings keeps an application's own file; no other file is read,
// as opening a fallback file could hang as well.
QString SettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/'
        + QCoreApplication::organizationName() + '/' + QCoreApplication::applicationName() + ".conf";
}

// Looked at without opening it: opening a FIFO waits for a writer.
TFileState StateOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return TFileState::Usable;
    if (!info.isFile())
        return TFileState::NotAFile;
    return info.size() > MaxSettingsBytes ? TFileState::Oversized : TFileState::Usable;
}

} // namespace

TOpponent LoadOpponent()
{
    const QString path = SettingsPath();
    const TFileState state = StateOf(path);
    if (state != TFileState::Usable) {
        qWarning().noquote() << "morvane: the settings file" << path
                             << (state == TFileState::NotAFile ? "is not a regular file" : "is too large")
                             << "and is not read; using the defaults";
        return std::nullopt;
    }
    const QByteArray name = QSettings(path, QSettings::IniFormat).value(OpponentKey).toString().toUtf8();
    return engine::LevelFromName(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
}

void SaveOpponent(TOpponent opponent)
{
    const QString path = SettingsPath();
    const TFileState state = StateOf(path);
    if (state == TFileState::NotAFile)
        return;
    if (state == TFileState::Oversized)
        QFile::remove(path);
    QSettings settings(path, QSettings::IniFormat);
    if (opponent) {
        const std::string_view name = engine::LevelName(*opponent);
        settings.setValue(OpponentKey, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    } else {
        settings.remove(OpponentKey);
    }
}
