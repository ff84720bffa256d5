// The records of a recipe file, written from the recipe and read back into it,
// both by the one table of the record kinds.
#include "RecipeRecords.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "AppFrame.h"
#include "IngredientLists.h"
#include "RecordFields.h"
#include "RecordText.h"

namespace
{
// Where a record of the table stands in a file.
enum Place
{
    kHeader,   // the first: the open checks it before the others, and refuses it elsewhere
    kOnce,     // one record
    kListRows, // a record for each row of each list, in the order of kIngredientLists
};

struct RecipeRecord
{
    Place place;
    RecordKind kind;
    // What follows the reading of the record, if anything.
    void (*read)(AppFrame& frame) = nullptr;
};

// The records of a recipe file, in the order in which they are written.
constexpr RecipeRecord kRecipeRecords[] = {
    {kHeader, {kTipoVersione, {WholeNumber(&SaveRecord::Campo1, &AppFrame::versione_tabelle)}}},
    {kOnce, {kTipoNome, {Text(&AppFrame::nome)}}, SetRecipeTitle},
    {kOnce, {kTipoLitri, {WholeNumber(&SaveRecord::Campo1, &AppFrame::litri)}}},
    {kOnce,
     {kTipoTempFermentazione, {Entered(&SaveRecord::Campo2, &AppFrame::temp_fermentazione)}}},
    {kListRows, {}},
    {kOnce, {kTipoOg, {Result(&SaveRecord::Campo2, &AppFrame::og)}}},
    {kOnce, {kTipoOgMisurata, {Entered(&SaveRecord::Campo2, &AppFrame::og_misurata)}}},
    {kOnce, {kTipoFg, {Result(&SaveRecord::Campo2, &AppFrame::fg)}}},
    {kOnce, {kTipoFgCorretta, {Result(&SaveRecord::Campo2, &AppFrame::fg_corretta)}}},
    {kOnce, {kTipoColore, {Result(&SaveRecord::Campo2, &AppFrame::colore)}}},
    {kOnce, {kTipoIbu, {Result(&SaveRecord::Campo2, &AppFrame::ibu)}}},
    {kOnce, {kTipoAbv, {Result(&SaveRecord::Campo2, &AppFrame::abv)}}},
    {kOnce,
     {kTipoStileCarbonazione, {WholeNumber(&SaveRecord::Campo1, &AppFrame::stile_carbonazione)}}},
    {kOnce, {kTipoCo2Volumi, {Entered(&SaveRecord::Campo2, &AppFrame::co2_volumi)}}},
    {kOnce,
     {kTipoZuccheroFermentabile, {Entered(&SaveRecord::Campo2, &AppFrame::zucchero_fermentabile)}}},
    {kOnce,
     {kTipoLievito,
      {WholeNumber(&SaveRecord::Campo1, &AppFrame::lievito_id),
       Entered(&SaveRecord::Campo2, &AppFrame::lievito_quantita),
       WholeNumber(&SaveRecord::Campo5, &AppFrame::lievito_unita)}}},
    {kOnce,
     {kTipoStimeFg,
      {Result(&SaveRecord::Campo2, &AppFrame::fg_stima_a),
       Result(&SaveRecord::Campo3, &AppFrame::fg_stima_b)}}},
    {kOnce,
     {kTipoStile,
      {WholeNumber(&SaveRecord::Campo1, &AppFrame::stile_categoria),
       WholeNumber(&SaveRecord::Campo5, &AppFrame::stile_id)}}},
    {kOnce,
     {kTipoTipoCarbonazione, {WholeNumber(&SaveRecord::Campo1, &AppFrame::tipo_carbonazione)}}},
    {kOnce, {kTipoOgKrausen, {EnteredWholeNumber(&SaveRecord::Campo2, &AppFrame::og_krausen)}}},
};
static_assert(kRecipeRecords[0].place == kHeader, "a recipe file begins with its header");

// A double as the 32-bit float of a record; a finite value beyond the float range
// becomes the infinity of its sign, as the conversion would give, without relying
// on an undefined conversion.
float Narrow(double value)
{
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return static_cast<float>(std::copysign(HUGE_VAL, value));
    return static_cast<float>(value);
}

// The fields of row row (0 for a kind that is not a row's) into the record.
void Write(const RecordKind& kind, const AppFrame& frame, int row, SaveRecord& record)
{
    for (const RecordField& field : kind.fields) {
        switch (field.carries) {
        case RecordField::kNothing:
            return;
        case RecordField::kWholeMember:
            record.*field.wholeField = frame.*field.wholeMember;
            break;
        case RecordField::kWholeRows:
            record.*field.wholeField = (frame.*field.wholeRows)[row];
            break;
        case RecordField::kRealMember: {
            const float value = frame.*field.realMember;
            record.*field.realField =
                field.value == RecordField::kEnteredWhole ? std::trunc(value) : value;
            break;
        }
        case RecordField::kRealRows:
            record.*field.realField = Narrow((frame.*field.realRows)[row]);
            break;
        case RecordField::kText: {
            // At most 59 bytes, always followed by a NUL.
            const char* text = frame.*field.text;
            const size_t length = strnlen(text, sizeof(frame.*field.text));
            std::memcpy(record.Campo0, text,
                        length < sizeof record.Campo0 - 1 ? length : sizeof record.Campo0 - 1);
            break;
        }
        }
    }
}

// False when the record holds an entered value that is not a finite number.
// The dialogs take finite numbers only, so a save never writes an infinity or
// a NaN there. The results that the calculations store (gravity, colour,
// bitterness, alcohol, estimates) are read as they stand, since a result that
// could not be computed is saved as it is.
bool Storable(const RecordKind& kind, const SaveRecord& record)
{
    for (const RecordField& field : kind.fields) {
        if (field.carries == RecordField::kNothing)
            break;
        if (field.value != RecordField::kAsItStands && !std::isfinite(record.*field.realField))
            return false;
    }
    return true;
}

// The record's fields into row row (0 for a kind that is not a row's).
void Read(const RecordKind& kind, const SaveRecord& record, AppFrame& frame, int row)
{
    for (const RecordField& field : kind.fields) {
        switch (field.carries) {
        case RecordField::kNothing:
            return;
        case RecordField::kWholeMember:
            frame.*field.wholeMember = record.*field.wholeField;
            break;
        case RecordField::kWholeRows:
            (frame.*field.wholeRows)[row] = record.*field.wholeField;
            break;
        case RecordField::kRealMember:
            frame.*field.realMember = record.*field.realField;
            break;
        case RecordField::kRealRows:
            (frame.*field.realRows)[row] = record.*field.realField;
            break;
        case RecordField::kText: {
            // Up to the NUL, never past the field.
            char* text = frame.*field.text;
            const size_t length = strnlen(record.Campo0, sizeof record.Campo0);
            std::memset(text, 0, sizeof(frame.*field.text));
            std::memcpy(text, record.Campo0, length);
            break;
        }
        }
    }
}
} // namespace

