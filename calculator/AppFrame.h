// The main window of Tavrolix. Besides its menus and its logo it holds the one
// recipe of the program, the reference tables read at start and the handles of
// the eight reference record files; the dialogs read and write these members
// directly through their parent window.
#ifndef TAVROLIX_CALCULATOR_APPFRAME_H
#define TAVROLIX_CALCULATOR_APPFRAME_H

#include <cstdint>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/string.h>
#include <wx/treebase.h>

class wxChoice;
class wxCommandEvent;
class wxDialog;
class wxFlexGridSizer;
class wxGauge;
class wxHtmlEasyPrinting;
class wxHtmlHelpController;
class wxMenu;
class wxPaintEvent;
class wxStaticBitmap;
class wxStaticText;
class wxTreeCtrl;
struct SaveRecord;

class AppFrame : public wxFrame
{
public:
    // Rows of each ingredient list, and of the numeric tables of the previous edition.
    static constexpr int kMaxRows = 512;
    // Rows of the name tables, the alpha-acid table and the carbonation style table.
    static constexpr int kMaxTableRows = 100;
    // Bytes of one row of a name table: at most 511 characters and the NUL.
    static constexpr int kRowBytes = 512;

    // Command identifiers of the menus; the numbers are the program's own.
    enum MenuId
    {
        ID_NUOVA = 1,
        ID_APRI = 2,
        ID_APRI_HTML = 3,
        ID_SALVA = 4,
        ID_SALVA_HTML = 5,
        ID_IMPOSTA_PAGINA = 6,
        ID_ANTEPRIMA_STAMPA = 7,
        ID_STAMPA = 8,
        ID_QUIT = 9,
        ID_ABOUT = 10,
        ID_HELP = 11,
        ID_CALCOLA = 12,
        ID_CALCOLA_OG = 13,
        ID_CALCOLA_IBU = 14,
        ID_CALCOLA_ALC = 15,
        ID_CALCOLA_CAR = 16,
        ID_IMPOSTAZIONI_IBU = 17, // carries the submenu; no handler
        ID_CONFRONTA = 18,
        ID_IBU_RAGER = 19,
        ID_IBU_GARETZ = 20,
        ID_IBU_TINSETH = 21,
        ID_IBU_MEDIA = 22,
        ID_MODIFICA_STILI = 23,
        ID_MODIFICA_NOME_LITRI = 24,
        ID_GEST_MALTO = 25,
        ID_MALTO = 26,
        ID_GEST_ZUC = 27,
        ID_ZUC = 28,
        ID_GEST_LUPPOLO = 29,
        ID_LUPPOLO = 30,
        ID_LIEVITO = 31,
        ID_CARBONAZIONE = 32,
        ID_FG = 33,
        ID_OG = 34,
        ID_TEMP_FERM = 35,
        ID_CORR = 36,
        ID_UTIL_CARB = 37,
        ID_UTIL_OG = 38, // bound, but no menu item sends it
        ID_UTIL_DB = 39,
        ID_TUTORIAL = 40,
    };

    // A range of a reference table.
    struct Range
    {
        float min;
        float max;
    };

    // Where the logo is drawn and how much of it.
    struct LogoLayout
    {
        int w, h; // the logo's new current size: the top-left part drawn
        int x, y; // top-left corner in the client area
    };

    AppFrame(const wxString& title, const wxPoint& pos, const wxSize& size);
    ~AppFrame() override;

    // Resets the recipe to a new one; the reference data, the handles and the
    // window members are left alone.
    void init();

    // Opens the eight reference record files, driving the start-up window and
    // appending failures to the start-up log. Returns 0 when all opened, 10 when
    // the record manager is not ready, otherwise the sum of the failed opens'
    // result codes.
    int init_db();
    // Reads the text tables of the data folder; closes the window when the
    // data-table version file is missing.
    void init_tab();

    // Look-ups: find one record by ID (mode 1) or by Nome (the other mode: 2, or
    // 3 for styles) and copy the fields that the selector picks into the outputs.
    // Return 1 when found, 0 otherwise (outputs untouched).
    int32_t lup_data(const void* key, int mode, int selector, void* out1, void* out2) const;
    int32_t malti_data(const void* key, int mode, int selector, int handle, void* out1,
                       void* out2) const;
    int32_t stili_data(const void* key, int mode, int selector, int handle, void* out1,
                       void* out2) const;
    int32_t liev_data(const void* key, int mode, int selector, void* out1, void* out2) const;

