// The main window: construction, menus, logo painting, closing, and the reset
// of the recipe.
#include "AppFrame.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>

#include <wx/dcclient.h>
#include <wx/filefn.h>
#include <wx/html/htmprint.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/menu.h>

#include "A.xpm"
#include "CNumbers.h"
#include "HelpBooks.h"
#include "ReportPrinting.h"

namespace
{
// One row of a menu table: identifier 0 is a separator.
struct MenuRow
{
    // A menu command ID, or 0 to make the row a separator.
    int id;
    // The menu text. A tab separates the shortcut from the label; a label may end in a tab with no
    // shortcut.
    const wchar_t* label;
    // The help text passed to Append with the label.
    const wchar_t* help;
};

// Rows appear in the menu in table order; the rows with ID 0 become separators.
const MenuRow kFileMenu[] = {
    {AppFrame::ID_NUOVA, L"&Nuova Ricetta\tCtrl-N", L"Crea una nuova ricetta"},
    {0, nullptr, nullptr},
    {AppFrame::ID_APRI, L"&Apri...\tCtrl-O", L"Apri una ricetta salvata"},
    {AppFrame::ID_APRI_HTML, L"&Visualizza ricetta in formato HTML...\t",
     L"Visualizza una ricetta salvata come pagina HTML"},
    {AppFrame::ID_SALVA, L"&Salva...\tCtrl-S", L"Salva una ricetta"},
    {AppFrame::ID_SALVA_HTML, L"Salva come pagina &Web...\tCtrl-W",
     L"Salva una ricetta come pagina Web"},
    {0, nullptr, nullptr},
    {AppFrame::ID_IMPOSTA_PAGINA, L"I&mposta Pagina...\t", L"Imposta la pagina su cui stampare"},
    {AppFrame::ID_ANTEPRIMA_STAMPA, L"Anteprima &di Stampa...\t",
     L"Anteprima di stampa della ricetta"},
    {AppFrame::ID_STAMPA, L"S&tampa\tCtrl-P", L"Stampa una ricetta"},
    {0, nullptr, nullptr},
    {AppFrame::ID_QUIT, L"E&xit\tCtrl-Q", L"Chiudi questo programma"},
};

const MenuRow kHelpMenu[] = {
    {AppFrame::ID_HELP, L"&Aiuto...\tCtrl-F1", L"Visualizza help"},
    {AppFrame::ID_TUTORIAL, L"&Tutorial...\t", L"Visualizza tutorial"},
    {AppFrame::ID_ABOUT, L"A&bout...\t", L"Visualizza il dialogo di info"},
};

// build_menus appends these rows as check items and does not use AppendRows, so a row with ID 0
// here would not become a separator. Only Rager starts checked.
const MenuRow kIbuMenu[] = {
    {AppFrame::ID_IBU_RAGER, L"Formula di Rager", L"Usa la formula di Rager"},
    {AppFrame::ID_IBU_GARETZ, L"Formula di Garetz", L"Usa la formula di Garetz"},
    {AppFrame::ID_IBU_TINSETH, L"Formula di Tinseth", L"Usa la formula di Tinseth"},
    {AppFrame::ID_IBU_MEDIA, L"Media dei valori", L"Usa il metodo della media"},
};

const MenuRow kParametriMenu[] = {
    {AppFrame::ID_MODIFICA_STILI, L"Modifica Stil&e", L"Modifica lo stile della ricetta"},
    {AppFrame::ID_MODIFICA_NOME_LITRI, L"Modifica &Nome e Litri\t",
     L"Modifica la quantit\u00e0 di mosto ed il nome della ricetta"},
    {0, nullptr, nullptr},
    {AppFrame::ID_MALTO, L"&Malto\tCtrl-M", L"Aggiungi malti alla ricetta"},
    {AppFrame::ID_GEST_MALTO, L"&Gestore Malto\t", L"Visualizza malti aggiunti per modificarli"},
    {0, nullptr, nullptr},
    {AppFrame::ID_ZUC, L"&Zuccheri ed Aggiunte\tCtrl-Z", L"Aggiungi zuccheri ed altro alla ricetta"},
    {AppFrame::ID_GEST_ZUC, L"Gestore Zuccheri ed Aggiunte",
     L"Visualizza zuccheri aggiunti per modificarli"},
    {0, nullptr, nullptr},
    {AppFrame::ID_LUPPOLO, L"&Luppolo\tCtrl-L", L"Aggiungi luppolo alla ricetta"},
    {AppFrame::ID_GEST_LUPPOLO, L"Ges&tore Luppolo\t", L"Visualizza luppolo aggiunto per modificarlo"},
    {0, nullptr, nullptr},
    {AppFrame::ID_LIEVITO, L"Lievito\tCtrl-B", L"Imposta il lievito da usare"},
    {0, nullptr, nullptr},
    {AppFrame::ID_CARBONAZIONE, L"&Carbonazione\tCtrl-F", L"Imposta i parametri per la carbonazione"},
    {0, nullptr, nullptr},
    {AppFrame::ID_OG, L"&OG Misurata\t", L"Inserisci o modifica la OG misurata"},
    {AppFrame::ID_FG, L"&Final Gravity FG\t", L"Inserisci la densit\u00e0 finale"},
    {0, nullptr, nullptr},
    {AppFrame::ID_TEMP_FERM, L"&Temperatura di fermentazione\t",
     L"Inserisci la temperatura di fermentazione"},
};

const MenuRow kUtilitaMenu[] = {
    {AppFrame::ID_CORR, L"&Correggi Misura Densimetro\tCtrl-D", L"Correggi una misura del densimetro"},
    {AppFrame::ID_UTIL_CARB, L"&Utilit\u00e0 di Carbonazione\tCtrl-U",
     L"Calcola la carbonazione alla T voluta"},
    {AppFrame::ID_UTIL_DB, L"&Editor database stili\tCtrl-F2", L"Modifica il database degli stili"},
};

// The array size is a template argument, so every row of the table is appended in order without a
// separate count.
template <size_t N>
void AppendRows(wxMenu* menu, const MenuRow (&rows)[N])
{
    for (const MenuRow& row : rows) {
        if (row.id == 0)
            menu->AppendSeparator();
        else
            menu->Append(row.id, row.label, row.help);
    }
}

} // namespace

