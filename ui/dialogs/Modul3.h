#pragma once

#include <QDialog>

// The info box: the game's title and its author's contact lines.
class TInfoFrm : public QDialog {
    Q_OBJECT
public:
    explicit TInfoFrm(QWidget* parent);
};
