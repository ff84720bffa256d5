// Numbers read and written the C way (a decimal point whatever the user's
// locale), and the token reader of the calculator's text files.
#ifndef TAVROLIX_CALCULATOR_CNUMBERS_H
#define TAVROLIX_CALCULATOR_CNUMBERS_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <locale.h>
#include <string>

// The C locale, created on first use and kept for the life of the program;
// (locale_t)0 if it could not be created.
locale_t CLocale();

// The longest leading decimal integer of token, as strtol reads it in the C
// locale, held to the int32 range; 0 for a token that does not begin with a
// number.
int32_t ToInt32(const std::string& token);

// Reads the next token separated by C white space (space, tab, line feed,
// vertical tab, form feed, carriage return) from the characters that get()
// returns, an int each, EOF at the end. At most maxChars characters are kept in
// token; the rest of a longer token is read and dropped, so the next call
// starts after it. Returns false, with token empty, when only white space or
// nothing was left.
template <class GetChar>
bool NextToken(GetChar get, std::string& token, size_t maxChars)
{
    const auto isSpace = [](int c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    token.clear();
    int c;
    do
        c = get();
    while (c != EOF && isSpace(c));
    if (c == EOF)
        return false;
    do {
        if (token.size() < maxChars)
            token += static_cast<char>(c);
        c = get();
    } while (c != EOF && !isSpace(c));
    return true;
}

#endif