// EVT_PAINT routes to OnPaint; each EVT_MENU row sends a command ID to its handler, whether the
// command comes from a menu item or is sent as an event.
wxBEGIN_EVENT_TABLE(AppFrame, wxFrame)
    EVT_PAINT(AppFrame::OnPaint)
    EVT_MENU(AppFrame::ID_NUOVA, AppFrame::OnNuova)
    EVT_MENU(AppFrame::ID_APRI, AppFrame::OnApri)
    EVT_MENU(AppFrame::ID_APRI_HTML, AppFrame::OnApriHTML)
    EVT_MENU(AppFrame::ID_SALVA, AppFrame::OnSalva)
    EVT_MENU(AppFrame::ID_SALVA_HTML, AppFrame::OnSalvaHTML)
    EVT_MENU(AppFrame::ID_IMPOSTA_PAGINA, AppFrame::OnImpostaPagina)
    EVT_MENU(AppFrame::ID_ANTEPRIMA_STAMPA, AppFrame::OnAnteprimaStampa)
    EVT_MENU(AppFrame::ID_STAMPA, AppFrame::OnStampa)
    EVT_MENU(AppFrame::ID_QUIT, AppFrame::OnQuit)
    EVT_MENU(AppFrame::ID_ABOUT, AppFrame::OnAbout)
    EVT_MENU(AppFrame::ID_HELP, AppFrame::OnHelp)
    EVT_MENU(AppFrame::ID_TUTORIAL, AppFrame::OnTutorial)
    EVT_MENU(AppFrame::ID_CALCOLA, AppFrame::OnCalcola)
    EVT_MENU(AppFrame::ID_CALCOLA_OG, AppFrame::OnCalcolaOG)
    EVT_MENU(AppFrame::ID_CALCOLA_IBU, AppFrame::OnCalcolaIBU)
    EVT_MENU(AppFrame::ID_CALCOLA_ALC, AppFrame::OnCalcolaALC)
    EVT_MENU(AppFrame::ID_CALCOLA_CAR, AppFrame::OnCalcolaCAR)
    EVT_MENU(AppFrame::ID_CONFRONTA, AppFrame::OnConfronta)
    EVT_MENU(AppFrame::ID_IBU_RAGER, AppFrame::OnImpoIbura)
    EVT_MENU(AppFrame::ID_IBU_GARETZ, AppFrame::OnImpoIbuga)
    EVT_MENU(AppFrame::ID_IBU_TINSETH, AppFrame::OnImpoIbuti)
    EVT_MENU(AppFrame::ID_IBU_MEDIA, AppFrame::OnImpoIbumed)
    EVT_MENU(AppFrame::ID_MODIFICA_NOME_LITRI, AppFrame::OnModificaNomeLitri)
    EVT_MENU(AppFrame::ID_MODIFICA_STILI, AppFrame::OnModificaStili)
    EVT_MENU(AppFrame::ID_LUPPOLO, AppFrame::OnLuppolo)
    EVT_MENU(AppFrame::ID_GEST_LUPPOLO, AppFrame::OnGestLuppolo)
    EVT_MENU(AppFrame::ID_MALTO, AppFrame::OnMalto)
    EVT_MENU(AppFrame::ID_GEST_MALTO, AppFrame::OnGestMalto)
    EVT_MENU(AppFrame::ID_ZUC, AppFrame::OnZuc)
    EVT_MENU(AppFrame::ID_GEST_ZUC, AppFrame::OnGestZuc)
    EVT_MENU(AppFrame::ID_LIEVITO, AppFrame::OnLievito)
    EVT_MENU(AppFrame::ID_CARBONAZIONE, AppFrame::OnCarbonazione)
    EVT_MENU(AppFrame::ID_FG, AppFrame::OnFG)
    EVT_MENU(AppFrame::ID_OG, AppFrame::OnOG)
    EVT_MENU(AppFrame::ID_TEMP_FERM, AppFrame::OnTempFerm)
    EVT_MENU(AppFrame::ID_CORR, AppFrame::OnCorr)
    EVT_MENU(AppFrame::ID_UTIL_CARB, AppFrame::OnUtilCarb)
    EVT_MENU(AppFrame::ID_UTIL_OG, AppFrame::OnUtilOg)
    EVT_MENU(AppFrame::ID_UTIL_DB, AppFrame::OnUtilDb)
