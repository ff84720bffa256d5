// How the program prints a quantity that it computed, in the calculation
// listings, the carbonation calculators, the recipe reports and the comparison
// sheet: "%f" the C way, and, for a quantity that is an infinity or NaN (which
// the formulas give for finite inputs far outside any brew: a grain bill whose
// gravity overflows single precision, a gravity of 1e-40), the text that it
// cannot be computed. Every number that those texts print comes through here.
// Nothing here uses the toolkit.
#ifndef TAVROLIX_CALCULATOR_QUANTITYTEXT_H
#define TAVROLIX_CALCULATOR_QUANTITYTEXT_H

#include <initializer_list>
#include <string>

// The text that stands for a quantity that cannot be computed (it reads the
// same for a masculine and a feminine quantity).
extern const char kNotComputable[];

// True when every number is finite.
bool Computable(std::initializer_list<double> numbers);

// FixedC(value) when value is finite; kNotComputable otherwise.
std::string QuantityC(double value);

// The numbers printed into format, one for each "%f" in their order, "%c" a
// percent sign; every other byte as it stands. When one of the numbers is not
// finite the whole text is kNotComputable, since a value with one number that
// cannot be computed says nothing true. Numbers missing for a "%f" print as
// nothing, numbers left over are ignored.
std::string QuantitiesC(const char* format, std::initializer_list<double> numbers);

#endif
