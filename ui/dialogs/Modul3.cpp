#include "ui/dialogs/Modul3.h"

#include "ui/controls/Decoration.h"
#include "ui/dialogs/Scale.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

QFrame* Bevel(QWidget* parent, const QRect& rect, QFrame::Shadow shadow)
{
    auto* bevel = new QFrame(parent);
    bevel->setFrameStyle(QFrame::Panel | shadow);
    bevel->setGeometry(rect);
    MarkDecoration(*bevel);
    return bevel;
}

} // namespace

TInfoFrm::TInfoFrm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    LeaveOutDecorations();
    const TScale scale(*this);
    setWindowTitle(QStringLiteral("Info..."));
    setAccessibleDescription(QStringLiteral("Enter albo Alt Z zamyka okno."));
    setFixedSize(scale(254), scale(265));
    setFont(scale.Font(11));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    Bevel(this, scale.Rect(8, 8, 241, 249), QFrame::Raised);
    Bevel(this, scale.Rect(16, 208, 225, 41), QFrame::Sunken);
    Bevel(this, scale.Rect(16, 16, 225, 185), QFrame::Sunken);

    auto* about = new QLabel(AboutText(), this);
    about->setObjectName(QStringLiteral("Label1"));
    about->setGeometry(scale.Rect(16, 16, 225, 185));
    about->setAlignment(Qt::AlignCenter);
    about->setFont(scale.Font(9));
    QPalette white = about->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    about->setPalette(white);

    auto* close = new QPushButton(QStringLiteral("&Zamknij"), this);
    close->setObjectName(QStringLiteral("Button1"));
    close->setGeometry(scale.Rect(24, 216, 209, 25));
    close->setAutoDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    close->setFocus();
    CentreOnParent(*this);
}

QString TInfoFrm::AboutText()
{
    return QStringList{
        QStringLiteral(":: Talvio wygrywa ::"),
        {},
        QStringLiteral("Autor: Zespół Morvane"),
        {},
        QStringLiteral("WWW: morvane.example.org"),
        {},
        QStringLiteral("Mail: kontakt@morvane.example.org"),
        {},
        QStringLiteral("GG: 0000000"),
    }.join(u'\n');
}

void TInfoFrm::keyPressEvent(QKeyEvent* event)
{
    // Only the button closes the box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
