#include "ui/controls/Settings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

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

TSettings::TSettings()
{
    const QString path = SettingsPath();
    const TFileState state = StateOf(path);
    if (state != TFileState::Usable) {
        qWarning().noquote() << "morvane: the settings file" << path
                             << (state == TFileState::NotAFile ? "is not a regular file" : "is too large")
                             << "and is not read; using the defaults";
        return;
    }
    const QSettings file(path, QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        values_.insert(key, file.value(key).toString());
}

QString TSettings::Value(const QString& key) const
{
    return values_.value(key);
}

void TSettings::SetValue(const QString& key, const QString& value)
{
    const QString path = SettingsPath();
    const TFileState state = StateOf(path);
    if (state == TFileState::NotAFile)
        return;
    if (state == TFileState::Oversized)
        QFile::remove(path);
    QSettings file(path, QSettings::IniFormat);
    if (value.isEmpty()) {
        values_.remove(key);
        file.remove(key);
    } else {
        values_.insert(key, value);
        file.setValue(key, value);
    }
}
