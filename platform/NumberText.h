// The C-way numbers of CNumbers.h as the toolkit's texts: what the windows of
// both programs print into their fields, lines and message boxes, and read back.
#ifndef TAVROLIX_PLATFORM_NUMBERTEXT_H
#define TAVROLIX_PLATFORM_NUMBERTEXT_H

#include <cstdint>

#include <wx/string.h>

#include "CNumbers.h"

// FormatC as a text. The format and every "%s" argument are UTF-8 (pass a
// wxString as text.utf8_str().data()); a format with a degree sign is a u8
// literal.
wxString FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// FixedC as a text: "%f" of the value.
wxString FixedText(double value);

// ParseNumber and ParseWholeNumber over a text; a character outside ASCII is
// never part of a number, so a text holding one is refused.
bool ParseNumberText(const wxString& text, double& value, NumberRange range = NumberRange::Double);
bool ParseWholeNumberText(const wxString& text, int32_t& value);

#endif
