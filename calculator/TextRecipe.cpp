// The reader of the text recipes of the previous edition.
#include "TextRecipe.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <wx/filefn.h>

#include "AppFrame.h"
#include "CNumbers.h"
#include "IngredientLists.h"

namespace
{
// A text recipe: its first line, then whitespace-separated tokens. The file is
// read as the previous edition read it in text mode, where a CR LF pair is one
// line break.
class TextRecipe
{
public:
    explicit TextRecipe(const wxString& path)
    {
        // A folder opens for reading on this system but reads nothing.
        if (!wxDirExists(path))
            m_file = std::fopen(path.fn_str(), "rb");
    }
    ~TextRecipe() { Close(); }
    TextRecipe(const TextRecipe&) = delete;
    TextRecipe& operator=(const TextRecipe&) = delete;

    bool IsOpen() const { return m_file != nullptr; }

    // True when a NUL byte stands anywhere in the file: a text recipe never
    // holds one. Reads the file through, then starts again at its beginning.
    bool HoldsNul()
    {
        char chunk[1 << 16];
        bool found = false;
        size_t got;
        while (!found && (got = std::fread(chunk, 1, sizeof chunk, m_file)) > 0)
            found = std::memchr(chunk, '\0', got) != nullptr;
        std::rewind(m_file);
        return found;
    }

    void Close()
    {
        if (m_file)
            std::fclose(m_file);
        m_file = nullptr;
    }

    // Line 1 as a line reader of at most 99 characters gives it, with its last
    // character (the line break) removed. False when nothing could be read.
    bool FirstLine(char (&name)[AppFrame::kRowBytes])
    {
        char line[kLineChars + 1];
        size_t read = 0;
        while (read < kLineChars) {
            const int c = Get();
            if (c == EOF)
                break;
            line[read++] = static_cast<char>(c);
            if (c == '\n')
                break;
        }
        if (read == 0)
            return false;
        line[read] = '\0';
        const size_t length = std::strlen(line);
        if (length > 0)
            line[length - 1] = '\0';
        std::memset(name, 0, sizeof name);
        std::memcpy(name, line, std::strlen(line));
        return true;
    }

    // The next token; false at the end of the text. The format's tokens are short
    // numbers: what a token holds past kTokenChars characters is skipped.
    bool NextToken(std::string& token)
    {
        return ::NextToken([this] { return Get(); }, token, kTokenChars);
    }

    // An integer token: the longest leading decimal number, held to the int32
    // range; 0 for a token that does not begin with a number or a text that ended.
    int32_t Int()
    {
        std::string token;
        return NextToken(token) ? ToInt32(token) : 0;
    }

    // A real token, likewise. A recipe keeps its numbers in single precision
    // (its file does): a token whose number is not finite there (an infinity,
    // a NaN, 1e308) is no value of a recipe, and marks the text as damaged.
    double Real()
    {
        std::string token;
        if (!NextToken(token))
            return 0.0;
        if (!std::isfinite(ToFloat(token))) {
            m_unholdable = true;
            return 0.0;
        }
        return ToDouble(token);
    }

    float Float() { return static_cast<float>(Real()); }

    // Skips a token that is read and ignored.
    void Skip()
    {
        std::string token;
        NextToken(token);
    }

    // True when a real token held a number that a recipe cannot hold.
    bool HeldUnholdableNumber() const { return m_unholdable; }

private:
    static constexpr size_t kLineChars = 99;
    static constexpr size_t kTokenChars = 63;

    // The next character, a CR LF pair given as one line feed.
    int Get()
    {
        if (!m_file)
            return EOF;
        const int c = std::getc(m_file);
        if (c == '\r') {
            const int next = std::getc(m_file);
            if (next == '\n')
                return '\n';
            if (next != EOF)
                std::ungetc(next, m_file);
        }
        return c;
    }

    std::FILE* m_file = nullptr;
    bool m_unholdable = false;
};
} // namespace

TextRecipeResult ReadTextRecipe(AppFrame& frame, const wxString& path)
{
    TextRecipe text(path);
    if (!text.IsOpen() || text.HoldsNul())
        return TextRecipeResult::Unreadable;

    text.FirstLine(frame.nome);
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
    std::string token;
    int32_t version = 1;
    if (text.NextToken(token))
        version = ToInt32(token);
    if (version == 2) {
        frame.og_misurata = text.Float();
        frame.co2_volumi = text.Float();
        frame.zucchero_fermentabile = text.Float();
        frame.stile_carbonazione = text.Int();
    }
    text.Close();

    if (text.HeldUnholdableNumber())
        return TextRecipeResult::Damaged;
    return version > frame.versione_tabelle ? TextRecipeResult::NewerTables
                                            : TextRecipeResult::Read;
}
