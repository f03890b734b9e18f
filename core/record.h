#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A game's record: the columns played from the empty board, one digit 1-7
// a disc, the first digit being the beginner's.
std::string RecordText(const std::vector<int>& moves);

// Why a record cannot be played on.
enum class TRecordRefusal { Empty, NotADigit, TooLong, FullColumn, Finished, Tournament };

// The moves of an unfinished legal game, or why the text is none. Spaces
// and line ends around the digits are allowed.
std::variant<std::vector<int>, TRecordRefusal> ReadRecord(std::string_view text);

// The message that tells the player why a record was refused.
std::string RefusalText(TRecordRefusal refusal);