wxEND_EVENT_TABLE()

AppFrame::AppFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE)
{
    // The recipe is reset by the start-up; until then every member holds zero
    // rather than whatever the allocation left.
    std::memset(tab_ita, 0, sizeof tab_ita);
    std::memset(tab_us, 0, sizeof tab_us);
    versione_tabelle = 0;
    // The reference file handles stay zero until the reference files are opened.
    db_luppoli = db_malti = db_ales = db_lagers = 0;
    db_ibridi = db_usdefsti = db_zuccheri = db_lieviti = 0;
    n_vecchi_malti = n_vecchi_luppoli = n_stili_carbonazione = 0;
    std::memset(alfa_vecchi_luppoli, 0, sizeof alfa_vecchi_luppoli);
    std::memset(co2_stili, 0, sizeof co2_stili);
    std::memset(vecchi_malti_id, 0, sizeof vecchi_malti_id);
    std::memset(nomi_vecchi_malti, 0, sizeof nomi_vecchi_malti);
    std::memset(nomi_vecchi_luppoli, 0, sizeof nomi_vecchi_luppoli);
    std::memset(nomi_stili_carbonazione, 0, sizeof nomi_stili_carbonazione);
    // init resets the recipe but does not touch the tables and lists zeroed above.
    init();

    // These start null. The destructor passes the two help pointers to CloseHelpBook even when no
    // help was ever shown.
    menu_calcola = nullptr;
    menu_ibu = nullptr;
    dlg_about = nullptr;
    dlg_risultati = nullptr;
    help_aiuto = nullptr;
    help_tutorial = nullptr;
    dlg_inizia = nullptr;
    sizer_inizia = nullptr;
    gauge_inizia = nullptr;
    bitmap_inizia = nullptr;
    testo_inizia = nullptr;
    stampa = nullptr;

    // A missing logo leaves an empty client area; the toolkit's own error box
    // about the file would say nothing more.
    {
        // wxLogNull silences wxWidgets logging for this block only. The logo path is relative to
        // the current folder, so the process must run from the program folder.
        wxLogNull quiet;
        if (wxFileExists("img//logo.xpm"))
            logo.LoadFile("img//logo.xpm", wxBITMAP_TYPE_XPM);
    }
    // The loaded size is 0×0 without a logo, and OnPaint then draws nothing. logo_w and logo_h are
    // the drawn size, which each paint updates.
    logo_w0 = logo.IsOk() ? logo.GetWidth() : 0;
    logo_h0 = logo.IsOk() ? logo.GetHeight() : 0;
    logo_w = logo_w0;
    logo_h = logo_h0;

    SetIcon(wxICON(A));

    build_menus();

    // Two status fields; field 0 shows the ready message.
    CreateStatusBar(2);
    SetStatusText("Pronto.", 0);

    // The client area starts at the logo's size, or 0×0 when there is no logo.
    SetClientSize(logo_w0, logo_h0);

    // Owned by the frame and deleted in the destructor.
    stampa = new ReportPrinting("Documento di Tavrolix");

    app_dir = wxGetCwd();
}

