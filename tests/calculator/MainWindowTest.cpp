// The main window: its menus, status bar, logo placement, closing, and the
// reset of the recipe.
#include <gtest/gtest.h>

#include "CaseNames.h"

#include <cstring>
#include <string>

#include <wx/menu.h>
#include <wx/statusbr.h>

#include "CalculatorFixture.h"
#include "FixtureData.h"
#include "TempFolder.h"

namespace
{
// Same title, position and size as the start-up window; the frame comes back unshown.
AppFrame* NewMainWindow()
{
    return new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340));
}

// The tests never destroy their frames themselves; TearDown hands that to calc::DestroyWindows
// after each one.
class MainWindowTest : public testing::Test
{
protected:
    void TearDown() override { calc::DestroyWindows(); }
};

// One menu entry: identifier 0 is a separator.
struct Entry
{
    // The identifier the item sends. 0 marks a separator, whose label and help are null and never
    // read.
    int id;
    const wchar_t* label;
    const wchar_t* help;
};

struct MenuCase
{
    const wchar_t* title;
    std::vector<Entry> entries;
};

// Menus and items are in on-screen order. Identifiers do not follow that order (26 before 25, 34
// before 33), so ExpectEntries checks the identifier at each position. Item 17 in Calcola carries
// the IBU submenu, whose items are listed separately in kIbuMenu because a menu's item list holds
// only the submenu entry.
const std::vector<MenuCase> kMenus = {
    {L"&File",
     {{1, L"&Nuova Ricetta\tCtrl-N", L"Crea una nuova ricetta"},
      {0, nullptr, nullptr},
      {2, L"&Apri...\tCtrl-O", L"Apri una ricetta salvata"},
      {3, L"&Visualizza ricetta in formato HTML...", L"Visualizza una ricetta salvata come pagina HTML"},
      {4, L"&Salva...\tCtrl-S", L"Salva una ricetta"},
      {5, L"Salva come pagina &Web...\tCtrl-W", L"Salva una ricetta come pagina Web"},
      {0, nullptr, nullptr},
      {6, L"I&mposta Pagina...", L"Imposta la pagina su cui stampare"},
      {7, L"Anteprima &di Stampa...", L"Anteprima di stampa della ricetta"},
      {8, L"S&tampa\tCtrl-P", L"Stampa una ricetta"},
      {0, nullptr, nullptr},
      {9, L"E&xit\tCtrl-Q", L"Chiudi questo programma"}}},
    {L"&Parametri Aggiuntivi",
     {{23, L"Modifica Stil&e", L"Modifica lo stile della ricetta"},
      {24, L"Modifica &Nome e Litri", L"Modifica la quantit\u00e0 di mosto ed il nome della ricetta"},
      {0, nullptr, nullptr},
      {26, L"&Malto\tCtrl-M", L"Aggiungi malti alla ricetta"},
      {25, L"&Gestore Malto", L"Visualizza malti aggiunti per modificarli"},
      {0, nullptr, nullptr},
      {28, L"&Zuccheri ed Aggiunte\tCtrl-Z", L"Aggiungi zuccheri ed altro alla ricetta"},
      {27, L"Gestore Zuccheri ed Aggiunte", L"Visualizza zuccheri aggiunti per modificarli"},
      {0, nullptr, nullptr},
      {30, L"&Luppolo\tCtrl-L", L"Aggiungi luppolo alla ricetta"},
      {29, L"Ges&tore Luppolo", L"Visualizza luppolo aggiunto per modificarlo"},
      {0, nullptr, nullptr},
      {31, L"Lievito\tCtrl-B", L"Imposta il lievito da usare"},
      {0, nullptr, nullptr},
      {32, L"&Carbonazione\tCtrl-F", L"Imposta i parametri per la carbonazione"},
      {0, nullptr, nullptr},
      {34, L"&OG Misurata", L"Inserisci o modifica la OG misurata"},
      {33, L"&Final Gravity FG", L"Inserisci la densit\u00e0 finale"},
      {0, nullptr, nullptr},
      {35, L"&Temperatura di fermentazione", L"Inserisci la temperatura di fermentazione"}}},
    {L"&Calcola",
     {{12, L"&Calcola Tutto\tCtrl-C", L"Calcola tutto"},
      {18, L"Confronta\tCtrl-V", L"Confronta i dati dello stile con quelli elaborati"},
      {0, nullptr, nullptr},
      {13, L"Calcola &OG", L"Calcola L'OG"},
      {0, nullptr, nullptr},
      {17, L"Impostazioni IBU", L"Modifica le impostazioni del calcolo dell' IBU"},
      {14, L"Calcola &IBU", L"Calcola L'IBU"},
      {0, nullptr, nullptr},
      {15, L"Calcola &Alcool", L"Calcola L'Alcool, le calorie..."},
      {0, nullptr, nullptr},
      {16, L"Calcola Carbona&zione", L"Calcola la quantit\u00e0 di zuccheri necessari per la carbonazione"}}},
    {L"&Utilit\u00e0",
     {{36, L"&Correggi Misura Densimetro\tCtrl-D", L"Correggi una misura del densimetro"},
      {37, L"&Utilit\u00e0 di Carbonazione\tCtrl-U", L"Calcola la carbonazione alla T voluta"},
      {39, L"&Editor database stili\tCtrl-F2", L"Modifica il database degli stili"}}},
    {L"&Help",
     {{11, L"&Aiuto...\tCtrl-F1", L"Visualizza help"},
      {40, L"&Tutorial...", L"Visualizza tutorial"},
      {10, L"A&bout...", L"Visualizza il dialogo di info"}}},
};

