// Guards the arithmetic rules that every computed value relies on: an extended value stored as
// a double must overflow into an error, never an infinity; divisions by zero and 0/0 must be
// errors; truncations must be toward zero with the invalid-operation error at 2^63 and the range
// error outside 32 bits; 32-bit sums and products must not wrap; the error box adds its full stop.
#include "core/arithmetic.hpp"
#include "core/errors.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <new>
#include <string>

namespace distorsia {
namespace {

enum class Outcome { Value, DivisionByZero, Overflow, Invalid, IntOverflow, Range };

// Runs the action and maps the error it throws to its Outcome, or Value if it returns normally. An
// exception of any other type, such as ConversionError, is not caught here, so it leaves the test
// and fails it.
Outcome Classify(const std::function<void()>& action)
{
    try {
        action();
        return Outcome::Value;
    } catch (const FloatDivisionByZero&) {
        return Outcome::DivisionByZero;
    } catch (const FloatOverflow&) {
        return Outcome::Overflow;
    } catch (const FloatInvalidOperation&) {
        return Outcome::Invalid;
    } catch (const IntegerOverflow&) {
        return Outcome::IntOverflow;
    } catch (const RangeCheckError&) {
        return Outcome::Range;
    }
}

// Each case pairs an extended input with its expected outcome. An expected double is given only
// for Value cases.
TEST(StoreDouble, RoundsOrFails)
{
    const struct {
        long double in;
        Outcome outcome;
        double expected;
    } cases[] = {
        {1.0L / 3.0L, Outcome::Value, 1.0 / 3.0},
        {static_cast<long double>(DBL_MAX), Outcome::Value, DBL_MAX},
        {-static_cast<long double>(DBL_MAX), Outcome::Value, -DBL_MAX},
        // Just above DBL_MAX but still rounding down to it.
        {static_cast<long double>(DBL_MAX) * (1.0L + 0x1p-55L), Outcome::Value, DBL_MAX},
        {static_cast<long double>(DBL_MAX) * 2.0L, Outcome::Overflow, 0.0},
        {-1e400L, Outcome::Overflow, 0.0},
        {1e-400L, Outcome::Value, 0.0}, // underflow is silent
        {std::nanl(""), Outcome::Invalid, 0.0},
    };
    // DBL_MAX * (1 + 2^-55) lies less than half a unit in the last place above DBL_MAX, so it
    // rounds back down to DBL_MAX. Doubling DBL_MAX lies far beyond it and must throw
    // FloatOverflow, not produce an infinity.
    for (const auto& c : cases) {
        // The -1 start value matches no expected double, so a Value case that never assigns got
        // cannot pass.
        double got = -1.0;
        EXPECT_EQ(Classify([&] { got = StoreDouble(c.in); }), c.outcome) << static_cast<double>(c.in);
        // When an error is expected, got keeps its start value and is not checked.
        if (c.outcome == Outcome::Value) {
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST(Divide, ZeroDivisorIsAnError)
{
    // A nonzero numerator over a zero of either sign is a division by zero. 0/0 is the
    // invalid-operation error instead.
    EXPECT_EQ(Classify([] { Divide(1.0L, 0.0L); }), Outcome::DivisionByZero);
    EXPECT_EQ(Classify([] { Divide(-1.0L, -0.0L); }), Outcome::DivisionByZero);
    EXPECT_EQ(Classify([] { Divide(0.0L, 0.0L); }), Outcome::Invalid);
    // 1e4900 / 1e-4900 = 1e9800, which is past the long double range, so the quotient overflows
    // even though neither operand does.
    EXPECT_EQ(Classify([] { Divide(1e4900L, 1e-4900L); }), Outcome::Overflow);
    EXPECT_EQ(Divide(1.0L, 4.0L), 0.25L);
}

TEST(Truncation, TowardZeroWithLimits)
{
    // 2^63 is the first magnitude above the int64 maximum. -2^63 itself still fits, as the cases
    // below check.
    const long double two63 = 9223372036854775808.0L;
    const struct {
        long double in;
        Outcome outcome64;
        long long expected64;
        Outcome outcome32;
    } cases[] = {
        {-7.5L, Outcome::Value, -7, Outcome::Value},
        {44100.9L, Outcome::Value, 44100, Outcome::Value},
        {-0.9L, Outcome::Value, 0, Outcome::Value},
        {2147483647.9L, Outcome::Value, 2147483647, Outcome::Value},
        {2147483648.0L, Outcome::Value, 2147483648LL, Outcome::Range},
        {-2147483648.9L, Outcome::Value, -2147483648LL, Outcome::Value},
        {-2147483649.0L, Outcome::Value, -2147483649LL, Outcome::Range},
        {two63 - 1.0L, Outcome::Value, 9223372036854775807LL, Outcome::Range},
        // Beyond 64 bits the 32-bit truncation still says "out of range", not "invalid".
        {two63, Outcome::Invalid, 0, Outcome::Range},
        {-two63, Outcome::Value, -9223372036854775807LL - 1, Outcome::Range},
        {-two63 - 1.0L, Outcome::Invalid, 0, Outcome::Range},
        {1e19L, Outcome::Invalid, 0, Outcome::Range},
        {-1e300L, Outcome::Invalid, 0, Outcome::Range},
        {std::nanl(""), Outcome::Invalid, 0, Outcome::Invalid},
    };
    // Every input goes through both truncations. The 32-bit one reports Range for anything outside
    // 32 bits, even values that break the 64-bit one. Only NaN is Invalid for both.
    for (const auto& c : cases) {
        long long got = 0;
        EXPECT_EQ(Classify([&] { got = TruncToInt64(c.in); }), c.outcome64) << static_cast<double>(c.in);
        if (c.outcome64 == Outcome::Value) {
            EXPECT_EQ(got, c.expected64);
        }
        EXPECT_EQ(Classify([&] { TruncToInt32(c.in); }), c.outcome32) << static_cast<double>(c.in);
    }
}

TEST(Int32Arithmetic, OverflowIsAnError)
{
    EXPECT_EQ(AddInt32(2147483646, 1), 2147483647);
    EXPECT_EQ(Classify([] { AddInt32(2147483647, 1); }), Outcome::IntOverflow);
    EXPECT_EQ(Classify([] { AddInt32(-2147483647 - 1, -1); }), Outcome::IntOverflow);
    // 2 * 1073741823 = 2147483646 fits. 2 * 1073741824 = 2^31 is one past INT32_MAX. On the
    // negative side, 2 * -1073741824 = -2^31 fits exactly, but 2 * -1073741825 = -2147483650 does
    // not.
    EXPECT_EQ(MulInt32(2, 1073741823), 2147483646);
    EXPECT_EQ(Classify([] { MulInt32(2, 1073741824); }), Outcome::IntOverflow);
    EXPECT_EQ(MulInt32(2, -1073741824), -2147483647 - 1);
    EXPECT_EQ(Classify([] { MulInt32(2, -1073741825); }), Outcome::IntOverflow);
}

// ErrorBoxText adds one full stop to each message. FileWriteError's text "Déjà fini." already ends
// in one and must not get a second. ListIndexError shows its index in parentheses.
TEST(ErrorBoxText, EndsWithOneFullStop)
{
    EXPECT_EQ(ErrorBoxText(FloatDivisionByZero()), "Division par zéro en virgule flottante.");
    EXPECT_EQ(ErrorBoxText(FloatOverflow()), "Débordement en virgule flottante.");
    EXPECT_EQ(ErrorBoxText(FloatInvalidOperation()), "Opération en virgule flottante incorrecte.");
    EXPECT_EQ(ErrorBoxText(IntegerOverflow()), "Débordement d'entier.");
    EXPECT_EQ(ErrorBoxText(RangeCheckError()), "Erreur de vérification d'étendue.");
    EXPECT_EQ(ErrorBoxText(ListIndexError(65535)), "Indice de liste hors limites (65535).");
    EXPECT_EQ(ErrorBoxText(ConversionError("abc")), "'abc' n'est pas une valeur en virgule flottante correcte.");
    EXPECT_EQ(ErrorBoxText(FileOpenError("aideR.rtf")), "Impossible d'ouvrir le fichier aideR.rtf.");
    EXPECT_EQ(ErrorBoxText(FileWriteError("Déjà fini.")), "Déjà fini.");
    EXPECT_EQ(ErrorBoxText(std::bad_alloc()), "Mémoire insuffisante.");
}

} // namespace
} // namespace distorsia
