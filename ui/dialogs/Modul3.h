#pragma once

#include <QDialog>

// The info box: the game's title and its author's contact lines, on black,
// without a border. Only its button closes it.
class TInfoFrm : public QDialog {
    Q_OBJECT
public:
    explicit TInfoFrm(QWidget* parent);

    // Nine lines, every second one empty.
    static QString AboutText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