wxString RecipeName(const AppFrame& frame)
{
    return ReadRecordText(frame.nome, sizeof frame.nome);
}

void SetRecipeTitle(AppFrame& frame)
{
    frame.SetTitle("Tavrolix - " + RecipeName(frame));
}

std::vector<SaveRecord> RecipeRecords(const AppFrame& frame)
{
    size_t count = 0;
    for (const RecipeRecord& entry : kRecipeRecords)
        if (entry.place != kListRows)
            ++count;
    for (const IngredientTable* list : kIngredientLists)
        count += static_cast<size_t>(RowsInUse(frame, *list));
    std::vector<SaveRecord> records;
    records.reserve(count);

    // Fields that a kind does not set stay zero bytes.
    const auto add = [&records, &frame](const RecordKind& kind, int row) {
        SaveRecord record;
        std::memset(&record, 0, sizeof record);
        record.ID = static_cast<int32_t>(records.size()) + 1;
        record.Tipo = kind.tipo;
        Write(kind, frame, row, record);
        records.push_back(record);
    };
    for (const RecipeRecord& entry : kRecipeRecords) {
        if (entry.place != kListRows) {
            add(entry.kind, 0);
            continue;
        }
        for (const IngredientTable* list : kIngredientLists) {
            const int rows = RowsInUse(frame, *list);
            for (int row = 0; row < rows; ++row)
                add(list->record, row);
        }
    }
    return records;
}

bool ReadableHeader(const AppFrame& frame, const SaveRecord& record)
{
    const RecordKind& header = kRecipeRecords[0].kind;
    const RecordField& version = header.fields[0];
    return record.Tipo == header.tipo && record.*version.wholeField <= frame.*version.wholeMember;
}

bool StoreRecord(AppFrame& frame, const SaveRecord& record, bool& full)
{
    full = false;
    for (const IngredientTable* list : kIngredientLists) {
        if (record.Tipo != list->record.tipo)
            continue;
        if (!Storable(list->record, record))
            return false;
        const int row = frame.*list->count;
        if (!RowFits(row)) {
            full = true;
            return false;
        }
        Read(list->record, record, frame, row);
        CommitRow(frame, *list, row);
        return true;
    }
    for (const RecipeRecord& entry : kRecipeRecords) {
        if (entry.place != kOnce || record.Tipo != entry.kind.tipo)
            continue;
        if (!Storable(entry.kind, record))
            return false;
        Read(entry.kind, record, frame, 0);
        if (entry.read)
            entry.read(frame);
        return true;
    }
    // A second header, the reserved kind 16, or a kind the tables do not have.
    return false;
}
