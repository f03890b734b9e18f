// morvane-analyse: the exact value of every column of positions read from
// standard input, or the column a level would play.
#include "engine/engine.h"
#include "engine/line.h"

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace {

struct Options {
    std::optional<engine::Level> level;
    std::uint64_t seed = 0;
    bool help = false;
};

constexpr std::string_view UsageText =
    "usage: morvane-analyse [--level łatwy|średni|trudny|mistrz] [--seed N]\n"
    "Reads positions from standard input, one a line: the columns played from the\n"
    "empty board as digits 1-7. Writes the value of each column 1..7: x full,\n"
    "0 draw, +N a win and -N a loss of the player to move on move N (the number of\n"
    "discs on the board after the disc that ends the game). With --level, writes\n"
    "the column that level would play instead; --seed N (0 to 18446744073709551615)\n"
    "seeds the lower levels' choices.\n";

// A whole number in plain digits that fits 64 bits.
std::optional<std::uint64_t> ReadSeed(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t number = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') return std::nullopt;
        const std::uint64_t value = static_cast<std::uint64_t>(digit - '0');
        if (number > (UINT64_MAX - value) / 10) return std::nullopt;
        number = number * 10 + value;
    }
    return number;
}

// The options, or why they are refused.
std::variant<Options, std::string> ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg != "--level" && arg != "--seed") return "unknown option \"" + engine::Printable(arg) + '"';
        if (i + 1 >= argc) return arg + " needs a value";
        const std::string value = argv[++i];
        if (arg == "--level") {
            options.level = engine::LevelFromName(value);
            if (!options.level)
                return "--level takes łatwy, średni, trudny or mistrz, not \"" + engine::Printable(value) + '"';
        } else {
            const std::optional<std::uint64_t> seed = ReadSeed(value);
            if (!seed)
                return "--seed takes a whole number from 0 to 18446744073709551615 in plain digits, not \"" +
                       engine::Printable(value) + '"';
            options.seed = *seed;
        }
    }
    return options;
}

// Whether standard output took what was written: a full disk or a reader
// that has gone is an error, told at once.
bool Written() {
    if (std::cout.flush()) return true;
    std::cerr << "morvane-analyse: cannot write the output\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Standard input is read a byte at a time; its own buffer makes that cheap.
    std::ios::sync_with_stdio(false);
    const std::variant<Options, std::string> read = ReadOptions(argc, argv);
    if (const std::string* error = std::get_if<std::string>(&read)) {
        std::cerr << "morvane-analyse: " << *error << '\n' << UsageText;
        return 2;
    }
    const Options& options = std::get<Options>(read);
    if (options.help) {
        std::cout << UsageText;
        return Written() ? 0 : 1;
    }
    const std::string here = std::filesystem::absolute(argv[0]).parent_path().string();
    engine::Engine engine(engine::FindBook(here), engine::FindEarlyBook(here));
    engine::Random random(options.seed);

    bool allGood = true;
    std::optional<std::string> line;
    for (long number = 1; (line = engine::ReadLine(std::cin)); ++number) {
        const engine::LineResult result = engine::AnswerLine(engine, *line, options.level, random);
        if (result.error.empty()) {
            std::cout << result.output << '\n';
            if (!Written()) return 1;
        } else {
            std::cerr << "line " << number << ": " << result.error << '\n';
            allGood = false;
        }
    }
    return allGood ? 0 : 1;
}
