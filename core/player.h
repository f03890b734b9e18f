#pragma once

#include <cstdint>
#include <string>

// A player: name, games won in the current series and gender letter
// ("M" or "K"), which chooses the verb form of the result messages.
struct TGracz {
    std::string Name;
    std::int32_t Won = 0;
    std::string Plec;

    bool operator==(const TGracz&) const = default;
};
