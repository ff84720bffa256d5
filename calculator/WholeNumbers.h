// Cutting a real number to a whole one, as the program does for the
// fermentation temperature and the logo's size.
#ifndef TAVROLIX_CALCULATOR_WHOLENUMBERS_H
#define TAVROLIX_CALCULATOR_WHOLENUMBERS_H

#include <climits>
#include <cmath>

// A number cut toward zero into the int range; NaN gives 0.
inline int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(std::trunc(value));
}

#endif
