// The reader of the text recipes of the previous edition.
#include "TextRecipe.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include <wx/filefn.h>

#include "AppFrame.h"
#include "IngredientLists.h"
#include "TokenFile.h"

namespace
{
// Line 1 is read as the previous edition read it, with a line reader of 99
// characters; the tokens are short numbers.
constexpr size_t kNameLineChars = 99;
constexpr size_t kTokenChars = 63;

// The tokens of a text recipe as its format types them. An integer is held to
// the int32 range: a count or an index beyond the lists is refused where it is
// met. A recipe keeps its reals in single precision, as its file does: a real
// that single precision cannot hold (an infinity, a NaN, 1e308) is no value of a
// recipe, reads as 0 and refuses the text once it is read.
class RecipeTokens
{
public:
    explicit RecipeTokens(TokenFile& file) : m_file(file) {}

    int32_t Int() { return m_file.NextInt(OutOfRange::Saturate); }
    double Real() { return m_file.NextReal(OutOfRange::Refuse); }
    float Float() { return static_cast<float>(Real()); }

    // Skips a token that is read and ignored.
    void Skip()
    {
        std::string token;
        m_file.NextToken(token);
    }

private:
    TokenFile& m_file;
};
} // namespace

TextRecipeResult ReadTextRecipe(AppFrame& frame, const wxString& path)
{
    // A folder opens for reading on this system but reads nothing.
    if (wxDirExists(path))
        return TextRecipeResult::Unreadable;
    TokenFile file(path.fn_str(), kTokenChars);
    if (!file.IsOpen() || file.HoldsNul())
        return TextRecipeResult::Unreadable;
    RecipeTokens text(file);

    // Without a first line the name stays as it was.
    std::string name;
    if (file.NextLine(name, kNameLineChars)) {
        std::memset(frame.nome, 0, sizeof frame.nome);
        std::memcpy(frame.nome, name.data(), std::min(name.size(), sizeof frame.nome - 1));
    }
    frame.litri = text.Int();
    const int32_t hops = text.Int();
    const int32_t fermentables = text.Int();
    // Malts and sugars share the count: together they fill at most both lists.
    if (hops < 0 || hops > AppFrame::kMaxRows || fermentables < 0 ||
        fermentables > 2 * AppFrame::kMaxRows)
        return TextRecipeResult::Damaged;

    frame.n_luppoli = hops;
    for (int i = 0; i < hops; ++i) {
        const int32_t old_index = text.Int();
        frame.luppolo_id[i] = old_index == INT32_MAX ? INT32_MAX : old_index + 1;
        frame.luppolo_grammi[i] = text.Real();
        frame.luppolo_alfa[i] = text.Real();
        frame.luppolo_minuti[i] = text.Int();
    }

    const int32_t old_malts = std::min(frame.n_vecchi_malti, static_cast<int32_t>(AppFrame::kMaxRows));
    int malts = 0, sugars = 0;
    for (int k = 0; k < fermentables; ++k) {
        const int32_t old_index = text.Int();
        if (old_index < 0 || old_index >= old_malts)
            return TextRecipeResult::Damaged;
        const int32_t id = frame.vecchi_malti_id[old_index];
        // The old table names a sugar by an ID above 1000.
        if (id > 1000) {
            if (!RowFits(sugars))
                return TextRecipeResult::Damaged;
            frame.zucchero_id[sugars] = id;
            frame.zucchero_kg[sugars] = text.Real();
            text.Skip(); // a sugar row has no efficiency; its token is ignored
            ++sugars;
        } else {
            if (!RowFits(malts))
                return TextRecipeResult::Damaged;
            frame.malto_id[malts] = id;
            frame.malto_kg[malts] = text.Real();
            frame.malto_efficienza[malts] = text.Real();
            ++malts;
        }
    }
    frame.n_malti = malts;
    frame.n_zuccheri = sugars;

    frame.og = text.Float();
    frame.fg = text.Float();
    frame.ibu = text.Float();
    frame.temp_fermentazione = text.Float();
    frame.abv = text.Float();
    frame.fg_corretta = text.Float();

    // A file of the first version ends before its version.
    const int32_t version = file.AtEnd() ? 1 : text.Int();
    if (version == 2) {
        frame.og_misurata = text.Float();
        frame.co2_volumi = text.Float();
        frame.zucchero_fermentabile = text.Float();
        frame.stile_carbonazione = text.Int();
    }
    file.Close();

    if (file.MetOutOfRange())
        return TextRecipeResult::Damaged;
    return version > frame.versione_tabelle ? TextRecipeResult::NewerTables
                                            : TextRecipeResult::Read;
}
