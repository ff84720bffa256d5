// The comparison command: the ranges of the recipe's style beside the values
// that the calculations stored in the recipe, in the comparison sheet. It
// judges nothing.
#include "AppFrame.h"

#include <wx/arrstr.h>
#include <wx/msgdlg.h>

#include "ConfDialog.h"
#include "DialogSupport.h"
#include "RecordText.h"
#include "ResultLines.h"
#include "StyleCategories.h"
#include "StyleRecord.h"

namespace
{
// The twelve texts of the sheet for the style of this ID in the style file of
// handle; a style that is not found gives an empty name and ranges of 0.
wxArrayString ComparisonTexts(const AppFrame& frame, int handle)
{
    const void* key = &frame.stile_id;
    wxString nome_stile, famiglia;
    float og_min = 0.0f, og_max = 0.0f, alc_min = 0.0f, alc_max = 0.0f;
    float ibu_min = 0.0f, ibu_max = 0.0f, col_min = 0.0f, col_max = 0.0f;
    float fg_min = 0.0f, fg_max = 0.0f;
    frame.stili_data(key, kStyleKeyID, kStyleNomeStile, handle, &nome_stile, &famiglia);
    frame.stili_data(key, kStyleKeyID, kStyleOG, handle, &og_min, &og_max);
    frame.stili_data(key, kStyleKeyID, kStyleALC, handle, &alc_min, &alc_max);
    frame.stili_data(key, kStyleKeyID, kStyleIBU, handle, &ibu_min, &ibu_max);
    frame.stili_data(key, kStyleKeyID, kStyleCOL, handle, &col_min, &col_max);
    frame.stili_data(key, kStyleKeyID, kStyleFG, handle, &fg_min, &fg_max);

    // The numbers as the listings print them: one that is not finite (a
    // result stored from a grain bill far beyond any brew) says so.
    wxArrayString texts;
    texts.Add(nome_stile);
    texts.Add(ReadRecordText(frame.nome, sizeof frame.nome));
    texts.Add(QuantitiesText("%f - %f", {og_min, og_max}));
    texts.Add(QuantitiesText("%f", {frame.og}));
    texts.Add(QuantitiesText("%f - %f", {fg_min, fg_max}));
    texts.Add(QuantitiesText("%f", {frame.fg}));
    // A style without an upper colour limit shows its lower one alone.
    texts.Add(HasColourLimit(col_max)
                  ? QuantitiesText(u8"%f\u00b0lov - %f\u00b0lov", {col_min, col_max})
                  : QuantitiesText(u8">%f\u00b0lov", {col_min}));
    texts.Add(QuantitiesText(u8"%f\u00b0lov", {frame.colore}));
    texts.Add(QuantitiesText("%f - %f", {ibu_min, ibu_max}));
    texts.Add(QuantitiesText("%f", {frame.ibu}));
    texts.Add(QuantitiesText("%f%c - %f%c", {alc_min, alc_max}));
    texts.Add(QuantitiesText("%f%c", {frame.abv}));
    return texts;
}
} // namespace

void AppFrame::OnConfronta(wxCommandEvent&)
{
    if (stile_id == 0) {
        wxMessageBox("Nessuno stile selezionato.\nSelezionarne uno e poi procedere al confronto.",
                     "Attenzione", wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    ConfDialog sheet(this);
    // A category that names no style file shows nothing.
    const StyleCategory* category = StyleCategoryOf(stile_categoria);
    if (category == nullptr)
        return;
    ShowIfLoaded(sheet, [&] {
        wxArrayString texts = ComparisonTexts(*this, this->*category->handle);
        sheet.Ini(&texts);
    });
}
