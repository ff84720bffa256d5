// The records of a recipe file, written from the recipe and read back into it.
#include "RecipeRecords.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "AppFrame.h"
#include "IngredientLists.h"
#include "RecordText.h"

namespace
{
// A double as the 32-bit float of a record; a finite value beyond the float range
// becomes the infinity of its sign, as the conversion would give, without relying
// on an undefined conversion.
float Narrow(double value)
{
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return static_cast<float>(std::copysign(HUGE_VAL, value));
    return static_cast<float>(value);
}

// An entered value of a record (a quantity, a temperature, a measured
// gravity) into a member of the recipe. The dialogs take finite numbers only,
// so a save never writes an infinity or a NaN there: false for one, and the
// member is left alone. The results that the calculations store (gravity,
// colour, bitterness, alcohol, estimates) are read as they stand, since a
// result that could not be computed is saved as it is.
template <class Member>
bool Store(Member& member, float value)
{
    if (!std::isfinite(value))
        return false;
    member = value;
    return true;
}

bool Finite(float first, float second)
{
    return std::isfinite(first) && std::isfinite(second);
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
    const int hops = RowsInUse(frame, kHops);
    const int malts = RowsInUse(frame, kMalts);
    const int sugars = RowsInUse(frame, kSugars);
    std::vector<SaveRecord> records;
    records.reserve(static_cast<size_t>(19 + hops + malts + sugars));

    // Fields that a kind does not set stay zero bytes.
    const auto add = [&records](int32_t tipo) -> SaveRecord& {
        SaveRecord record;
        std::memset(&record, 0, sizeof record);
        record.ID = static_cast<int32_t>(records.size()) + 1;
        record.Tipo = tipo;
        records.push_back(record);
        return records.back();
    };

    add(kTipoVersione).Campo1 = frame.versione_tabelle;
    {
        // The name as it is stored: at most 59 bytes, always followed by a NUL.
        SaveRecord& record = add(kTipoNome);
        const size_t length = strnlen(frame.nome, sizeof frame.nome);
        std::memcpy(record.Campo0, frame.nome,
                    length < sizeof record.Campo0 - 1 ? length : sizeof record.Campo0 - 1);
    }
    add(kTipoLitri).Campo1 = frame.litri;
    add(kTipoTempFermentazione).Campo2 = frame.temp_fermentazione;
    for (int i = 0; i < hops; ++i) {
        SaveRecord& record = add(kTipoLuppolo);
        record.Campo1 = frame.luppolo_id[i];
        record.Campo2 = Narrow(frame.luppolo_grammi[i]);
        record.Campo3 = Narrow(frame.luppolo_alfa[i]);
        record.Campo5 = frame.luppolo_minuti[i];
    }
    for (int i = 0; i < malts; ++i) {
        SaveRecord& record = add(kTipoMalto);
        record.Campo1 = frame.malto_id[i];
        record.Campo2 = Narrow(frame.malto_kg[i]);
        record.Campo3 = Narrow(frame.malto_efficienza[i]);
    }
    for (int i = 0; i < sugars; ++i) {
        SaveRecord& record = add(kTipoZucchero);
        record.Campo1 = frame.zucchero_id[i];
        record.Campo2 = Narrow(frame.zucchero_kg[i]);
    }
    add(kTipoOg).Campo2 = frame.og;
    add(kTipoOgMisurata).Campo2 = frame.og_misurata;
    add(kTipoFg).Campo2 = frame.fg;
    add(kTipoFgCorretta).Campo2 = frame.fg_corretta;
    add(kTipoColore).Campo2 = frame.colore;
    add(kTipoIbu).Campo2 = frame.ibu;
    add(kTipoAbv).Campo2 = frame.abv;
    add(kTipoStileCarbonazione).Campo1 = frame.stile_carbonazione;
    add(kTipoCo2Volumi).Campo2 = frame.co2_volumi;
    add(kTipoZuccheroFermentabile).Campo2 = frame.zucchero_fermentabile;
    {
        SaveRecord& record = add(kTipoLievito);
        record.Campo1 = frame.lievito_id;
        record.Campo2 = frame.lievito_quantita;
        record.Campo5 = frame.lievito_unita;
    }
    {
        SaveRecord& record = add(kTipoStimeFg);
        record.Campo2 = frame.fg_stima_a;
        record.Campo3 = frame.fg_stima_b;
    }
    {
        SaveRecord& record = add(kTipoStile);
        record.Campo1 = frame.stile_categoria;
        record.Campo5 = frame.stile_id;
    }
    add(kTipoTipoCarbonazione).Campo1 = frame.tipo_carbonazione;
    // The krausen gravity is kept as a whole number (1040.7 becomes 1040).
    add(kTipoOgKrausen).Campo2 = std::trunc(frame.og_krausen);
    return records;
}

bool StoreRecord(AppFrame& frame, const SaveRecord& record, int& hops, int& malts, int& sugars,
                 bool& full)
{
    full = false;
    switch (record.Tipo) {
    case kTipoNome: {
        // Up to the NUL, never past the field.
        const size_t length = strnlen(record.Campo0, sizeof record.Campo0);
        std::memset(frame.nome, 0, sizeof frame.nome);
        std::memcpy(frame.nome, record.Campo0, length);
        SetRecipeTitle(frame);
        return true;
    }
    case kTipoLitri:
        frame.litri = record.Campo1;
        return true;
    case kTipoTempFermentazione:
        return Store(frame.temp_fermentazione, record.Campo2);
    case kTipoLuppolo:
        if (!Finite(record.Campo2, record.Campo3))
            return false;
        if (!RowFits(hops)) {
            full = true;
            return false;
        }
        frame.luppolo_id[hops] = record.Campo1;
        frame.luppolo_grammi[hops] = record.Campo2;
        frame.luppolo_alfa[hops] = record.Campo3;
        frame.luppolo_minuti[hops] = record.Campo5;
        ++hops;
        return true;
    case kTipoMalto:
        if (!Finite(record.Campo2, record.Campo3))
            return false;
        if (!RowFits(malts)) {
            full = true;
            return false;
        }
        frame.malto_id[malts] = record.Campo1;
        frame.malto_kg[malts] = record.Campo2;
        frame.malto_efficienza[malts] = record.Campo3;
        ++malts;
        return true;
    case kTipoZucchero:
        if (!std::isfinite(record.Campo2))
            return false;
        if (!RowFits(sugars)) {
            full = true;
            return false;
        }
        frame.zucchero_id[sugars] = record.Campo1;
        frame.zucchero_kg[sugars] = record.Campo2;
        ++sugars;
        return true;
    case kTipoIbu:
        frame.ibu = record.Campo2;
        return true;
    case kTipoOg:
        frame.og = record.Campo2;
        return true;
    case kTipoOgMisurata:
        return Store(frame.og_misurata, record.Campo2);
    case kTipoFg:
        frame.fg = record.Campo2;
        return true;
    case kTipoFgCorretta:
        frame.fg_corretta = record.Campo2;
        return true;
    case kTipoAbv:
        frame.abv = record.Campo2;
        return true;
    case kTipoCo2Volumi:
        return Store(frame.co2_volumi, record.Campo2);
    case kTipoZuccheroFermentabile:
        return Store(frame.zucchero_fermentabile, record.Campo2);
    case kTipoStileCarbonazione:
        frame.stile_carbonazione = record.Campo1;
        return true;
    case kTipoColore:
        frame.colore = record.Campo2;
        return true;
    case kTipoLievito:
        if (!std::isfinite(record.Campo2))
            return false;
        frame.lievito_id = record.Campo1;
        frame.lievito_quantita = record.Campo2;
        frame.lievito_unita = record.Campo5;
        return true;
    case kTipoStimeFg:
        frame.fg_stima_a = record.Campo2;
        frame.fg_stima_b = record.Campo3;
        return true;
    case kTipoStile:
        frame.stile_categoria = record.Campo1;
        frame.stile_id = record.Campo5;
        return true;
    case kTipoTipoCarbonazione:
        frame.tipo_carbonazione = record.Campo1;
        return true;
    case kTipoOgKrausen:
        return Store(frame.og_krausen, record.Campo2);
    default:
        // A second header, the reserved kind 16, or a kind the table does not have.
        return false;
    }
}
