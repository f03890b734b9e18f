#include "ui/dialogs/Validators.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr int NameLength = 10;
// Enough for the longest emoji sequences, with skin tones, as one character.
constexpr int CharacterCodePoints = 16;

// Positions of the grapheme boundaries of text, from 0 to its length: the
// characters as the user sees them, an emoji or a letter with its accents
// being one.
std::vector<qsizetype> GraphemeBounds(const QString& text)
{
    std::vector<qsizetype> bounds{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        bounds.push_back(at);
    return bounds;
}

struct TCodeRange {
    char32_t first;
    char32_t last;
};

// Unicode's default-ignorable code points, which fonts draw as nothing, and
// the braille blank, which is drawn as an empty cell.
constexpr TCodeRange Invisible[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},
    {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x206F},   {0x2800, 0x2800},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8},   {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool IsInvisible(char32_t c)
{
    return QChar::isSpace(c)
        || std::any_of(std::begin(Invisible), std::end(Invisible),
                       [c](TCodeRange range) { return range.first <= c && c <= range.last; });
}

// Embeddings, overrides, isolates and the direction marks: in a name they
// would turn the program's own text around it. A name's letters give it its
// direction.
constexpr TCodeRange DirectionControls[] = {
    {0x061C, 0x061C}, {0x200E, 0x200F}, {0x202A, 0x202E}, {0x2066, 0x2069},
};

bool IsDirectionControl(QChar c)
{
    return std::any_of(std::begin(DirectionControls), std::end(DirectionControls),
                       [c](TCodeRange range) { return range.first <= c.unicode() && c.unicode() <= range.last; });
}

bool IsDropped(QChar c)
{
    return c.category() == QChar::Other_Control || c.isSurrogate() || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator || IsDirectionControl(c);
}

// Drops control characters and broken surrogate halves; the caret keeps its
// place among the characters that stay.
void DropControls(QString& text, int& caret)
{
    QString kept;
    kept.reserve(text.size());
    int keptCaret = caret;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            kept += c;
            kept += text[++i];
        } else if (!IsDropped(c)) {
            kept += c;
        } else if (i < caret) {
            --keptCaret;
        }
    }
    text = kept;
    caret = keptCaret;
}

// Keeps the first CharacterCodePoints code points of each character: a
// letter under hundreds of marks is still one character. What is cut from
// before the caret moves it back.
void TrimCharacters(QString& text, int& caret)
{
    const auto bounds = GraphemeBounds(text);
    QString kept;
    kept.reserve(text.size());
    int keptCaret = caret;
    for (std::size_t n = 0; n + 1 < bounds.size(); ++n) {
        qsizetype end = bounds[n];
        for (int points = 0; end < bounds[n + 1] && points < CharacterCodePoints; ++points)
            end += text[end].isHighSurrogate() && end + 1 < bounds[n + 1] ? 2 : 1;
        kept += QStringView(text).sliced(bounds[n], end - bounds[n]);
        if (caret > end)
            keptCaret -= static_cast<int>(std::min(caret, static_cast<int>(bounds[n + 1])) - end);
    }
    text = kept;
    caret = keptCaret;
}

// Cuts text to NameLength characters as the user sees them. What was just
// typed or pasted ends at the caret, so the surplus is taken from before the
// caret, which keeps the start of a pasted text as a length limit would.
// True when something was cut.
bool CutToLength(QString& text, int& caret)
{
    auto bounds = GraphemeBounds(text);
    const auto count = static_cast<int>(bounds.size()) - 1;
    if (count <= NameLength)
        return false;
    const auto atCaret = static_cast<int>(
        std::upper_bound(bounds.begin(), bounds.end(), caret) - bounds.begin() - 1);
    const int from = std::max(0, atCaret - (count - NameLength));
    text.remove(bounds[from], bounds[atCaret] - bounds[from]);
    caret = static_cast<int>(bounds[from]);

    bounds = GraphemeBounds(text);
    if (static_cast<int>(bounds.size()) - 1 > NameLength) {
        text.truncate(bounds[NameLength]);
        caret = std::min(caret, static_cast<int>(text.size()));
    }
    return true;
}

} // namespace

TNameValidator::State TNameValidator::validate(QString& input, int& caret) const
{
    DropControls(input, caret);
    TrimCharacters(input, caret);
    if (CutToLength(input, caret) && WhenCut)
        WhenCut();
    return Acceptable;
}

TCapitalsValidator::State TCapitalsValidator::validate(QString& input, int& caret) const
{
    input = input.toUpper();
    caret = std::min(caret, static_cast<int>(input.size()));
    return Acceptable;
}

bool ShowsNothing(const QString& name)
{
    const auto codePoints = name.toUcs4();
    return std::all_of(codePoints.cbegin(), codePoints.cend(), IsInvisible);
}
