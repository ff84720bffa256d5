// The toolkit's own texts come out in Italian while numbers keep the C format.
#include <clocale>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <libintl.h>

#include <wx/init.h>
#include <wx/string.h>
#include <wx/translation.h>

#include "ToolkitLanguage.h"

TEST(ToolkitLanguage, GtkTextsInItalianNumbersWithADecimalPoint)
{
    // The catalogues are found through the application's paths: a console
    // application stands in for the program's.
    wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    UseItalianToolkitTexts();
    // GTK binds its catalogue so, in UTF-8, when it starts.
    bindtextdomain("gtk30", "/usr/share/locale");
    bind_textdomain_codeset("gtk30", "UTF-8");
    EXPECT_STREQ(dgettext("gtk30", "_Cancel"), "A_nnulla");
    EXPECT_STREQ(dgettext("gtk30", "_Yes"), "_S\xc3\xac");
    EXPECT_EQ(wxGetTranslation("Cancel"), "Annulla");

    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char number[32];
    std::snprintf(number, sizeof number, "%f", 1012.5);
    EXPECT_STREQ(number, "1012.500000");
}
