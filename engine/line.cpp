#include "engine/line.h"

#include <algorithm>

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

// The length of the valid UTF-8 sequence at the start of `bytes`; 0 for none.
std::size_t Utf8Length(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    unsigned code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool control = code >= 0x80 && code <= 0x9F;
    return code < least || code > 0x10FFFF || surrogate || control ? 0 : length;
}

std::string Escaped(unsigned char byte) {
    constexpr char Hex[] = "0123456789ABCDEF";
    return {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xF]};
}

}  // namespace

std::string Printable(std::string_view bytes, std::size_t maxCharacters) {
    std::string out;
    std::size_t characters = 0;
    while (!bytes.empty()) {
        if (characters == maxCharacters) return out + "…";
        const unsigned char lead = static_cast<unsigned char>(bytes.front());
        std::size_t length = Utf8Length(bytes);
        if (lead == '\\') {
            out += "\\\\";
        } else if (length == 0 || lead < 0x20 || lead == 0x7F) {
            out += Escaped(lead);
            length = 1;
        } else {
            out.append(bytes.substr(0, length));
        }
        bytes.remove_prefix(length);
        ++characters;
    }
    return out;
}

std::string Field(const ColumnValue& value) {
    switch (value.kind) {
    case ColumnValue::Kind::Full: return "x";
    case ColumnValue::Kind::Draw: return "0";
    case ColumnValue::Kind::Win: return Signed('+', value.endMove);
    case ColumnValue::Kind::Loss: return Signed('-', value.endMove);
    }
    return "?";
}

std::optional<std::string> ReadLine(std::istream& in) {
    std::string line;
    std::streambuf& bytes = *in.rdbuf();
    using Traits = std::istream::traits_type;
    Traits::int_type next = bytes.sbumpc();
    if (Traits::eq_int_type(next, Traits::eof())) {
        in.setstate(std::ios::eofbit);
        return std::nullopt;
    }
    for (; !Traits::eq_int_type(next, Traits::eof()); next = bytes.sbumpc()) {
        if (Traits::to_char_type(next) == '\n') return line;
        if (line.size() < LineKept) line.push_back(Traits::to_char_type(next));
    }
    in.setstate(std::ios::eofbit);
    return line;
}

LineResult AnswerLine(Engine& engine, std::string_view line, std::optional<Level> level, Random& random) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string shown = '"' + Printable(line) + "\": ";
    if (line.size() > Cells) return {{}, shown + "more than 42 moves"};
    // Told here rather than by the position, whose message would carry the raw byte.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] >= '1' && line[i] <= '7') continue;
        const std::string character = Printable(line.substr(i, std::max<std::size_t>(1, Utf8Length(line.substr(i)))));
        return {{}, shown + "move " + std::to_string(i + 1) + ": '" + character + "' is not a column 1..7"};
    }
    Position position;
    try {
        position = Position::FromMoves(line);
    } catch (const InvalidPosition& error) {
        return {{}, shown + error.what()};
    }
    if (level) {
        if (position.Moves() == Cells) return {{}, shown + "the board is full"};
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