// The four checkable IBU formula items; the window starts with only 19 checked.
const std::vector<Entry> kIbuMenu = {
    {19, L"Formula di Rager", L"Usa la formula di Rager"},
    {20, L"Formula di Garetz", L"Usa la formula di Garetz"},
    {21, L"Formula di Tinseth", L"Usa la formula di Tinseth"},
    {22, L"Media dei valori", L"Usa il metodo della media"},
};

// The accelerator as the toolkit writes it back ("Ctrl+N" for "Ctrl-N").
wxString Normalised(const wxString& label)
{
    // Applied to both sides of the comparison, so either spelling matches: "&Nuova
    // Ricetta\tCtrl-N" and "&Nuova Ricetta\tCtrl+N" become equal.
    wxString text = label;
    text.Replace("Ctrl-", "Ctrl+");
    return text;
}

void ExpectEntries(const wxMenu& menu, const std::vector<Entry>& entries, const wxString& where)
{
    const wxMenuItemList& items = menu.GetMenuItems();
    // On a count mismatch the helper returns here, so entries[i++] never reads past the vector.
    ASSERT_EQ(items.size(), entries.size()) << where;
    size_t i = 0;
    for (const wxMenuItem* item : items) {
        // i is already advanced, so the messages give a 1-based position.
        const Entry& entry = entries[i++];
        if (entry.id == 0) {
            EXPECT_TRUE(item->IsSeparator()) << where << " entry " << i;
            continue;
        }
        EXPECT_EQ(item->GetId(), entry.id) << where;
        EXPECT_EQ(Normalised(item->GetItemLabel()), Normalised(entry.label)) << where << " id " << entry.id;
        EXPECT_EQ(item->GetHelp(), wxString(entry.help)) << where << " id " << entry.id;
    }
}

TEST_F(MainWindowTest, MenusHoldEveryItemInOrder)
{
    calc::ProgramFolder folder;
    AppFrame* frame = NewMainWindow();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), kMenus.size());
    for (size_t m = 0; m < kMenus.size(); ++m) {
        EXPECT_EQ(bar->GetMenuLabel(m), wxString(kMenus[m].title));
        ExpectEntries(*bar->GetMenu(m), kMenus[m].entries, wxString(kMenus[m].title));
    }
    // menu_calcola is the third menu, at index 2.
    EXPECT_EQ(bar->GetMenu(2), frame->menu_calcola);
    ASSERT_NE(frame->menu_ibu, nullptr);
    EXPECT_EQ(frame->menu_calcola->FindItem(17)->GetSubMenu(), frame->menu_ibu);
    ExpectEntries(*frame->menu_ibu, kIbuMenu, "Impostazioni IBU");
}

