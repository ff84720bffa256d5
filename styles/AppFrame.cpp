// The main window of Dedez: construction, the menus and their enable states,
// the console, Exit, About and the pop-up menu. The commands on style files
// are in AppFrameEditing.cpp.
#include "AppFrame.h"

#include <wx/icon.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "ConsoleLayout.h"
#include "NumberText.h"
#include "Isam.h"

#include "dedez/A.xpm"

// Each menu command id routes to one handler here, and the pop-up menu reuses the same ids, so
// choosing a command from either menu runs the same handler.
wxBEGIN_EVENT_TABLE(AppFrame, wxFrame)
    EVT_MENU(AppFrame::ID_ESCI, AppFrame::OnQuit)
    EVT_MENU(AppFrame::ID_CONSOLE, AppFrame::OnConsole)
    EVT_MENU(AppFrame::ID_APRI, AppFrame::OnApri)
    EVT_MENU(AppFrame::ID_SALVA, AppFrame::OnSalva)
    EVT_MENU(AppFrame::ID_CHIUDI, AppFrame::OnChiudi)
    EVT_MENU(AppFrame::ID_CREA, AppFrame::OnLuppoli)
    EVT_MENU(AppFrame::ID_AGGIUNGI, AppFrame::OnAdd)
    EVT_MENU(AppFrame::ID_VISUALIZZA, AppFrame::OnList)
    EVT_MENU(AppFrame::ID_VISUALIZZA_ORD, AppFrame::OnListo)
    EVT_MENU(AppFrame::ID_RIMUOVI, AppFrame::OnRemove)
    EVT_MENU(AppFrame::ID_ABOUT, AppFrame::OnAbout)
    // One handler for a mouse event and a grid event: it only needs to know
    // that a right click happened.
    EVT_CUSTOM(wxEVT_RIGHT_DOWN, wxID_ANY, AppFrame::PopUp)
    EVT_CUSTOM(wxEVT_GRID_CELL_RIGHT_CLICK, wxID_ANY, AppFrame::PopUp)
wxEND_EVENT_TABLE()

namespace
{
// One command as it is appended to a menu: its id, label with mnemonic, status-bar help text and
// starting enabled state.
struct MenuEntry
{
    int id;
    const char* label;
    const char* help;
    bool enabled; // at start
};

// The file and editing commands, which the pop-up menu repeats in this order.
const MenuEntry kFileEntries[] = {
    {AppFrame::ID_CREA, "&Crea Dedez Database\t", "Crea un nuovo file di DataBase per Dedez", true},
    {AppFrame::ID_APRI, "&Apri file Dati\t", "Apre un file", true},
    {AppFrame::ID_CHIUDI, "C&hiudi file Dati\t", "Chiude un file", false},
    {AppFrame::ID_SALVA, "&Salva\t", "Salva il Database", false},
    {AppFrame::ID_ESCI, "E&xit\t", "Esce Dal Programma", true},
};
// Every editing command starts disabled; abilita_voce is what turns one on in both menus together.
const MenuEntry kEditEntries[] = {
    {AppFrame::ID_AGGIUNGI, "&Aggiungi Record\t", "Aggiunge un record", false},
    {AppFrame::ID_VISUALIZZA, "&Visualizza Record\t", "Visualizza records", false},
    {AppFrame::ID_VISUALIZZA_ORD, "V&isualizza Record Ordinati\t", "Visualizza records", false},
    {AppFrame::ID_RIMUOVI, "&Rimuove Record Selezionato\t", "Elimina records", false},
};

// Taking the array by reference lets the compiler deduce N, so the loop covers every entry without
// a separate count.
template <size_t N>
void AppendEntries(wxMenu* menu, const MenuEntry (&entries)[N])
{
    for (const MenuEntry& entry : entries) {
        menu->Append(entry.id, entry.label, entry.help);
        // The item must be appended before its state can be set, since Enable looks it up by id.
        menu->Enable(entry.id, entry.enabled);
    }
}
} // namespace

