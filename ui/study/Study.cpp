#include "ui/study/Study.h"

#include "ui/study/AnalysisWindow.h"

TStudy::TStudy(const TGame& game, TComputerPlay& computer, QWidget& mainWindow, std::function<bool()> compact,
               const QList<QAction*>& keys, TShowBarValue showBar)
    : game_(game), computer_(computer), main_(mainWindow), compact_(std::move(compact)), keys_(keys),
      showBar_(std::move(showBar))
{
}

TStudy::~TStudy() = default;

void TStudy::Toggle()
{
    if (!window_) {
        window_ = std::make_unique<TAnalysisWindow>(game_, computer_, main_, compact_(), keys_, showBar_);
        connect(window_.get(), &TAnalysisWindow::VisibleChanged, this, &TStudy::VisibleChanged);
        window_->SetSelectedColumn(selected_);
    }
    window_->Toggle();
}

void TStudy::GameChanged()
{
    if (window_)
        window_->GameChanged();
}

void TStudy::SetSelectedColumn(int column)
{
    selected_ = column;
    if (window_)
        window_->SetSelectedColumn(column);
}
