#pragma once

#include "engine/engine.h"

#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One line of the analysis tool: the output line, or why the input line
// was refused.
struct LineResult {
    std::string output;
    std::string error;
};

// Bytes of outside input as one line of valid UTF-8 for a terminal: control
// characters, backslashes and invalid UTF-8 escaped (\xNN), and cut with
// "…" after `maxCharacters` characters.
std::string Printable(std::string_view bytes, std::size_t maxCharacters = 50);

// "+N", "-N", "0" or "x".
std::string Field(const ColumnValue& value);

// Reads the columns played (digits 1-7; a trailing carriage return is
// allowed) and answers with the seven values, or with the column the level
// would play. The error, if any, shows the line's bytes as Printable does.
LineResult AnswerLine(Engine& engine, std::string_view line, std::optional<Level> level, Random& random);

// Longer than any line the tool answers and than what its messages show of
// a line: the rest of a longer line is read and dropped.
constexpr std::size_t LineKept = 1024;

// The next line of `in` without its newline, at most LineKept bytes of it,
// so a line of any length takes bounded memory; none at the end.
std::optional<std::string> ReadLine(std::istream& in);

}  // namespace engine