// The pop-up menu and the menu bar are filled from the same tables, so they carry the same ids and
// the same starting states, which abilita_voce relies on to keep them in step.
AppFrame::AppFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"),
      db_stili(0),
      dlg_console(nullptr),
      txt_console(nullptr),
      grid(nullptr),
      menu_file(nullptr),
      menu_modifica(nullptr),
      menu_impostazioni(nullptr),
      menu_help(nullptr),
      menu_popup(nullptr)
{
    SetIcon(wxICON(A));

    // This menu is never attached to the menu bar, so the destructor has to delete it.
    menu_popup = new wxMenu("Gestore DataBase", wxMENU_TEAROFF);
    AppendEntries(menu_popup, kFileEntries);
    AppendEntries(menu_popup, kEditEntries);

    menu_file = new wxMenu(wxMENU_TEAROFF);
    AppendEntries(menu_file, kFileEntries);
    menu_modifica = new wxMenu;
    AppendEntries(menu_modifica, kEditEntries);
    menu_impostazioni = new wxMenu;
    menu_impostazioni->AppendCheckItem(ID_CONSOLE, "&Abilita Console\t", "Abilita la Console");
    menu_help = new wxMenu;
    menu_help->Append(ID_ABOUT, "&About...\t", "Show about dialog");

    wxMenuBar* menuBar = new wxMenuBar;
    menuBar->Append(menu_file, "&File");
    menuBar->Append(menu_modifica, "&Modifica");
    menuBar->Append(menu_impostazioni, "&Impostazioni");
    menuBar->Append(menu_help, "&Help");
    // Once the bar is set, the frame owns these four menus, so the destructor does not delete
    // them.
    SetMenuBar(menuBar);

    // Two status fields; the ready text goes into field 0.
    CreateStatusBar(2, wxSTB_SIZEGRIP);
    SetStatusText("Ready.", 0);

    // A null result is tolerated: txt_console then stays null, and OnConsole and scrivi_console do
    // nothing.
    dlg_console = dedez::LoadConsole(this);
    if (dlg_console)
        txt_console = XRCCTRL(*dlg_console, "console", wxTextCtrl);

    db_stili = 0;

    grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "grid");
    // The grid starts with no rows and one column, labelled ID.
    grid->CreateGrid(0, 1);
    grid->SetColLabelValue(0, "ID");
    // Selecting whole rows gives the remove command complete rows to act on.
    grid->SetSelectionMode(wxGrid::wxGridSelectRows);
}

AppFrame::~AppFrame()
{
    // The pop-up menu belongs to no menu bar.
    delete menu_popup;
}

void AppFrame::OnQuit(wxCommandEvent&)
{
    // With wxYES_NO the dialog returns either wxYES or wxNO.
    const int answer = wxMessageBox(
        "Chiudendo il programma tutte le modifiche non salvate saranno perse.\n"
        "Si vuole chiudere il programma?",
        "Attenzione", wxICON_EXCLAMATION | wxYES_NO | wxCENTRE, this);
    if (answer == wxYES)
        Close(true);
}

void AppFrame::OnConsole(wxCommandEvent&)
{
    // The menu toggles its own check mark; the console follows its own state.
    if (!dlg_console)
        return;
    if (dlg_console->IsShown())
        dlg_console->Hide();
    else
        dlg_console->Show();
}

void AppFrame::OnAbout(wxCommandEvent&)
{
    // The version is packed with major in the high 16 bits and minor in the low 16; for example,
    // 0x00020005 gives major 2, minor 5 and the text "2.5".
    const uint32_t version = static_cast<uint32_t>(Isam.isam_Version());
    const unsigned major = (version >> 16) & 0xFFFFu;
    const unsigned minor = version & 0xFFFFu;
    wxMessageBox(FormatText("Gestore database stili per Tavrolix.\nVersione:1.0.0\n"
                            "Basato sul gestore di archivi ISAM\nISAM version: %u.%u\n\n",
                            major, minor),
                 "About", wxICON_INFORMATION | wxOK, this);
}

void AppFrame::PopUp(wxEvent&)
{
    // The pointer is read when the event is handled rather than taken from the event, because a
    // mouse event and a grid event carry positions differently; it is converted to grid
    // coordinates so the menu opens under the pointer.
    const wxPoint pointer = grid->ScreenToClient(wxGetMousePosition());
    grid->PopupMenu(menu_popup, pointer);
}

void AppFrame::abilita_voce(int id, bool enable)
{
    // The menu bar finds the id in whichever of its menus holds it.
    GetMenuBar()->Enable(id, enable);
    menu_popup->Enable(id, enable);
}

void AppFrame::scrivi_console(const wxString& line)
{
    // Lines are dropped when no console was loaded; AppendText adds no newline, so the caller must
    // include one.
    if (txt_console)
        txt_console->AppendText(line);
}
