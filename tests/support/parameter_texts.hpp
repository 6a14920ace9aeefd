#pragma once
// The 19 parameter rows as a user reads them at start-up, written out here rather than taken
// from the program's own tables, so that a wrong caption or default in those tables fails the
// tests: each row's caption (also its accessible name and the name its messages use) and the
// text its field starts with.
#include <array>
#include <string_view>

namespace distorsia::testing {

struct StartUpRow {
    std::string_view caption;
    std::string_view text; // the field's text at start-up and after "Défaut"
};

// Index k is row k; index 0 is unused, as in the program.
inline constexpr std::array<StartUpRow, 20> StartUpRows = {{
    {"", ""},
    {"a0", "-0,0258938"},
    {"a1", "0,782425"},
    {"a2", "-0,232071"},
    {"a3", "-0,0336117"},
    {"a4", "0,0238823"},
    {"a5", "0,00208194"},
    {"a6", "-0,00124271"},
    {"fréquence 1 en Hz", "440"},
    {"fréquence 2 en Hz", "660"},
    {"amplitude 1 en V", "0,8"},
    {"amplitude 2 en V", "0,8"},
    {"phase 1 en °", "0"},
    {"phase 2 en °", "0"},
    {"fréquence 3 en Hz", "880"},
    {"fréquence 4 en Hz", "1320"},
    {"fréq échantillonnage", "44100"},
    {"fréq rééchantillonnage", "44100"},
    {"nombre de points", "65536"},
    {"x max non linéarité", "1,6"},
}};

} // namespace distorsia::testing
