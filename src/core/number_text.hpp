#pragma once
// Text to number and number to text under the process-wide decimal separator, with exactly
// the grammar and the general format that the fields of the program use. Independent of the
// C and system locales: only the separator set here counts.
#include "core/message_sink.hpp"

#include <string>
#include <string_view>

namespace distorsia {

// The separator in force for both conversions. It starts as the comma of the program's
// French interface, whatever the system locale.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Restores the separator that was in force when it was created, also on an exception.
class DecimalSeparatorGuard {
public:
    DecimalSeparatorGuard();
    ~DecimalSeparatorGuard();
    DecimalSeparatorGuard(const DecimalSeparatorGuard&) = delete;
    DecimalSeparatorGuard& operator=(const DecimalSeparatorGuard&) = delete;
    char Saved() const { return saved_; }

private:
    char saved_;
};

// Grammar: optional leading blanks, an optional sign, decimal digits with at most one
// separator (at least one digit), an optional exponent "E" or "e" with an optional sign and
// at least one digit, optional trailing blanks. The value is correctly rounded.
// TryTextToFloat fails on any other text and on a value beyond the extended range;
// TryTextToDouble also fails on a value beyond the double range. Underflow is silent.
bool TryTextToFloat(std::string_view text, long double& value);
bool TryTextToDouble(std::string_view text, double& value);

// The rule by which every numeric field the user types into is read: the separator set to
// localeSeparator first, "." second. On success value takes the number; otherwise it keeps what
// it held and the message "erreur de frappe dans " followed by the field's name is shown. The
// separator of the last attempt stays in force: a reading that needed the point makes the
// writing that follows it use the point too, until the caller restores it. `advice`, when
// given, is the message's second line: what the field accepts.
void ReadTypedField(std::string_view text, char localeSeparator, double& value, std::string_view name,
                    MessageSink& messages, std::string_view advice = {});

// Whether ReadTypedField would read `text` without a message. The separator in force is left
// as it was.
bool ReadsAsTypedNumber(std::string_view text, char localeSeparator);

// Whether `text` is a number still being typed: empty or blank, a lone sign, or ending with a
// decimal separator (either one), an exponent mark or an exponent's sign ("", "-", "0,", "440.",
// "1E", "1E-"). Such a text is neither read nor judged while the user types: "0," would read as 0.
bool IsUnfinishedNumber(std::string_view text);

// As TryTextToFloat, but a failure is the conversion error naming the text.
long double TextToFloat(std::string_view text);

// General format with 15 significant digits: fixed notation for 0.0001 <= |v| < 10^15
// (no trailing zeros, no separator when whole), otherwise one digit, the separator and the
// further digits, "E", a minus sign for a negative exponent and the exponent without
// leading zeros (1E-5, 2,5E20). Correctly rounded; zero of either sign is "0".
std::string FloatToText(double value);

} // namespace distorsia
