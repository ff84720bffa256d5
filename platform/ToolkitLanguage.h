// The toolkit's own texts (the buttons of GTK's message boxes and stock
// buttons, its file dialogs) in Italian.
#ifndef TAVROLIX_PLATFORM_TOOLKITLANGUAGE_H
#define TAVROLIX_PLATFORM_TOOLKITLANGUAGE_H

#include <clocale>
#include <cstdlib>

// GTK takes its texts from its message catalogues through the messages
// category of the locale, which is "C" in these programs, and "C" shows no
// translation. Only that category changes, to C.UTF-8 (present on every
// system), with Italian asked for first: numbers keep the C format. Call it
// before the toolkit starts.
inline void UseItalianToolkitTexts()
{
    if (std::setlocale(LC_MESSAGES, "C.UTF-8") != nullptr)
        setenv("LANGUAGE", "it", 1);
}

#endif
