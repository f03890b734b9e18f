#include "ui/motion/HeldEffects.h"

#include <utility>

void THeldEffects::Release()
{
    // An effect may lead to another move, which holds afresh.
    const std::vector<std::function<void()>> effects = std::exchange(held_, {});
    for (const auto& effect : effects)
        effect();
}

void THeldEffects::Pass(std::function<void()> effect, bool drawing)
{
    if (holding_ && !drawing) {
        held_.push_back(std::move(effect));
        return;
    }
    if (!holding_ && Waiting()) {
        if (Interrupted)
            Interrupted();
        Release();
    }
    effect();
}

void THeldEffects::SetText(TText which, const std::string& text)
{
    Pass([this, which, text] { window_.SetText(which, text); });
}

void THeldEffects::SetEnabled(TSwitch which, bool enabled)
{
    Pass([this, which, enabled] { window_.SetEnabled(which, enabled); });
}

void THeldEffects::ShowColumns(bool visible)
{
    Pass([this, visible] { window_.ShowColumns(visible); });
}

void THeldEffects::DrawBoard()
{
    Pass([this] { window_.DrawBoard(); }, true);
}

void THeldEffects::DrawWinMarks()
{
    Pass([this] { window_.DrawWinMarks(); }, true);
}
