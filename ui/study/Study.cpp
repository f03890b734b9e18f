#include "ui/study/Study.h"

#include "ui/study/AnalysisTexts.h"
#include "ui/study/AnalysisWindow.h"

namespace {

// The window's ellipsis is a pause to the ear.
QString Heard(const std::string& text)
{
    return QString::fromStdString(text).replace("…", ".");
}

} // namespace

TStudy::TStudy(const TGame& game, TComputerPlay& computer, QWidget& mainWindow, std::function<bool()> compact,
               const QList<QAction*>& keys)
    : game_(game), computer_(computer), main_(mainWindow), compact_(std::move(compact)), keys_(keys)
{
}

TStudy::~TStudy() = default;

void TStudy::Toggle()
{
    if (!window_) {
        window_ = std::make_unique<TAnalysisWindow>(game_, computer_, main_, compact_(), keys_);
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

QString TStudy::SelectedWords() const
{
    if (!window_ || !window_->isVisible())
        return Heard(AnalysisOffText);
    if (selected_ == 0 && game_.Playing())
        return Heard(NoColumnText);
    return Heard(window_->ColumnText(selected_));
}

QString TStudy::BestWords() const
{
    if (!window_ || !window_->isVisible())
        return Heard(AnalysisOffText);
    return Heard(window_->BestText());
}