    // Fills: append every Nome of a file to a choice, in name order.
    void init_lup(wxChoice* choice) const;
    void init_malti(wxChoice* choice, int handle) const;
    void init_lieviti(wxChoice* choice) const;
    // Adds the style category (0 Lagers, 1 Ales, 2 Ibridi, 3 user-defined) with
    // the families and names of the style file; returns the category node.
    wxTreeItemId init_stili(wxTreeCtrl* tree, int handle, int category) const;

    // Brewing formulas over the recipe. Gravities are thousandths (1050), points
    // the gravity minus 1000; results are floats.
    // Gravity points of the malts and sugars found in their files (0 when nothing
    // adds gravity); writes the colour (SRM). With no fermentable row it says so
    // in a box and gives 0 and colour 0.
    float OG_US(float& colore_srm);
    // Bitterness (IBU) by formula 1 Rager, 2 Garetz, 3 Tinseth, 4 their mean; with
    // no litres, no OG or no hop rows it says so in a box and gives 0.
    float get_IBU(int tipo, double litri_mosto, float og_mosto);
    // The two final-gravity estimates from the yeast's attenuation range: 0 written,
    // 1 points outside (0, 1000], 2 yeast record not found, 3 no yeast chosen.
    int CalcFG(float punti, float& fg_a, float& fg_b);
    // Alcohol by volume; writes alcohol by weight, 1000 times the kcal per litre,
    // OG and corrected FG in degrees Plato, and the FG corrected to the fermentation
    // temperature. Without an FG or an OG it says so in a box, gives 0 and writes
    // nothing.
    float get_ALC(float& alcool_peso, float& calorie, float& og_plato, float& fg_plato,
                  float& fg_corr, float fg_mosto, float og_mosto);
    float Plato(float gravity) const;
    // Gravity points to add to a reading taken at temp_c.
    float corr(float temp_c) const;
    // Grams of priming sugar per litre of beer.
    float Carbonazione(int temp_c, float volumi_co2, float fermentabile_pct) const;
    // Litres of gyle of gravity og_gyle per litre of beer.
    float Krausening(int temp_c, float volumi_co2, float og_gyle) const;

    // Recipe files. Create (mode 1) and open (mode 0) return the record manager's
    // result and handle; apri_file reads an open recipe file into the recipe and
    // returns 0 read, 1 not a recipe header or newer data tables, -1 a record of
    // an unknown kind, of a list longer than its rows, or records that could
    // not be read (a damaged file). salva_file writes the recipe at the path,
    // whole or not at all; true when saved.
    int crea_savefile(wxString path);
    int apri_savefile(wxString path);
    int insert_savedato(int handle, SaveRecord record);
    int chiudi_savefile(int handle);
    int apri_file(int handle);
    bool salva_file(const wxString& path);

    // The reports of the recipe, in Windows-1252 bytes; both store the FG
    // estimates, an FG filled in from them, the alcohol and the corrected FG.
    // The print report goes to "risultati.html" in a private folder of the run:
    // returns its path, or empty when it could not be written. The web page goes
    // to path: returns false when it could not be written. A file that cannot
    // be created leaves the recipe unchanged.
    wxString CreaHtml();
    bool CreaHtmlPub(const wxString& path);

    // The logo's placement for a client area, from its current size and its
    // size as loaded. Pure: OnPaint stores the result as the new current size.
    static LogoLayout logo_layout(int client_w, int client_h, int current_w, int current_h,
                                  int loaded_w, int loaded_h);

    // --- Reference data, handles and counts (filled at start) -------------------
    float tab_ita[kMaxRows];
    float tab_us[kMaxRows];
    int32_t versione_tabelle;
    int32_t db_luppoli;
    int32_t db_malti;
    int32_t db_ales;
    int32_t db_lagers;
    int32_t db_ibridi;
    int32_t db_usdefsti;
    int32_t db_zuccheri;
    int32_t db_lieviti;
    // The rows in use of the reference tables, each within 0..kMaxTableRows: the
    // start-up holds the counts of the version file there, so that every
    // reader can index the tables by them without a check of its own.
    int32_t n_vecchi_malti;
    int32_t n_vecchi_luppoli;
    int32_t n_stili_carbonazione;
    Range alfa_vecchi_luppoli[kMaxTableRows];
    Range co2_stili[kMaxTableRows];
    int32_t vecchi_malti_id[kMaxRows];
    char nomi_vecchi_malti[kMaxTableRows][kRowBytes];
    char nomi_vecchi_luppoli[kMaxTableRows][kRowBytes];
    char nomi_stili_carbonazione[kMaxTableRows][kRowBytes];

