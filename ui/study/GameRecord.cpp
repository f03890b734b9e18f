#include "ui/study/GameRecord.h"

#include "core/record.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

void CopyRecord(const TGame& game)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(RecordText(game.Moves())));
}

void PasteRecord(TGame& game, QWidget& parent)
{
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    const auto refusal =
        game.StartFromRecord(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (!refusal)
        return;
    QMessageBox box(QMessageBox::Warning, "Wklej zapis", QString::fromStdString(RefusalText(*refusal)),
                    QMessageBox::Ok, &parent);
    box.setObjectName("RecordRefused");
    box.exec();
    // Without a window manager the keys would go nowhere once the box is gone.
    parent.activateWindow();
}
