#pragma once
// Numbers as strings of decimal digits, shared by Decimal and the number formats:
// rounding works on the digits, so it is exact and cannot overflow.

#include <string>

namespace sys {
class Decimal;
}

namespace sys::detail {

struct DigitText {
    bool negative = false;
    std::string intPart;  // no leading zeros; empty when the whole part is 0
    std::string fracPart; // digits after the decimal point
};

// A double as its text shows it: at most `significant` significant digits
// (15 by default, what a double holds reliably), so 1.005 is 1.005 and not 1.00499...
DigitText digitsOf(double v, int significant = 15);
DigitText digitsOf(const Decimal &d);

// Rounds to exactly `decimals` digits after the point, half away from zero.
// A value that rounds to zero loses its sign.
void roundDigits(DigitText &t, int decimals);

} // namespace sys::detail
