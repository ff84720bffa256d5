// The toolkit's own texts in Italian, in both programs: GTK's (the buttons of
// its message boxes and stock buttons, its file dialogs) and wxWidgets' (stock
// labels, the print preview, standard dialogs), while numbers keep the C
// format.
#ifndef TAVROLIX_PLATFORM_TOOLKITLANGUAGE_H
#define TAVROLIX_PLATFORM_TOOLKITLANGUAGE_H

// GTK takes its texts from its message catalogues through the messages
// category of the locale, which is "C" in these programs, and "C" shows no
// translation: only that category changes, to C.UTF-8 (present on every
// system), with Italian asked for first. wxWidgets gets its Italian catalogue
// without a locale being set, which on systems without an Italian locale would
// fail with a box of its own. Call it from the application object's
// constructor, before the toolkit starts.
void UseItalianToolkitTexts();

#endif
