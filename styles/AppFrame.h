// The main window of Dedez: the grid of style records, the menus and the
// pop-up menu, the status bar and the console window.
#ifndef TAVROLIX_STYLES_APPFRAME_H
#define TAVROLIX_STYLES_APPFRAME_H

#include <cstdint>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

class AppFrame : public wxFrame
{
public:
    // Command identifiers of the menus and the pop-up menu; the numbers are the
    // program's own.
    enum MenuId
    {
        ID_ESCI = 1,            // Exit
        ID_CONSOLE = 2,         // console shown or hidden
        ID_APRI = 3,            // open a style file
        ID_CHIUDI = 4,          // close it
        ID_SALVA = 5,           // check the grid and rewrite the file
        ID_RIMUOVI = 6,         // remove the selected rows
        ID_CREA = 7,            // create a style file
        ID_AGGIUNGI = 8,        // append an empty row
        ID_VISUALIZZA = 9,      // list in ID order
        ID_VISUALIZZA_ORD = 10, // list in name order
        ID_ABOUT = 11,
    };

    AppFrame(const wxString& title, const wxPoint& pos, const wxSize& size);
    ~AppFrame() override;

    // Record-manager handle of the open style file; 0 while none is open.
    int32_t db_stili;
    wxDialog* dlg_console;
    wxTextCtrl* txt_console;
    wxGrid* grid;
    wxMenu* menu_file;
    wxMenu* menu_modifica;
    wxMenu* menu_impostazioni;
    wxMenu* menu_help;
    // Owned by the frame, not by the menu bar.
    wxMenu* menu_popup;

private:
    void OnQuit(wxCommandEvent& event);
    void OnConsole(wxCommandEvent& event);
    void OnApri(wxCommandEvent& event);
    void OnSalva(wxCommandEvent& event);
    void OnChiudi(wxCommandEvent& event);
    void OnLuppoli(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnList(wxCommandEvent& event);
    void OnListo(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    // Bound to a right click on the frame and on a grid cell alike.
    void PopUp(wxEvent& event);

    // Enables or disables a command on the menu bar and on the pop-up menu.
    void abilita_voce(int id, bool enable);
    // Appends a line, formatted in full, at the end of the console.
    void scrivi_console(const wxString& line);
    // The two listings: key 1 (ID) or key 3 (Nome).
    void elenca(int key);

    wxDECLARE_EVENT_TABLE();
};

#endif
