// morvane-analyse: the exact value of every column of positions read from
// standard input, or the column a level would play.
#include "engine/engine.h"
#include "engine/line.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

struct Options {
    std::optional<engine::Level> level;
    std::uint64_t seed = 0;
};

// The result is main's exit status, kept apart from the 1 that failed lines give.
int Usage() {
    std::cerr << "usage: morvane-analyse [--level łatwy|średni|trudny|mistrz] [--seed N]\n"
                 "Reads positions from standard input, one a line: the columns played from the\n"
                 "empty board as digits 1-7. Writes the value of each column 1..7: x full,\n"
                 "0 draw, +N a win and -N a loss of the player to move on move N.\n";
    return 2;
}

// Arguments come in pairs of name and value, in any order, and a repeated name overwrites the
// earlier value. A name without a value, like an unknown one, gives nullopt, which main answers
// with the usage text.
std::optional<Options> ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        if (arg == "--level") {
            options.level = engine::LevelFromName(value);
            if (!options.level) return std::nullopt;
        } else if (arg == "--seed") {
            try {
                std::size_t used = 0;
                options.seed = std::stoull(value, &used);
                // stoull stops at the first character it cannot use: for "12x" `used` is 2 of 3,
                // so the value is refused. Text without a number, or one too large, throws
                // instead.
                if (used != value.size()) return std::nullopt;
            } catch (const std::exception&) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) return Usage();
    const std::string here = std::filesystem::absolute(argv[0]).parent_path().string();
    engine::Engine engine(engine::FindBook(here));
    engine::Random random(options->seed);

    bool allGood = true;
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        const engine::LineResult result = engine::AnswerLine(engine, line, options->level, random);
        if (result.error.empty()) {
            // Flushed line by line, so a program at the other end of a pipe can read each answer
            // before it sends the next position.
            std::cout << result.output << '\n' << std::flush;
        } else {
            // Standard output gets no line for a failed position, so later answers move up there;
            // the number, counted from 1 over all input, tells which one failed.
            std::cerr << "line " << number << ": " << result.error << '\n';
            allGood = false;
        }
    }
    return allGood ? 0 : 1;
}
