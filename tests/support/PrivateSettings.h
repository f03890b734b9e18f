#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

// The settings of a test program in a folder of its own, gone with it, so
// that no test reads or writes the user's remembered opponent.
class TPrivateSettings {
public:
    // False when the folder could not be made.
    bool Use(const QString& application)
    {
        if (!dir_.isValid())
            return false;
        QCoreApplication::setOrganizationName("MorvaneTest");
        QCoreApplication::setApplicationName(application);
        // The program finds its file through the user's config folder.
        qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
        return true;
    }

private:
    QTemporaryDir dir_;
};