AppFrame::~AppFrame()
{
    // The help windows close with the main window; viewers and previews stay.
    CloseHelpBook(help_aiuto);
    CloseHelpBook(help_tutorial);
    delete stampa;
}

void AppFrame::build_menus()
{
    // wxMENU_TEAROFF gives the File menu the tear-off style.
    wxMenu* menu_file = new wxMenu(wxMENU_TEAROFF);
    AppendRows(menu_file, kFileMenu);

    wxMenu* menu_help = new wxMenu;
    AppendRows(menu_help, kHelpMenu);

    // menu_calcola and menu_ibu are kept as members, unlike the other menus. Confronta starts
    // disabled.
    menu_calcola = new wxMenu;
    menu_calcola->Append(ID_CALCOLA, L"&Calcola Tutto\tCtrl-C", L"Calcola tutto");
    menu_calcola->Append(ID_CONFRONTA, L"Confronta\tCtrl-V",
                         L"Confronta i dati dello stile con quelli elaborati");
    menu_calcola->Enable(ID_CONFRONTA, false);
    menu_calcola->AppendSeparator();
    menu_calcola->Append(ID_CALCOLA_OG, L"Calcola &OG\t", L"Calcola L'OG");
    menu_calcola->AppendSeparator();
    menu_ibu = new wxMenu;
    for (const MenuRow& row : kIbuMenu)
        menu_ibu->AppendCheckItem(row.id, row.label, row.help);
    menu_ibu->Check(ID_IBU_RAGER, true);
    // The IBU check items sit in a submenu under ID_IMPOSTAZIONI_IBU.
    menu_calcola->Append(ID_IMPOSTAZIONI_IBU, L"Impostazioni IBU", menu_ibu,
                         L"Modifica le impostazioni del calcolo dell' IBU");
    menu_calcola->Append(ID_CALCOLA_IBU, L"Calcola &IBU\t", L"Calcola L'IBU");
    menu_calcola->AppendSeparator();
    menu_calcola->Append(ID_CALCOLA_ALC, L"Calcola &Alcool\t", L"Calcola L'Alcool, le calorie...");
    menu_calcola->AppendSeparator();
    menu_calcola->Append(ID_CALCOLA_CAR, L"Calcola Carbona&zione\t",
                         L"Calcola la quantit\u00e0 di zuccheri necessari per la carbonazione");

    wxMenu* menu_parametri = new wxMenu;
    AppendRows(menu_parametri, kParametriMenu);

    wxMenu* menu_utilita = new wxMenu;
    AppendRows(menu_utilita, kUtilitaMenu);

    // After SetMenuBar the bar belongs to the frame, and the menus belong to the bar.
    wxMenuBar* bar = new wxMenuBar;
    bar->Append(menu_file, L"&File");
    bar->Append(menu_parametri, L"&Parametri Aggiuntivi");
    bar->Append(menu_calcola, L"&Calcola");
    bar->Append(menu_utilita, L"&Utilit\u00e0");
    bar->Append(menu_help, L"&Help");
    SetMenuBar(bar);
}

// Called by the constructor and before a recipe file is opened again. It restores the defaults: no
// rows, 23 litres, 20 degrees, stile_carbonazione -1.
void AppFrame::init()
{
    n_luppoli = 0;
    n_malti = 0;
    n_zuccheri = 0;

    ibu = og = colore = fg = fg_corretta = abv = og_misurata = fg_stima_a = fg_stima_b = 0.0f;
    temp_fermentazione = 20.0f;

    stile_carbonazione = -1;
    tipo_carbonazione = 0;
    co2_volumi = zucchero_fermentabile = og_krausen = 0.0f;

    litri = 23;
    lievito_id = 0;
    lievito_unita = 0;
    lievito_quantita = 0.0f;
    stile_categoria = 0;
    stile_id = 0;

    // Every row, not only those in use: a row past a count never keeps old data.
    std::fill(std::begin(luppolo_id), std::end(luppolo_id), 0);
    std::fill(std::begin(luppolo_alfa), std::end(luppolo_alfa), 0.0);
    std::fill(std::begin(luppolo_grammi), std::end(luppolo_grammi), 0.0);
    std::fill(std::begin(luppolo_minuti), std::end(luppolo_minuti), 0);
    std::fill(std::begin(malto_id), std::end(malto_id), 0);
    std::fill(std::begin(malto_kg), std::end(malto_kg), 0.0);
    std::fill(std::begin(malto_efficienza), std::end(malto_efficienza), 0.0);
    std::fill(std::begin(zucchero_id), std::end(zucchero_id), 0);
    std::fill(std::begin(zucchero_kg), std::end(zucchero_kg), 0.0);

    // The whole buffer is zeroed first, so no byte past the default name keeps part of an older
    // name.
    std::memset(nome, 0, sizeof nome);
    std::strcpy(nome, "Nuova Ricetta");
}

