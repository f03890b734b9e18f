#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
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

// Runs `run`, which should open a message box; accepts it and returns its text.
inline QString MessageShown(const std::function<void()>& run)
{
    QString text;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    poll.start(10);
    run();
    return text;
}