TEST_F(MainWindowTest, OnlyItem18IsDisabledAndOnlyItem19Checked)
{
    calc::ProgramFolder folder;
    AppFrame* frame = NewMainWindow();
    wxMenuBar* bar = frame->GetMenuBar();
    // FindItem on the menu bar also searches submenus, so identifiers 19 to 22 in the IBU submenu
    // are found. 38 is the only identifier in 1..40 with no item, and 18 is the only disabled one.
    for (int id = 1; id <= 40; ++id) {
        wxMenuItem* item = bar->FindItem(id);
        if (id == 38) {
            EXPECT_EQ(item, nullptr) << "no item sends command 38";
            continue;
        }
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->IsEnabled(), id != 18) << id;
        EXPECT_EQ(item->IsCheckable(), id >= 19 && id <= 22) << id;
        if (item->IsCheckable()) {
            EXPECT_EQ(item->IsChecked(), id == 19) << id;
        }
    }
}

TEST_F(MainWindowTest, StatusBarLogoAndPrinting)
{
    calc::ProgramFolder folder;
    // The picture is written at the relative path img/logo.xpm, where the frame finds its logo.
    ASSERT_TRUE(wxMkdir("img"));
    // A 30 x 20 picture.
    std::string xpm = "/* XPM */\nstatic const char* logo[] = {\n\"30 20 2 1\",\n\". c #FFCC00\",\n\"x c #663300\",\n";
    for (int row = 0; row < 20; ++row)
        xpm += "\"" + std::string(15, '.') + std::string(15, 'x') + (row < 19 ? "\",\n" : "\"};\n");
    ASSERT_TRUE(testsupport::WriteFileBytes("img/logo.xpm", xpm));

    AppFrame* frame = NewMainWindow();
    EXPECT_EQ(frame->GetTitle(), "Tavrolix - Nuova Ricetta");
    EXPECT_FALSE(frame->IsShown()) << "the start-up shows it";
    EXPECT_TRUE(frame->GetIcon().IsOk());
    // The loaded logo's size is kept in logo_w0 and logo_h0, and the client area is sized to
    // match, 30 x 20.
    EXPECT_EQ(frame->logo_w0, 30);
    EXPECT_EQ(frame->logo_h0, 20);
    EXPECT_EQ(frame->GetClientSize(), wxSize(30, 20));
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 2);
    EXPECT_EQ(status->GetStatusText(0), "Pronto.");
    EXPECT_NE(frame->stampa, nullptr);
    // app_dir is the program folder made at the top of this test.
    EXPECT_EQ(frame->app_dir, folder.Path());
}

TEST_F(MainWindowTest, WithoutALogoTheSizesAreZero)
{
    calc::ProgramFolder folder;
    AppFrame* frame = NewMainWindow();
    // No img folder exists here, so both loaded sizes stay 0.
    EXPECT_EQ(frame->logo_w0, 0);
    EXPECT_EQ(frame->logo_h0, 0);
    frame->Show();
    frame->Refresh();
    frame->Update(); // paints nothing, and does not fail
    gui::Flush();
}

TEST_F(MainWindowTest, ExitAndTheCloseBoxCloseWithoutAQuestion)
{
    calc::ProgramFolder folder;
    // Records every message box shown; the empty list at the end shows neither way of closing asks
    // a question.
    gui::DialogScript boxes;
    AppFrame* byExit = NewMainWindow();
    byExit->Show();
    gui::SendCommand(*byExit, AppFrame::ID_QUIT);
    // Top-level windows are deleted later, so being scheduled for destruction is the sign the
    // frame closed.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(byExit));

    AppFrame* byCloseBox = NewMainWindow();
    byCloseBox->Show();
    // Close(false) lets the close handler veto, and a true result means it did not.
    EXPECT_TRUE(byCloseBox->Close(false));
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(byCloseBox));
    EXPECT_TRUE(boxes.Shown().empty());
}

// The logo's placement: (client w, h), current size, loaded size 400 x 200.
struct LogoCase
{
    const char* name;
    int client_w, client_h, current_w, current_h;
    AppFrame::LogoLayout expected;
};

// gtest prints a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const LogoCase& c, std::ostream* os)
{
    *os << c.name;
}

class LogoLayout : public testing::TestWithParam<LogoCase>
{
};

TEST_P(LogoLayout, FollowsTheSizeRule)
{
    const LogoCase& c = GetParam();
    // logo_layout is static, so no window is needed. Worked case NarrowerTaller, client 300 x 400:
    // w = 300, h = 300 * 200 / 400 = 150, y = (400 - 150) / 2 = 125.
    const AppFrame::LogoLayout got =
        AppFrame::logo_layout(c.client_w, c.client_h, c.current_w, c.current_h, 400, 200);
    EXPECT_EQ(got.w, c.expected.w);
    EXPECT_EQ(got.h, c.expected.h);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
}

