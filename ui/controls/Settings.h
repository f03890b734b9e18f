#pragma once

#include <QHash>
#include <QString>

// The largest settings file read; ours holds a few short lines.
inline constexpr long long MaxSettingsBytes = 64 * 1024;

// What the game remembers between runs: a few short values in its own file
// (`Morvane/Morvane.conf` of the user's configuration folder), read once when
// made. A file that is not a regular file, or is larger than
// MaxSettingsBytes, is never opened: it counts as damaged, with one line on
// standard error, and nothing of it is read.
class TSettings {
public:
    TSettings();

    // Empty when not remembered.
    QString Value(const QString& key) const;
    // An empty value forgets the key. An oversized file gives way to a fresh
    // one; one that is not a regular file is left alone, and nothing is
    // remembered.
    void SetValue(const QString& key, const QString& value);

    // A choice that is off unless remembered as "true"; off is forgotten.
    bool Switch(const QString& key) const { return Value(key) == QLatin1String("true"); }
    void SetSwitch(const QString& key, bool on) { SetValue(key, on ? QString("true") : QString()); }

private:
    QHash<QString, QString> values_;
};
