#include "engine/line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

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

// Valid UTF-8 with no control character: one line a terminal shows as it is.
bool ReadableLine(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x20 || lead == 0x7F) return false;
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

TEST(AnalyseLine, ShowsTheLinesBytesSafelyInItsMessage) {
    const std::vector<Case> cases{
        {std::string("4\0", 2), "", "\"4\\x00\": move 2: '\\x00' is not a column"},
        {"4\r\r", "", "\"4\\x0D\": move 2: '\\x0D'"},
        {"44\xff", "", "\"44\\xFF\": move 3: '\\xFF'"},
        {"\xc5\x82", "", "\"ł\": move 1: 'ł' is not a column"},
        {"\xc5", "", "'\\xC5'"},
        {"\xe2\x80", "", "\"\\xE2\\x80\""},
        {"\xed\xa0\x80", "", "\\xED\\xA0\\x80"},  // a surrogate is no character
        {"\xc2\x85", "", "\\xC2\\x85"},             // nor is a control of the upper half
        {"4\\", "", "\"4\\\\\": move 2: '\\\\'"},
        {"\x1b[31m", "", "\"\\x1B[31m\""},
        {std::string(1000, '9'), "", std::string(50, '9') + "…\": more than 42 moves"},
    };
    engine::Engine engine;
    engine::Random random(1);
    for (const Case& c : cases) {
        const engine::LineResult result = engine::AnswerLine(engine, c.line, std::nullopt, random);
        EXPECT_EQ(result.output, "");
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_TRUE(ReadableLine(result.error)) << result.error;
        EXPECT_LT(result.error.size(), 120u) << result.error;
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

// A line of `length` bytes of '4' made as it is read, then "\n44\n": no
// copy of the long line exists but what the reader keeps.
class LongLine : public std::streambuf {
public:
    explicit LongLine(std::uint64_t length) : left_(length) {}

protected:
    int_type underflow() override {
        if (left_ == 0) {
            if (tailDone_) return traits_type::eof();
            tailDone_ = true;
            setg(tail_, tail_, tail_ + sizeof(tail_));
            return traits_type::to_int_type(*gptr());
        }
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(left_, sizeof(chunk_)));
        std::fill_n(chunk_, chunk, '4');
        left_ -= chunk;
        setg(chunk_, chunk_, chunk_ + chunk);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::uint64_t left_;
    bool tailDone_ = false;
    char tail_[4] = {'\n', '4', '4', '\n'};
    char chunk_[1 << 16] = {};
};

TEST(AnalyseInput, ReadsLinesAsGetlineDoes) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"", {}},
        {"\n", {""}},
        {"44\n4", {"44", "4"}},
        {"44\r\n\n7\n", {"44\r", "", "7"}},
    };
    for (const auto& [input, lines] : cases) {
        std::istringstream in(input);
        std::vector<std::string> read;
        while (const std::optional<std::string> line = engine::ReadLine(in)) read.push_back(*line);
        EXPECT_EQ(read, lines) << input;
        EXPECT_TRUE(in.eof());
    }
}

TEST(AnalyseInput, KeepsTheStartOfAnOverlongLineAndGoesOnWithTheNext) {
    LongLine bytes(std::uint64_t{1} << 28);
    std::istream in(&bytes);
    const std::optional<std::string> longLine = engine::ReadLine(in);
    ASSERT_TRUE(longLine);
    EXPECT_EQ(*longLine, std::string(engine::LineKept, '4'));
    EXPECT_EQ(engine::ReadLine(in), "44");
    EXPECT_EQ(engine::ReadLine(in), std::nullopt);
    // Refused as the whole line would be, with its start shown.
    engine::Engine engine;
    engine::Random random(1);
    const engine::LineResult refused = engine::AnswerLine(engine, *longLine, std::nullopt, random);
    EXPECT_EQ(refused.error, '"' + std::string(50, '4') + "…\": more than 42 moves");
}

}  // namespace
