#include "engine/line.h"

namespace engine {

namespace {

void Append(std::string& out, const std::string& field) {
    if (!out.empty()) out += ' ';
    out += field;
}

// Built up by appending: GCC 12 warns falsely (-Wrestrict) on "+" + text.
std::string Signed(char sign, int number) {
    std::string text(1, sign);
    text += std::to_string(number);
    return text;
}

}  // namespace

std::string Field(const ColumnValue& value) {
    switch (value.kind) {
    case ColumnValue::Kind::Full: return "x";
    case ColumnValue::Kind::Draw: return "0";
    case ColumnValue::Kind::Win: return Signed('+', value.endMove);
    case ColumnValue::Kind::Loss: return Signed('-', value.endMove);
    }
    return "?";
}

LineResult AnswerLine(Engine& engine, std::string_view line, std::optional<Level> level, Random& random) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > Cells) return {{}, "more than 42 moves"};
    Position position;
    try {
        position = Position::FromMoves(line);
    } catch (const InvalidPosition& error) {
        return {{}, error.what()};
    }
    if (level) {
        if (position.Moves() == Cells) return {{}, "the board is full"};
        const std::optional<int> column = engine.Choose(position, *level, random);
        std::string out(line);
        Append(out, std::to_string(*column + 1));
        return {out, {}};
    }
    const std::optional<Analysis> analysis = engine.Analyse(position);
    std::string out(line);
    for (const ColumnValue& value : *analysis) Append(out, Field(value));
    return {out, {}};
}

}  // namespace engine
