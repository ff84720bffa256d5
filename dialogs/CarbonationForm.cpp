// The steps of the carbonation dialogs and calculators.
#include "CarbonationForm.h"

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "DialogSupport.h"
#include "NumberText.h"
#include "RecordText.h"

#define CARBONATION_INFO                                                                          \
    L"La Carbonazione permette di ottenere la classica frizzantezza dovuta all'anidride "          \
    L"carbonica, che viene formata dalla fermentazione di zuccheri aggiunti durante "             \
    L"l'imbottigliamento.\nLa quantit\u00e0 degli zuccheri da aggiungere dipende dalla "          \
    L"quantit\u00e0 di CO2 che si vuole sia presente nella birra e dalla percentuale di "         \
    L"fermentabilit\u00e0 degli zuccheri stessi."

const wchar_t kCarbonationInfo[] = CARBONATION_INFO;
const wchar_t kKrausenInfo[] =
    CARBONATION_INFO L"\nCon questo metodo in particolare si utilizza una parte di mosto non "
                     L"fermentato (Gyle), precedentemente messo da parte, come fermentabile per "
                     L"avere la percentuale di CO2 voluta...";

#undef CARBONATION_INFO

namespace
{
wxChoice* Styles(wxWindow& dialog)
{
    return XRCCTRL(dialog, "scegli_carbonazione", wxChoice);
}

wxTextCtrl* Text(wxWindow& dialog, const char* name)
{
    return XRCCTRL(dialog, name, wxTextCtrl);
}

// A number field read as the recipe stores it, in single precision.
bool ReadStoredNumber(wxDialog& dialog, const char* name, float& value)
{
    double typed = 0.0;
    if (!ParseNumberText(Text(dialog, name)->GetValue(), typed, NumberRange::Float))
        return false;
    value = static_cast<float>(typed);
    return true;
}

bool ReadSpinField(wxDialog& dialog, const char* name, int& value)
{
    const wxSpinCtrl* spin = XRCCTRL(dialog, name, wxSpinCtrl);
    return spin != nullptr && ReadSpin(*spin, value);
}

// Rows of the carbonation style table that the dialogs use: the count that
// the start-up held within the table's rows.
int CarbonationRows(const AppFrame& frame)
{
    return frame.n_stili_carbonazione;
}

// The chosen row, or -1 with none (or with a selection past the table's rows,
// which the list never holds).
int ChosenRow(wxDialog& dialog)
{
    const int row = Styles(dialog)->GetSelection();
    return row >= 0 && row < CarbonationRows(MainWindowOf(dialog)) ? row : -1;
}
} // namespace

void CarbonationForm::Build(wxDialog& dialog, wxWindow* parent) const
{
    if (!wxXmlResource::Get()->LoadDialog(&dialog, parent, layout))
        return;
    Text(dialog, "info_carbonazione")->SetValue(wxString(info));
    const AppFrame& frame = MainWindowOf(dialog);
    wxChoice* styles = Styles(dialog);
    const int rows = CarbonationRows(frame);
    for (int r = 0; r < rows; ++r)
        styles->Append(ReadRecordText(frame.nomi_stili_carbonazione[r],
                                      sizeof frame.nomi_stili_carbonazione[r]));
    styles->SetSelection(wxNOT_FOUND);
    if (percent != nullptr || batch)
        KeepSpinsAsTypedOnClick(dialog, wxID_OK);
}

void CarbonationForm::ShowRow(wxDialog& dialog) const
{
    const int row = ChosenRow(dialog);
    if (row < 0) {
        Text(dialog, "co2_vol")->SetValue("");
        Text(dialog, "co2_max")->SetValue("");
        Text(dialog, "co2_min")->SetValue("");
        return;
    }
    const AppFrame::Range& range = MainWindowOf(dialog).co2_stili[row];
    Text(dialog, "co2_min")->SetValue(FixedText(range.min));
    Text(dialog, "co2_max")->SetValue(FixedText(range.max));
    const double middle = (static_cast<double>(range.min) + static_cast<double>(range.max)) * 0.5;
    Text(dialog, "co2_vol")->SetValue(FixedText(middle));
}

void CarbonationForm::Prefill(wxDialog& dialog, int32_t row, float volumes) const
{
    // The row comes from recipe files unchecked: one the list does not hold
    // selects nothing.
    const bool listed = row >= 0 && row < CarbonationRows(MainWindowOf(dialog));
    Styles(dialog)->SetSelection(listed ? row : wxNOT_FOUND);
    ShowRow(dialog);
    Text(dialog, "co2_vol")->SetValue(FixedText(volumes));
}

void CarbonationForm::ClearRow(wxDialog& dialog) const
{
    Styles(dialog)->SetSelection(wxNOT_FOUND);
    ShowRow(dialog);
}

bool CarbonationForm::Check(wxDialog& dialog, Entry& entry) const
{
    Entry read{-1, 0.0f, 0.0f, 0, 0, 0};
    // A typed number too small for single precision reads as 0 volumes, which
    // the recipe takes for none.
    bool valid = ReadStoredNumber(dialog, "co2_vol", read.volumes) && read.volumes != 0.0f;
    if (valid && gyle != nullptr) {
        valid = ReadStoredNumber(dialog, gyle, read.gyle) &&
                (gyleRange.lowIncluded ? read.gyle >= gyleRange.low : read.gyle > gyleRange.low) &&
                read.gyle <= gyleRange.high;
    }
    if (valid)
        read.row = ChosenRow(dialog);
    if (read.row >= 0) {
        // The bounds as the table holds them, and the volumes as the recipe will
        // hold them: both single precision, so a bound that the dialog shows is
        // inside the range.
        const AppFrame::Range& range = MainWindowOf(dialog).co2_stili[read.row];
        valid = range.min <= read.volumes && read.volumes <= range.max;
    } else {
        valid = false;
    }
    if (valid && percent != nullptr)
        valid = ReadSpinField(dialog, percent, read.percent);
    if (valid && batch)
        valid = ReadSpinField(dialog, "util_temp", read.temp_c) &&
                ReadSpinField(dialog, "util_litri", read.litres);
    if (!valid) {
        ShowInvalidInput(&dialog);
        return false;
    }
    entry = read;
    return true;
}

bool CarbonationForm::Compute(wxDialog& dialog, const Entry& entry,
                              brew::CarbonationAmounts& amounts) const
{
    const brew::CarbonationMethod method = gyle != nullptr ? brew::CarbonationMethod::Krausening
                                                           : brew::CarbonationMethod::PrimingSugar;
    const float fermentable_pct = static_cast<float>(entry.percent);
    amounts = brew::carbonation_amounts(method, entry.temp_c, entry.volumes, fermentable_pct, entry.gyle,
                                        entry.litres);
    if (!amounts.computable)
        ShowInvalidInput(&dialog);
    return amounts.computable;
}

void CarbonationForm::AppendResults(wxDialog& dialog, const ResultLines& lines)
{
    for (const ResultLine& line : lines)
        Text(dialog, "util_carb_ris")->AppendText(line.Text());
}

void CarbonationForm::ClearResults(wxDialog& dialog)
{
    Text(dialog, "util_carb_ris")->SetValue("");
}