// More traced cases. ShorterWider: h = 100, w = 100 * 400 / 200 = 200, x = (600 - 200) / 2 = 200.
// Truncated: 333 * 200 / 400 = 166.5 cut to 166, y = (500 - 166) / 2 = 167. LargerOdd: (501 - 400)
// / 2 = 50 and (303 - 200) / 2 = 51, rounded down by integer division.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogoLayout,
    testing::Values(
        // Larger in both directions: full size, centred.
        LogoCase{"Larger", 500, 300, 400, 200, {400, 200, 50, 50}},
        LogoCase{"LargerOdd", 501, 303, 400, 200, {400, 200, 50, 51}},
        // Narrower but taller: as wide as the client, height in proportion, at x 0.
        LogoCase{"NarrowerTaller", 300, 400, 400, 200, {300, 150, 0, 125}},
        // Shorter but wider: as high as the client, width in proportion, at y 0.
        LogoCase{"ShorterWider", 600, 100, 400, 200, {200, 100, 200, 0}},
        // Equal to the loaded size is not larger than it.
        LogoCase{"EqualSize", 400, 200, 400, 200, {400, 200, 0, 0}},
        LogoCase{"Truncated", 333, 500, 400, 200, {333, 166, 0, 167}},
        // From a reduced size, a client larger than the loaded size restores it.
        LogoCase{"BackToFullSize", 800, 600, 200, 100, {400, 200, 200, 200}},
        // A collapsed size takes its proportions from the loaded size again.
        LogoCase{"FromNothing", 200, 300, 0, 0, {200, 100, 0, 100}},
        LogoCase{"ZeroClient", 0, 0, 400, 200, {0, 0, 0, 0}}),
    testsupport::CaseName());

TEST(LogoLayoutSequence, SmallThenLargeReturnsToTheLoadedSize)
{
    // Starts at the loaded 400 x 200 and feeds each result back as the current size, like a window
    // resized again and again.
    int w = 400, h = 200;
    const struct
    {
        int client_w, client_h, w, h;
    } steps[] = {{300, 400, 300, 150}, {250, 100, 200, 100}, {350, 120, 240, 120}, {401, 201, 400, 200}};
    // In the third step the client grows but stays under 200 high, so the height 120 rules and the
    // width is 2 * 120 = 240. Only 401 x 201, larger than the loaded size both ways, restores 400
    // x 200.
    for (const auto& step : steps) {
        const AppFrame::LogoLayout got = AppFrame::logo_layout(step.client_w, step.client_h, w, h, 400, 200);
        EXPECT_EQ(got.w, step.w) << step.client_w << "x" << step.client_h;
        EXPECT_EQ(got.h, step.h) << step.client_w << "x" << step.client_h;
        w = got.w;
        h = got.h;
    }
}

TEST(LogoLayoutNoLogo, DrawsNothing)
{
    // A loaded size of 0 x 0 gives nothing to draw, whatever the client size.
    const AppFrame::LogoLayout got = AppFrame::logo_layout(500, 300, 0, 0, 0, 0);
    EXPECT_EQ(got.w, 0);
    EXPECT_EQ(got.h, 0);
}