    // --- The recipe ---------------------------------------------------------------
    char nome[kRowBytes];
    int32_t litri;
    int32_t n_luppoli;
    int32_t luppolo_id[kMaxRows];
    int32_t stile_carbonazione;
    int32_t tipo_carbonazione;
    double luppolo_alfa[kMaxRows];
    double luppolo_grammi[kMaxRows];
    int32_t luppolo_minuti[kMaxRows];
    int32_t n_malti;
    int32_t lievito_id;
    int32_t lievito_unita;
    float lievito_quantita;
    int32_t malto_id[kMaxRows];
    double malto_kg[kMaxRows];
    double malto_efficienza[kMaxRows];
    int32_t n_zuccheri;
    int32_t zucchero_id[kMaxRows];
    int32_t stile_categoria;
    int32_t stile_id;
    double zucchero_kg[kMaxRows];
    float ibu;
    float og;
    float colore;
    float fg;
    float temp_fermentazione;
    float abv;
    float og_misurata;
    float fg_corretta;
    float fg_stima_a;
    float fg_stima_b;
    float co2_volumi;
    float zucchero_fermentabile;
    float og_krausen;

    // --- Window members -------------------------------------------------------------
    wxMenu* menu_calcola;
    wxMenu* menu_ibu;
    wxDialog* dlg_about;
    wxDialog* dlg_risultati;
    wxHtmlHelpController* help_aiuto;
    wxHtmlHelpController* help_tutorial;
    wxDialog* dlg_inizia;
    wxFlexGridSizer* sizer_inizia;
    wxGauge* gauge_inizia;
    wxStaticBitmap* bitmap_inizia;
    wxStaticText* testo_inizia;
    wxString app_dir;
    wxBitmap logo;
    wxHtmlEasyPrinting* stampa;
    int32_t logo_w0;
    int32_t logo_h0;

    // --- Event handlers -------------------------------------------------------------
    void OnPaint(wxPaintEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnApri(wxCommandEvent& event);
    void OnSalva(wxCommandEvent& event);
    void OnCalcola(wxCommandEvent& event);
    void OnCalcolaOG(wxCommandEvent& event);
    void OnCalcolaIBU(wxCommandEvent& event);
    void OnCalcolaALC(wxCommandEvent& event);
    void OnCalcolaCAR(wxCommandEvent& event);
    void OnImpoIbura(wxCommandEvent& event);
    void OnImpoIbuga(wxCommandEvent& event);
    void OnImpoIbuti(wxCommandEvent& event);
    void OnImpoIbumed(wxCommandEvent& event);
    void OnConfronta(wxCommandEvent& event);
    // The new recipe, the measured OG and the commands that open the recipe dialogs.
    void OnNuova(wxCommandEvent& event);
    void OnOG(wxCommandEvent& event);
    void OnModificaNomeLitri(wxCommandEvent& event);
    void OnModificaStili(wxCommandEvent& event);
    void OnLuppolo(wxCommandEvent& event);
    void OnMalto(wxCommandEvent& event);
    void OnZuc(wxCommandEvent& event);
    void OnLievito(wxCommandEvent& event);
    void OnFG(wxCommandEvent& event);
    void OnTempFerm(wxCommandEvent& event);
    // The ingredient list editors and the hydrometer correction.
    void OnGestLuppolo(wxCommandEvent& event);
    void OnGestMalto(wxCommandEvent& event);
    void OnGestZuc(wxCommandEvent& event);
    void OnCorr(wxCommandEvent& event);
    // The carbonation settings, the carbonation calculators and the grist designer.
    void OnCarbonazione(wxCommandEvent& event);
    void OnUtilCarb(wxCommandEvent& event);
    void OnUtilOg(wxCommandEvent& event);
    // The report on paper and on screen, the help menu and the style manager.
    void OnApriHTML(wxCommandEvent& event);
    void OnSalvaHTML(wxCommandEvent& event);
    void OnImpostaPagina(wxCommandEvent& event);
    void OnAnteprimaStampa(wxCommandEvent& event);
    void OnStampa(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnTutorial(wxCommandEvent& event);
    void OnUtilDb(wxCommandEvent& event);

    // Shows one step of the start-up in the start-up window: the gauge value and
    // the status text.
    void passo_inizia(int value, const wxString& text);

private:
    void build_menus();
    // Waits one second with the start-up window kept painted.
    void attendi_inizia();

    // The logo's current drawing size, changed by every paint.
    int logo_w = 0;
    int logo_h = 0;

    wxDECLARE_EVENT_TABLE();
};

// Volumes of CO2 left in a fermented beer at a whole temperature in degrees
// Celsius; a temperature below 0 takes the value at 0.
double co2_residua(int temp_c);

#endif