// Two cases. If the client is at least the current size and larger than the loaded size in both
// directions, the picture keeps its loaded size. Otherwise it is fitted to the client with the
// current proportions. Example: loaded 400×300, current 400×300, client 300×300. Here w-bw = -100,
// so the fit branch runs; r*(h-bh) = 0 > -100, so w = 300, h = 300/400*300 = 225, x = 0, y = 37. A
// client of 800×600 instead gives 400×300 at (200, 150).
AppFrame::LogoLayout AppFrame::logo_layout(int client_w, int client_h, int current_w,
                                           int current_h, int loaded_w, int loaded_h)
{
    // A size that collapsed to nothing (a window made zero high, say) has no
    // proportions left: take them from the size as loaded again.
    if (current_w <= 0 || current_h <= 0) {
        current_w = loaded_w;
        current_h = loaded_h;
    }

    LogoLayout layout{0, 0, 0, 0};
    if (loaded_w <= 0 || loaded_h <= 0)
        return layout;

    const int w = client_w, h = client_h, bw = current_w, bh = current_h;
    if (w - bw >= 0 && h - bh >= 0 && w > loaded_w && h > loaded_h) {
        layout.w = loaded_w;
        layout.h = loaded_h;
    } else {
        const double r = static_cast<double>(bw) / bh;
        // If the spare height scaled by the proportions exceeds the spare width, the width limits
        // the picture. In the other branch r*(h-bh) ≤ w-bw means h*bw/bh ≤ w, so either branch
        // keeps the picture inside the client and the offsets are not negative.
        if (r * (h - bh) > w - bw) {
            layout.w = w;
            layout.h = TruncateToInt(static_cast<double>(w) / bw * bh);
        } else {
            layout.w = TruncateToInt(static_cast<double>(h) / bh * bw);
            layout.h = h;
        }
    }
    layout.x = (w - layout.w) / 2;
    layout.y = (h - layout.h) / 2;
    return layout;
}

void AppFrame::OnPaint(wxPaintEvent&)
{
    // wxWidgets requires a wxPaintDC in a paint handler even when nothing is drawn, so it is made
    // before the early return.
    wxPaintDC dc(this);
    if (!logo.IsOk() || logo_w0 <= 0 || logo_h0 <= 0)
        return;

    const wxSize client = GetClientSize();
    const LogoLayout layout =
        logo_layout(client.GetWidth(), client.GetHeight(), logo_w, logo_h, logo_w0, logo_h0);
    // The layout depends on the current size, so storing it here makes each paint start from the
    // last one's result.
    logo_w = layout.w;
    logo_h = layout.h;

    // The top-left part of the picture is copied, never a shrunken copy. Rounding
    // can make the current size a pixel larger than the picture: copy only what
    // the picture has.
    const int copy_w = std::min(layout.w, logo.GetWidth());
    const int copy_h = std::min(layout.h, logo.GetHeight());
    if (copy_w <= 0 || copy_h <= 0)
        return;
    // When the whole picture fits, it is drawn directly without making a sub-bitmap. The last
    // argument draws with the bitmap's mask.
    if (copy_w == logo.GetWidth() && copy_h == logo.GetHeight())
        dc.DrawBitmap(logo, layout.x, layout.y, true);
    else
        dc.DrawBitmap(logo.GetSubBitmap(wxRect(0, 0, copy_w, copy_h)), layout.x, layout.y, true);
}

void AppFrame::OnQuit(wxCommandEvent&)
{
    // Close(true) asks for a close that the close handlers cannot veto.
    Close(true);
}