TEST_F(MainWindowTest, ResetGivesANewRecipeAndLeavesTheRestAlone)
{
    calc::ProgramFolder folder;
    AppFrame* frame = NewMainWindow();

    // Everything the reset leaves alone.
    frame->db_luppoli = 7;
    frame->db_usdefsti = 8;
    frame->n_stili_carbonazione = 2;
    frame->tab_ita[511] = 3.5f;
    frame->co2_stili[99].max = 2.5f;
    std::strcpy(frame->nomi_vecchi_malti[99], "Pils");
    const wxString dir = frame->app_dir;

    // A recipe in use, with rows also past its counts.
    std::strcpy(frame->nome, "Una Ricetta Lunga");
    frame->litri = 40;
    frame->n_luppoli = 3;
    frame->n_malti = 2;
    frame->n_zuccheri = 1;
    // Rows are filled up to kMaxRows, beyond the counts, so the checks below show whether init
    // clears whole arrays or only the counted rows.
    for (int i = 0; i < AppFrame::kMaxRows; ++i) {
        frame->luppolo_id[i] = frame->malto_id[i] = frame->zucchero_id[i] = i + 1;
        frame->luppolo_minuti[i] = 60;
        frame->luppolo_alfa[i] = frame->luppolo_grammi[i] = 1.5;
        frame->malto_kg[i] = frame->malto_efficienza[i] = frame->zucchero_kg[i] = 2.5;
    }
    frame->stile_carbonazione = 3;
    frame->tipo_carbonazione = 1;
    frame->lievito_id = frame->lievito_unita = 1;
    frame->stile_categoria = 2;
    frame->stile_id = 9;
    for (float* value : {&frame->lievito_quantita, &frame->ibu, &frame->og, &frame->colore, &frame->fg,
                         &frame->temp_fermentazione, &frame->abv, &frame->og_misurata,
                         &frame->fg_corretta, &frame->fg_stima_a, &frame->fg_stima_b,
                         &frame->co2_volumi, &frame->zucchero_fermentabile, &frame->og_krausen})
        *value = 12.5f;

    // The values set on handles, tables, names and app_dir before this call must all survive it.
    frame->init();

    EXPECT_STREQ(frame->nome, "Nuova Ricetta");
    EXPECT_EQ(frame->litri, 23);
    EXPECT_EQ(frame->n_luppoli, 0);
    EXPECT_EQ(frame->n_malti, 0);
    EXPECT_EQ(frame->n_zuccheri, 0);
    EXPECT_EQ(frame->stile_carbonazione, -1);
    EXPECT_EQ(frame->tipo_carbonazione, 0);
    EXPECT_EQ(frame->lievito_id, 0);
    EXPECT_EQ(frame->lievito_unita, 0);
    EXPECT_EQ(frame->stile_categoria, 0);
    EXPECT_EQ(frame->stile_id, 0);
    EXPECT_FLOAT_EQ(frame->temp_fermentazione, 20.0f);
    for (float value : {frame->lievito_quantita, frame->ibu, frame->og, frame->colore, frame->fg,
                        frame->abv, frame->og_misurata, frame->fg_corretta, frame->fg_stima_a,
                        frame->fg_stima_b, frame->co2_volumi, frame->zucchero_fermentabile,
                        frame->og_krausen})
        EXPECT_EQ(value, 0.0f);
    for (int i = 0; i < AppFrame::kMaxRows; ++i) {
        // The OR of the four integers is 0 only when each of them is 0.
        ASSERT_EQ(frame->luppolo_id[i] | frame->malto_id[i] | frame->zucchero_id[i] |
                      frame->luppolo_minuti[i],
                  0)
            << i;
        ASSERT_EQ(frame->luppolo_alfa[i] + frame->luppolo_grammi[i] + frame->malto_kg[i] +
                      frame->malto_efficienza[i] + frame->zucchero_kg[i],
                  0.0)
            << i;
    }

    EXPECT_EQ(frame->db_luppoli, 7);
    EXPECT_EQ(frame->db_usdefsti, 8);
    EXPECT_EQ(frame->n_stili_carbonazione, 2);
    EXPECT_FLOAT_EQ(frame->tab_ita[511], 3.5f);
    EXPECT_FLOAT_EQ(frame->co2_stili[99].max, 2.5f);
    EXPECT_STREQ(frame->nomi_vecchi_malti[99], "Pils");
    EXPECT_EQ(frame->app_dir, dir);
    // init leaves the window title unchanged as well.
    EXPECT_EQ(frame->GetTitle(), "Tavrolix - Nuova Ricetta");
}

// The recipe's members keep the widths that recipe files and dialogs rely on.
static_assert(sizeof(AppFrame::nome) == 512, "name");
static_assert(sizeof(AppFrame::litri) == 4 && sizeof(AppFrame::lievito_quantita) == 4, "32-bit");
static_assert(sizeof(AppFrame::luppolo_alfa) == 512 * 8, "hop alpha acids are doubles");
static_assert(sizeof(AppFrame::nomi_stili_carbonazione) == 100 * 512, "name table");
static_assert(sizeof(AppFrame::co2_stili) == 100 * 8, "range table");
static_assert(sizeof(AppFrame::vecchi_malti_id) == 512 * 4, "malt index table");

} // namespace
