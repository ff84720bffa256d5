// How the program prints a quantity that it computed.
#include "QuantityText.h"

#include <cmath>

#include "CNumbers.h"

const char kNotComputable[] = "non calcolabile";

bool Computable(std::initializer_list<double> numbers)
{
    for (const double number : numbers)
        if (!std::isfinite(number))
            return false;
    return true;
}

std::string QuantityC(double value)
{
    return std::isfinite(value) ? FixedC(value) : std::string(kNotComputable);
}

std::string QuantitiesC(const char* format, std::initializer_list<double> numbers)
{
    // A single non-finite number replaces the whole text before the format is even read.
    if (!Computable(numbers))
        return kNotComputable;
    std::string text;
    const double* number = numbers.begin();
    for (const char* at = format; *at != '\0'; ++at) {
        // A '%' that is followed by anything other than f or c is copied as is. For example, both
        // bytes of "%d" are kept, and a '%' at the very end is kept too, since the byte after it
        // is the NUL.
        if (*at != '%' || (at[1] != 'f' && at[1] != 'c')) {
            text += *at;
            continue;
        }
        if (*++at == 'c')
            text += '%';
        else if (number != numbers.end())
            text += FixedC(*number++);
    }
    return text;
}
