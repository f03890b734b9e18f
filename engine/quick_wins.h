#pragma once

#include "engine/position.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine {

// Whether a player wins within its next two to four discs, whatever the
// opponent does: a short search without the table, for the windows that
// ask no more. The answers are kept, as a search asks for nearly half of
// them again.
class QuickWins {
public:
    // The soonest of the mover's next `discs` discs (2 to 4) that wins,
    // counted from 2, or `discs` + 1 when none does. The mover cannot win
    // with its next disc.
    int Soonest(const Position& position, int discs);
    // Whether one of the mover's next `discs` discs (2 to 4) wins. The
    // mover cannot win with its next disc.
    bool Within(const Position& position, int discs);
    // Makes the store of answers now, unless made already.
    void Prepare() {
        if (!answers_) answers_ = std::make_unique<Answers>();
    }

private:
    bool Search(const Position& position, int discs);

    // Four slots a position, one for each depth by its last two bits (one
    // slot stays free): its key << 2, 2 once filled, 1 when the mover wins.
    static constexpr int Log2Size = 14;
    using Answers = std::array<std::uint64_t, std::size_t{1} << Log2Size>;
    std::unique_ptr<Answers> answers_;  // made when first needed
};

}  // namespace engine
