#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Why a control refused what was typed, told to a screen reader as a
// notification, which it speaks as the notification shows; the focus stays
// where it is and nothing changes on screen.
void TellRefusal(QWidget& control, const QString& why);

// The notification of one control; a reader walking the window's tree does
// not meet it.
class TRefusal : public QObject {
    Q_OBJECT
public:
    explicit TRefusal(QWidget& control);

    QWidget& Control() const { return control_; }
    QString Why;

private:
    QWidget& control_;
};
