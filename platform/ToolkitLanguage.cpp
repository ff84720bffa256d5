// The toolkit's own texts in Italian.
#include "ToolkitLanguage.h"

#include <clocale>
#include <cstdlib>

#include <wx/translation.h>

// Points the toolkit's message lookups at Italian catalogues, for GTK through the messages locale
// and LANGUAGE, and for wxWidgets through its global translations object.
void UseItalianToolkitTexts()
{
    // LANGUAGE is set only when the locale change succeeded, since gettext ignores LANGUAGE under
    // the plain C locale.
    if (std::setlocale(LC_MESSAGES, "C.UTF-8") != nullptr)
        setenv("LANGUAGE", "it", 1);

    wxTranslations* translations = new wxTranslations;
    translations->SetLanguage(wxLANGUAGE_ITALIAN);
    translations->AddStdCatalog();
    // wxTranslations::Set takes ownership of the object and deletes any one installed before.
    wxTranslations::Set(translations);
}
