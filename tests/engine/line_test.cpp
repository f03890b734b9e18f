#include "engine/line.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::string line;
    std::string output;  // empty when refused
    std::string error;   // a part of the message
};

TEST(AnalyseLine, AnswersOrNamesTheFault) {
    const std::vector<Case> cases{
        {"444444333333222222", "444444333333222222 +19 x x x +19 +21 +21", ""},
        {"444444333333222222\r", "444444333333222222 +19 x x x +19 +21 +21", ""},
        {"4444443333332222221", "", "move 19 completes a four"},
        {"44444x", "", "'x' is not a column"},
        {"4444444", "", "column 4 is full"},
        {"1212121", "", "completes a four"},
        {" 44", "", "' ' is not a column"},
        {std::string(43, '1'), "", "more than 42 moves"},
    };
    engine::Engine engine;
    engine::Random random(1);
    for (const Case& c : cases) {
        const engine::LineResult result = engine::AnswerLine(engine, c.line, std::nullopt, random);
        EXPECT_EQ(result.output, c.output) << c.line;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.line << ": " << result.error;
        EXPECT_EQ(result.error.empty(), !c.output.empty()) << c.line;
    }
}

TEST(AnalyseLine, WithALevelGivesItsColumn) {
    engine::Engine engine;
    engine::Random random(1);
    // The second player wins at once in column 2; the master always sees it.
    const engine::LineResult result = engine::AnswerLine(engine, "1212123", engine::Level::Master, random);
    EXPECT_EQ(result.output, "1212123 2");
    const engine::LineResult full = engine::AnswerLine(engine, "", engine::Level::Easy, random);
    EXPECT_EQ(full.output.size(), 1u);
}

}  // namespace
