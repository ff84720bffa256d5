// The three ingredient lists and their row helpers.
#include "IngredientLists.h"

#include <algorithm>

#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include "NumberText.h"
#include "ReferenceRecords.h"
#include "SaveRecord.h"

namespace
{
// The three look-ups share the table's LookUp signature, so each table holds one pointer. The hop
// look-up hands its arguments straight to lup_data, while malts and sugars both go through
// malti_data and differ only in the file handle they pass.
int32_t LookUpHop(const AppFrame& frame, const void* key, int mode, int selector, void* out1,
                  void* out2)
{
    return frame.lup_data(key, mode, selector, out1, out2);
}

int32_t LookUpMalt(const AppFrame& frame, const void* key, int mode, int selector, void* out1,
                   void* out2)
{
    return frame.malti_data(key, mode, selector, frame.db_malti, out1, out2);
}

int32_t LookUpSugar(const AppFrame& frame, const void* key, int mode, int selector, void* out1,
                    void* out2)
{
    // Sugar records have the malt layout, so sugars reuse malti_data on their own file,
    // db_zuccheri.
    return frame.malti_data(key, mode, selector, frame.db_zuccheri, out1, out2);
}
} // namespace

// RemoveRow shifts exactly the arrays named in the record's fields. An array left out of this list
// would fall out of step with the others when a row is deleted.
const IngredientTable kHops = {
    &AppFrame::n_luppoli,
    &AppFrame::db_luppoli,
    &AppFrame::luppolo_id,
    &AppFrame::luppolo_grammi,
    {kTipoLuppolo,
     {WholeNumber(&SaveRecord::Campo1, &AppFrame::luppolo_id),
      Entered(&SaveRecord::Campo2, &AppFrame::luppolo_grammi),
      Entered(&SaveRecord::Campo3, &AppFrame::luppolo_alfa),
      WholeNumber(&SaveRecord::Campo5, &AppFrame::luppolo_minuti)}},
    IngredientTable::kHop,
    &AppFrame::luppolo_alfa,
    &AppFrame::luppolo_minuti,
    nullptr,
    true,
    LookUpHop,
    kHopID,
    kHopNome,
    "Luppolo%d: %f gr di %s",
    L"La lista dei luppoli \u00e8 piena: una ricetta pu\u00f2 contenere al massimo 512 luppoli.",
    HopEntryDialog,
};

const IngredientTable kMalts = {
    &AppFrame::n_malti,
    &AppFrame::db_malti,
    &AppFrame::malto_id,
    &AppFrame::malto_kg,
    {kTipoMalto,
     {WholeNumber(&SaveRecord::Campo1, &AppFrame::malto_id),
      Entered(&SaveRecord::Campo2, &AppFrame::malto_kg),
      Entered(&SaveRecord::Campo3, &AppFrame::malto_efficienza)}},
    IngredientTable::kFermentable,
    nullptr,
    nullptr,
    &AppFrame::malto_efficienza,
    true,
    LookUpMalt,
    kMaltID,
    kMaltNome,
    "Ingr%d: %f Kg di %s",
    L"La lista dei malti \u00e8 piena: una ricetta pu\u00f2 contenere al massimo 512 malti.",
    MaltEntryDialog,
};

// With no efficiency array, a sugar's whole extract counts. Since its opensReportBlock is false,
// sugars alone open no fermentables block.
const IngredientTable kSugars = {
    &AppFrame::n_zuccheri,
    &AppFrame::db_zuccheri,
    &AppFrame::zucchero_id,
    &AppFrame::zucchero_kg,
    {kTipoZucchero,
     {WholeNumber(&SaveRecord::Campo1, &AppFrame::zucchero_id),
      Entered(&SaveRecord::Campo2, &AppFrame::zucchero_kg)}},
    IngredientTable::kFermentable,
    nullptr,
    nullptr,
    nullptr,
    false,
    LookUpSugar,
    kMaltID,
    kMaltNome,
    "Aggiunta%d: %f Kg di %s",
    L"La lista degli zuccheri ed aggiunte \u00e8 piena: una ricetta pu\u00f2 contenere al massimo "
    L"512 zuccheri o aggiunte.",
    SugarEntryDialog,
};

int RowsInUse(const AppFrame& frame, const IngredientTable& list)
{
    // Clamps the raw count into 0..kMaxRows. A negative count gives 0, and a count above kMaxRows
    // gives kMaxRows.
    return std::max(0, std::min(frame.*list.count, static_cast<int32_t>(AppFrame::kMaxRows)));
}

int RowsOfKind(const AppFrame& frame, IngredientTable::Kind kind)
{
    int rows = 0;
    for (const IngredientTable* list : kIngredientLists)
        if (list->kind == kind)
            rows += RowsInUse(frame, *list);
    return rows;
}

bool RowFits(int row)
{
    return row >= 0 && row < AppFrame::kMaxRows;
}

bool ListFull(const AppFrame& frame, const IngredientTable& list)
{
    // Tests the raw count, not RowsInUse, so a count above kMaxRows also reads as full.
    return frame.*list.count >= AppFrame::kMaxRows;
}

void ShowListFull(wxWindow* parent, const IngredientTable& list)
{
    wxMessageBox(wxString(list.fullText), "Attenzione", wxOK | wxICON_INFORMATION, parent);
}

void CommitRow(AppFrame& frame, const IngredientTable& list, int32_t riga)
{
    // Only a write at the count grows the list. With a count of 3, riga 3 makes it 4, and riga 1
    // leaves it at 3.
    if (riga == frame.*list.count)
        frame.*list.count = riga + 1;
}

void RemoveRow(AppFrame& frame, const IngredientTable& list, int row)
{
    // The clamped count bounds the shift, so it never reads past the arrays.
    const int rows = RowsInUse(frame, list);
    if (row < 0 || row >= rows)
        return;
    for (const RecordField& field : list.record.fields) {
        // Each array is shifted left over itself, which std::copy allows because the destination
        // starts before the source. With 4 rows and row 1, entries 2 and 3 move to 1 and 2. The
        // old last entry stays behind but lies past the new count.
        if (field.carries == RecordField::kWholeRows)
            std::copy(frame.*field.wholeRows + row + 1, frame.*field.wholeRows + rows,
                      frame.*field.wholeRows + row);
        if (field.carries == RecordField::kRealRows)
            std::copy(frame.*field.realRows + row + 1, frame.*field.realRows + rows,
                      frame.*field.realRows + row);
    }
    // The count is set from the clamped rows, so a count that was out of range comes back into
    // range as well.
    frame.*list.count = rows - 1;
}

bool RowName(const AppFrame& frame, const IngredientTable& list, int row, wxString& name)
{
    if (row < 0 || row >= RowsInUse(frame, list))
        return false;
    // The key is the address of the row's ID. Any return value other than 1 counts as not found.
    return list.lookUp(frame, &(frame.*list.ids)[row], kReferenceKeyID, list.nameSelector, &name,
                       nullptr) == 1;
}

bool RowLine(const AppFrame& frame, const IngredientTable& list, int row, wxString& line)
{
    wxString name;
    if (!RowName(frame, list, row, name))
        return false;
    // Rows are numbered from 1 in the line, and the name is passed as UTF-8 bytes for the %s.
    line = FormatText(list.lineFormat, row + 1, (frame.*list.quantity)[row], name.utf8_str().data());
    return true;
}
