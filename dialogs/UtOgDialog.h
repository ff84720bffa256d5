// The grist designer: up to twelve malts shared out by percentage with twelve
// sliders, each row's malt, percentage and efficiency set in a row editor, and
// the shares drawn as a pie chart in a frame of their own.
#ifndef TAVROLIX_DIALOGS_UTOGDIALOG_H
#define TAVROLIX_DIALOGS_UTOGDIALOG_H

#include <cstdint>

#include <wx/dialog.h>

#include "GristChart.h"

class DisFrame;
class wxScrollEvent;
class wxSlider;

class UtOgDialog : public wxDialog
{
public:
    // Builds the designer over the main window, whose malt names and extract
    // table of the previous edition it uses; it changes nothing in the recipe.
    // The integer is not used.
    UtOgDialog(wxWindow* parent, int unused);
    ~UtOgDialog() override;

    void OnAnnulla(wxEvent& event);
    // Draws the chart in a new frame, replacing the one drawn before; with a
    // litres or OG field that is not a whole number of its range, shows the
    // invalid-input message and draws nothing.
    void OnOK(wxCommandEvent& event);
    // A row button: opens the row's editor, and gives the chart the rows as
    // they are after it.
    void OnIng(wxCommandEvent& event);
    // A slider moved: keeps the twelve to a total of 100, and gives the chart
    // the rows as they are after it.
    void OnPerc(wxScrollEvent& event);

    // Per row: the index of its malt in the main window's nomi_vecchi_malti
    // (-1 none), its extraction efficiency in percent and the percentage last
    // set in its editor. The live percentages are the sliders'.
    int32_t tipi_malto[grist::kRows];
    int32_t eff_malti[grist::kRows];
    int32_t perc_malti[grist::kRows];
    // The chart frame last drawn, or null.
    DisFrame* grafico;

private:
    // Gives the chart, when one is drawn, the rows as they are now.
    void ShowRowsInChart();

    wxDECLARE_EVENT_TABLE();
};

// The designer's controls of row k (0 to 11): the row button "ik", whose
// background colour is the colour of the row's slice, and the slider "pk".
wxWindow* GristRowButton(wxWindow& designer, int k);
wxSlider* GristRowSlider(wxWindow& designer, int k);

#endif
