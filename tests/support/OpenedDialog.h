#pragma once

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>

#include <functional>

// Runs `open`, which should open a modal dialog; closes the dialog and
// returns its class name.
inline QString OpenedDialog(const std::function<void()>& open)
{
    QString opened;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = dialog->metaObject()->className();
            dialog->reject();
        }
    });
    poll.start(10);
    open();
    return opened;
}
