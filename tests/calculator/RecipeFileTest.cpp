// Recipe files on a real main window: the save and open commands with their
// file dialogs, the records written and read through the record manager, the
// refusals and their boxes, and the text recipes of the previous edition.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "ChildProcess.h"
#include "FailingEntries.h"
#include "FileDialog.h"
#include "FixtureData.h"
#include "RecipeWindow.h"
#include "TempFolder.h"

namespace
{
using calc::MakeRecord;
using calc::Utf8;
using testsupport::FolderEntries;
using testsupport::ReadFileBytes;

// The file filter both recipe file dialogs must offer, compared as UTF-8.
const char kFilter[] = "File WxWindows Tavrolix (*.qzx)|*.qzx|File FLTK Tavrolix (*.qzk)|*.qzk|"
                       "Tutti i files (*.*)|*.*";
// Title and text of the box for a file made with newer tables; they are compared with the box's
// UTF-8.
const std::string kNewerTitle = u8"Questo file \u00e8 di una versione pi\u00f9 recente";
const std::string kNewerText =
    u8"Non \u00e8 possibile aprire questo file perch\u00e8 prodotto con una versione\n"
    u8"pi\u00f9 recente delle tabelle, perci\u00f2 non sar\u00e0 aperto!\n"
    u8"Per aprirlo scaricare la versione pi\u00f9 recente delle tabelle\n"
    u8"dal sito www.tavrolix.example.org!";
// Title and text of the box for a file that cannot be read as a recipe.
const std::string kDamagedTitle = u8"Questo file non pu\u00f2 essere aperto!";
const std::string kDamagedText = u8"Non \u00e8 possibile aprire questo file!\n"
                                 u8"Questo file potrebbe essere rovinato\n"
                                 u8"o potrebbe non essere un file generato da Tavrolix!!";

// mt19937's output is fixed by the standard, so a seed gives the same bytes on every run and the
// damaged-file cases repeat exactly. Each byte is one generator value taken modulo 256.
std::string RandomBytes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() % 256);
    return bytes;
}

class RecipeFileTest : public calc::RecipeWindowTest
{
public:
    // Paths inside the fixture's temporary folder, as UTF-8.
    std::string File(const char* name) const { return Utf8(folder.Path()) + "/" + name; }

    // A recipe with a value in every member a recipe file carries; the doubles
    // are not exact in single precision.
    void FillRecipe(int hops, int malts, int sugars)
    {
        // The apostrophe makes the name a case that is proposed unchanged as a file name.
        std::strcpy(frame->nome, "Bionda d'estate");
        frame->litri = 21;
        frame->temp_fermentazione = 18.5f;
        // Hop i weighs 20.1+i g with alpha 4.3+i, boiled for 60-15i minutes. The second hop is
        // therefore 21.1 g, 5.3 and 45 minutes, the values the first save test checks.
        for (int i = 0; i < hops; ++i)
            AddHop(20.1 + i, 4.3 + i, 60 - 15 * i);
        for (int i = 0; i < malts; ++i)
            AddMalt(calc::kPils + i, 4.1 + i, 72.3);
        for (int i = 0; i < sugars; ++i)
            AddSugar(calc::kDestrosio, 0.3 + i);
        frame->og = 1048.25f;
        frame->og_misurata = 1047.0f;
        frame->fg = 1011.5f;
        frame->fg_corretta = 1011.25f;
        frame->colore = 4.5f;
        frame->ibu = 27.75f;
        frame->abv = 4.875f;
        frame->stile_carbonazione = 1;
        frame->co2_volumi = 2.4f;
        frame->zucchero_fermentabile = 90.0f;
        frame->lievito_id = calc::kYeast;
        frame->lievito_quantita = 11.5f;
        frame->lievito_unita = 1;
        frame->fg_stima_a = 1014.5f;
        frame->fg_stima_b = 1009.5f;
        frame->stile_categoria = 1;
        frame->stile_id = 12;
        frame->tipo_carbonazione = 1;
        // The save cuts this value to a whole number, so 1040.7 reads back as 1040.
        frame->og_krausen = 1040.7f;
    }

    // The save dialog is answered with path, and what that dialog was shown is kept in seen for
    // the checks.
    void Save(const std::string& path)
    {
        gui::FileDialogScript dialogs({wxString::FromUTF8(path.c_str())});
        calc::SendCommand(*frame, AppFrame::ID_SALVA);
        seen = dialogs.Dialogs();
    }

    // As Save, through the open command.
    void Open(const std::string& path)
    {
        gui::FileDialogScript dialogs({wxString::FromUTF8(path.c_str())});
        calc::SendCommand(*frame, AppFrame::ID_APRI);
        seen = dialogs.Dialogs();
    }

    std::string Title() const { return Utf8(frame->GetTitle()); }

    // The recipe was reset and the title with it.
    void ExpectReset()
    {
        // The values init gives a new recipe.
        EXPECT_STREQ(frame->nome, "Nuova Ricetta");
        EXPECT_EQ(frame->n_luppoli, 0);
        EXPECT_EQ(frame->n_malti, 0);
        EXPECT_EQ(frame->n_zuccheri, 0);
        EXPECT_EQ(frame->litri, 23);
        EXPECT_EQ(frame->og, 0.0f);
        EXPECT_EQ(frame->luppolo_id[0], 0);
        EXPECT_EQ(frame->stile_carbonazione, -1);
        EXPECT_EQ(Title(), "Tavrolix - Nuova Ricetta");
    }

    // A recipe to open files over, named and titled "Prima".
    void FillFirstRecipe()
    {
        // init first, so each list starts empty and FillRecipe adds exactly one hop, one malt and
        // one sugar.
        frame->init();
        FillRecipe(1, 1, 1);
        std::strcpy(frame->nome, "Prima");
        // Set by hand because FillRecipe leaves the title alone.
        frame->SetTitle("Tavrolix - Prima");
    }

    // The recipe of FillFirstRecipe is there as it was.
    void ExpectFirstRecipe()
    {
        EXPECT_STREQ(frame->nome, "Prima");
        EXPECT_EQ(Title(), "Tavrolix - Prima");
        EXPECT_EQ(frame->n_luppoli, 1);
        EXPECT_EQ(frame->n_malti, 1);
        EXPECT_EQ(frame->litri, 21);
        EXPECT_EQ(frame->og, 1048.25f);
        // Compared exactly against the double 20.1, since this recipe was never narrowed through a
        // file.
        EXPECT_EQ(frame->luppolo_grammi[0], 20.1);
    }

    void ExpectOneBox(const gui::DialogScript& boxes, const std::string& title,
                      const std::string& text)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on to its next checks.
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(Utf8(boxes.Shown()[0].title), title);
        EXPECT_EQ(Utf8(boxes.Shown()[0].message), text);
        // An error icon and an OK button.
        EXPECT_TRUE(boxes.Shown()[0].style & wxICON_ERROR);
        EXPECT_TRUE(boxes.Shown()[0].style & wxOK);
    }

    // A header of this table version followed by these records, numbered on.
    std::vector<SaveRecord> WithHeader(int32_t version, std::vector<SaveRecord> records)
    {
        // The header is a record of the version kind whose Campo1 holds the table version.
        SaveRecord header = MakeRecord(1, kTipoVersione);
        header.Campo1 = version;
        records.insert(records.begin(), header);
        // IDs are renumbered from 1 after the header goes first: header 1, the first given record
        // 2, and so on.
        for (size_t i = 0; i < records.size(); ++i)
            records[i].ID = static_cast<int32_t>(i) + 1;
        return records;
    }

    static SaveRecord Record(int32_t tipo, int32_t campo1, float campo2 = 0, float campo3 = 0,
                             int32_t campo5 = 0)
    {
        // ID 0; WithHeader numbers the records it is given.
        SaveRecord record = MakeRecord(0, tipo);
        record.Campo1 = campo1;
        record.Campo2 = campo2;
        record.Campo3 = campo3;
        record.Campo5 = campo5;
        return record;
    }

    static SaveRecord NameRecord(const std::string& bytes)
    {
        SaveRecord record = MakeRecord(0, kTipoNome);
        // Copied without a terminator, and cut at the field's size. A name as long as the field or
        // longer leaves no NUL in it.
        std::memcpy(record.Campo0, bytes.data(), std::min(bytes.size(), sizeof record.Campo0));
        return record;
    }

    void WriteText(const std::string& path, const std::string& bytes)
    {
        ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes));
    }

    // The dialogs the last Save or Open showed.
    std::vector<gui::FileDialogScript::Seen> seen;
};

// --- Save -------------------------------------------------------------------------------

TEST_F(RecipeFileTest, SavingTwoHopsThreeMaltsAndASugarWrites25RecordsInKindOrder)
{
    // Two hops, three malts and a sugar make six row records; with the nineteen single records
    // that gives 25.
    FillRecipe(2, 3, 1);
    const std::string path = File("bionda.qzx");
    // Made before the save so it records any box the save shows.
    gui::DialogScript boxes;
    Save(path);
    EXPECT_TRUE(boxes.Shown().empty());

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(Utf8(seen[0].message), "Salva la ricetta su file");
    EXPECT_EQ(Utf8(seen[0].defaultFile), "Bionda d'estate");
    // The dialog proposes no folder, only a name.
    EXPECT_EQ(Utf8(seen[0].defaultDir), "");
    EXPECT_EQ(Utf8(seen[0].wildcard), kFilter);
    EXPECT_TRUE(seen[0].style & wxFD_SAVE);
    EXPECT_TRUE(seen[0].style & wxFD_OVERWRITE_PROMPT);

    const std::vector<SaveRecord> records = calc::ReadRecipeFile(path);
    // The kind of each record in file order. A repeated kind is a list row, and each list's rows
    // are written together.
    const int32_t kinds[] = {7, 0, 1, 2, 3, 3, 4, 4, 4, 5, 8, 9, 10, 11, 17, 6, 12,
                             15, 13, 14, 18, 19, 20, 21, 22};
    ASSERT_EQ(records.size(), 25u);
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        // IDs run from 1 with no gap.
        EXPECT_EQ(records[i].ID, static_cast<int32_t>(i) + 1);
        EXPECT_EQ(records[i].Tipo, kinds[i]);
        // Bytes no kind sets are zero.
        for (uint8_t byte : records[i].Campo4)
            EXPECT_EQ(byte, 0);
        // Only the name record uses Campo0; every other record's text starts with a NUL.
        if (records[i].Tipo != kTipoNome) {
            EXPECT_EQ(records[i].Campo0[0], '\0');
        }
    }
    // Index 0 is the header, 1 the name, 2 the litres and 3 the temperature, so index 5 is the
    // second hop: 21.1 g, 5.3, 45 minutes.
    EXPECT_EQ(records[0].Campo1, 2) << "the data-table version";
    EXPECT_STREQ(records[1].Campo0, "Bionda d'estate");
    EXPECT_EQ(records[2].Campo1, 21);
    EXPECT_EQ(records[3].Campo2, 18.5f);
    EXPECT_EQ(records[5].Campo1, 2);
    // Compared as floats because the double 21.1 is narrowed when written.
    EXPECT_EQ(records[5].Campo2, static_cast<float>(21.1));
    EXPECT_EQ(records[5].Campo3, static_cast<float>(5.3));
    EXPECT_EQ(records[5].Campo5, 45);
    // Index 8 is the third malt: kPils+2, 6.1 kg, 72.3.
    EXPECT_EQ(records[8].Campo1, calc::kPils + 2);
    EXPECT_EQ(records[8].Campo2, static_cast<float>(6.1));
    EXPECT_EQ(records[8].Campo3, static_cast<float>(72.3));
    EXPECT_EQ(records[9].Campo1, calc::kDestrosio);
    EXPECT_EQ(records[9].Campo2, static_cast<float>(0.3));
    EXPECT_EQ(records[14].Campo2, 4.5f) << "colour";
    EXPECT_EQ(records[17].Campo1, 1) << "carbonation style";
    EXPECT_EQ(records[20].Campo1, calc::kYeast);
    EXPECT_EQ(records[20].Campo2, 11.5f);
    EXPECT_EQ(records[20].Campo5, 1);
    EXPECT_EQ(records[21].Campo2, 1014.5f);
    EXPECT_EQ(records[21].Campo3, 1009.5f);
    EXPECT_EQ(records[22].Campo1, 1);
    EXPECT_EQ(records[22].Campo5, 12);
    EXPECT_EQ(records[23].Campo1, 1);
    EXPECT_EQ(records[24].Campo2, 1040.0f) << "the krausen gravity cut to a whole number";

    // The working directory is back at the program folder after the save dialog.
    EXPECT_EQ(wxGetCwd(), frame->app_dir);
    EXPECT_EQ(Title(), "Tavrolix - Nuova Ricetta") << "saving does not retitle";
}

TEST_F(RecipeFileTest, SaveThenOpenGivesBackTheRecipeNarrowedToFloats)
{
    // Three hops, two malts and two sugars, so every list holds more than one row.
    FillRecipe(3, 2, 2);
    const std::string path = File("andata.qzx");
    Save(path);

    // The recipe is reset, so every value checked after Open comes from the file.
    frame->init();
    // Enabled beforehand so that opening a file can be seen to disable it.
    frame->menu_calcola->Enable(AppFrame::ID_CONFRONTA, true);
    gui::DialogScript boxes;
    Open(path);
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(Utf8(seen[0].message), "Seleziona un file da aprire");
    // The open dialog proposes no file name.
    EXPECT_EQ(Utf8(seen[0].defaultFile), "");
    EXPECT_EQ(Utf8(seen[0].wildcard), kFilter);
    EXPECT_TRUE(seen[0].style & wxFD_OPEN);

    EXPECT_STREQ(frame->nome, "Bionda d'estate");
    EXPECT_EQ(Title(), "Tavrolix - Bionda d'estate");
    // Opening a recipe disables the compare command.
    EXPECT_FALSE(frame->menu_calcola->IsEnabled(AppFrame::ID_CONFRONTA));
    EXPECT_EQ(frame->litri, 21);
    EXPECT_EQ(frame->temp_fermentazione, 18.5f);
    ASSERT_EQ(frame->n_luppoli, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frame->luppolo_id[i], i + 1);
        // The grams went through a float in the file. Read back, they equal 20.1+i narrowed to
        // float and widened again, not the double 20.1+i.
        EXPECT_EQ(frame->luppolo_grammi[i], static_cast<double>(static_cast<float>(20.1 + i)));
        EXPECT_EQ(frame->luppolo_alfa[i], static_cast<double>(static_cast<float>(4.3 + i)));
        EXPECT_EQ(frame->luppolo_minuti[i], 60 - 15 * i);
    }
    ASSERT_EQ(frame->n_malti, 2);
    EXPECT_EQ(frame->malto_id[1], calc::kPils + 1);
    EXPECT_EQ(frame->malto_kg[1], static_cast<double>(static_cast<float>(5.1)));
    EXPECT_EQ(frame->malto_efficienza[1], static_cast<double>(static_cast<float>(72.3)));
    ASSERT_EQ(frame->n_zuccheri, 2);
    EXPECT_EQ(frame->zucchero_id[1], calc::kDestrosio);
    EXPECT_EQ(frame->zucchero_kg[1], static_cast<double>(static_cast<float>(1.3)));
    EXPECT_EQ(frame->og, 1048.25f);
    EXPECT_EQ(frame->og_misurata, 1047.0f);
    EXPECT_EQ(frame->fg, 1011.5f);
    EXPECT_EQ(frame->fg_corretta, 1011.25f);
    EXPECT_EQ(frame->colore, 4.5f);
    EXPECT_EQ(frame->ibu, 27.75f);
    EXPECT_EQ(frame->abv, 4.875f);
    EXPECT_EQ(frame->stile_carbonazione, 1);
    EXPECT_EQ(frame->co2_volumi, 2.4f);
    EXPECT_EQ(frame->zucchero_fermentabile, 90.0f);
    EXPECT_EQ(frame->lievito_id, calc::kYeast);
    EXPECT_EQ(frame->lievito_quantita, 11.5f);
    EXPECT_EQ(frame->lievito_unita, 1);
    EXPECT_EQ(frame->fg_stima_a, 1014.5f);
    EXPECT_EQ(frame->fg_stima_b, 1009.5f);
    EXPECT_EQ(frame->stile_categoria, 1);
    EXPECT_EQ(frame->stile_id, 12);
    EXPECT_EQ(frame->tipo_carbonazione, 1);
    // Cut to a whole number by the save, as in the first save test.
    EXPECT_EQ(frame->og_krausen, 1040.0f);
    EXPECT_EQ(wxGetCwd(), frame->app_dir);
}

// The bytes of a record, in hexadecimal, for a failure message.
std::string Hex(const SaveRecord& record)
{
    // Two lowercase digits per byte, high half first: a byte of 74 gives "4a". Padding bytes are
    // printed too, since the whole object is read.
    static const char kDigits[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    std::string text;
    for (size_t i = 0; i < sizeof record; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

// Record by record, all 88 bytes of each.
void ExpectSameBytes(const std::vector<SaveRecord>& records,
                     const std::vector<SaveRecord>& expected)
{
    // Differing counts end this helper before any record is compared.
    ASSERT_EQ(records.size(), expected.size());
    // The record number in the message counts from 1, as the file's IDs do.
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(Hex(records[i]), Hex(expected[i])) << "record " << i + 1;
}

TEST_F(RecipeFileTest, EveryByteOfTheSavedRecordsIsWhatTheKindsSay)
{
    // NaN never equals itself, so this test compares records by their bytes rather than with ==.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    FillRecipe(2, 1, 2);
    // Past the NUL the name holds old bytes, which are not written.
    std::memset(frame->nome, 'z', sizeof frame->nome - 1);
    // "Rossa" and its NUL over the 'z' bytes, which stay behind it in nome.
    std::memcpy(frame->nome, "Rossa\0", 6);
    frame->luppolo_grammi[1] = 1e300; // beyond the floats: an infinity
    frame->malto_kg[0] = -1e300;
    frame->ibu = nan;          // a result is written as it stands
    frame->og_krausen = -1040.7f; // cut toward zero
    // Written as it stands: -1 in Campo1.
    frame->stile_carbonazione = -1;
    const std::string path = File("byte.qzx");
    Save(path);

    // The whole expected file: a version-2 header, then one record per member in kind order,
    // numbered by WithHeader.
    std::vector<SaveRecord> expected = WithHeader(2, {
        NameRecord("Rossa"),
        Record(kTipoLitri, 21),
        Record(kTipoTempFermentazione, 0, 18.5f),
        Record(kTipoLuppolo, 1, static_cast<float>(20.1), static_cast<float>(4.3), 60),
        Record(kTipoLuppolo, 2, std::numeric_limits<float>::infinity(), static_cast<float>(5.3),
               45),
        Record(kTipoMalto, calc::kPils, -std::numeric_limits<float>::infinity(),
               static_cast<float>(72.3)),
        Record(kTipoZucchero, calc::kDestrosio, static_cast<float>(0.3)),
        Record(kTipoZucchero, calc::kDestrosio, static_cast<float>(1.3)),
        Record(kTipoOg, 0, 1048.25f),
        Record(kTipoOgMisurata, 0, 1047.0f),
        Record(kTipoFg, 0, 1011.5f),
        Record(kTipoFgCorretta, 0, 1011.25f),
        Record(kTipoColore, 0, 4.5f),
        Record(kTipoIbu, 0, nan),
        Record(kTipoAbv, 0, 4.875f),
        Record(kTipoStileCarbonazione, -1),
        Record(kTipoCo2Volumi, 0, 2.4f),
        Record(kTipoZuccheroFermentabile, 0, 90.0f),
        Record(kTipoLievito, calc::kYeast, 11.5f, 0.0f, 1),
        Record(kTipoStimeFg, 0, 1014.5f, 1009.5f),
        Record(kTipoStile, 1, 0.0f, 0.0f, 12),
        Record(kTipoTipoCarbonazione, 1),
        Record(kTipoOgKrausen, 0, -1040.0f),
    });
    // Every byte of every record is compared, padding and unused fields included.
    ExpectSameBytes(calc::ReadRecipeFile(path), expected);
}

TEST_F(RecipeFileTest, ARecipeOpenedAndSavedAgainIsTheSameRecordsByteForByte)
{
    // Three hops, two malts and two sugars give seven rows plus nineteen single records: 26.
    FillRecipe(3, 2, 2);
    // Zeroed first, so the 70 'n' bytes have a terminator after them. Only the first 59 are saved.
    std::memset(frame->nome, 0, sizeof frame->nome);
    std::memset(frame->nome, 'n', 70);
    // Non-finite results, which the save writes as they stand and the open accepts.
    frame->abv = std::numeric_limits<float>::quiet_NaN();
    frame->fg_stima_b = -std::numeric_limits<float>::infinity();
    const std::string first = File("prima.qzx");
    Save(first);

    // The recipe is reset, so the second save is built only from what the open read.
    frame->init();
    gui::DialogScript boxes;
    Open(first);
    EXPECT_TRUE(boxes.Shown().empty());
    const std::string second = File("seconda.qzx");
    Save(second);
    const std::vector<SaveRecord> records = calc::ReadRecipeFile(first);
    ASSERT_EQ(records.size(), 26u);
    // The second save must be the first one's records, byte for byte.
    ExpectSameBytes(calc::ReadRecipeFile(second), records);
}

TEST_F(RecipeFileTest, NamesAreSavedAsTheirFirst59BytesAndNeverAsFormats)
{
    struct Case
    {
        std::string stored; // Windows-1252 bytes
        std::string read_back;
        std::string title; // UTF-8
    };
    // Longer than a name record holds: only the first 59 bytes are kept.
    const std::string seventy(70, 'x');
    // Cases: a cut name; percent signs, which must come through as literal text; Windows-1252
    // bytes that the title shows as UTF-8 letters; and an empty name, which gives just the title
    // prefix.
    const Case cases[] = {
        {seventy, std::string(59, 'x'), "Tavrolix - " + std::string(59, 'x')},
        {"Birra 100% %s %d %n", "Birra 100% %s %d %n", "Tavrolix - Birra 100% %s %d %n"},
        {"Birra \xE8 \x80uro", "Birra \xE8 \x80uro", u8"Tavrolix - Birra \u00e8 \u20acuro"},
        {"", "", "Tavrolix - "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read_back);
        frame->init();
        // Zeroed so each stored name is followed by a NUL in nome.
        std::memset(frame->nome, 0, sizeof frame->nome);
        std::memcpy(frame->nome, c.stored.data(), c.stored.size());
        const std::string path = File("nome.qzx");
        Save(path);
        const std::vector<SaveRecord> records = calc::ReadRecipeFile(path);
        ASSERT_GE(records.size(), 2u);
        // The name record's text is read up to its first NUL.
        EXPECT_EQ(std::string(records[1].Campo0), c.read_back);
        // Byte 59 is NUL whatever the name's length, so at most 59 name bytes are saved.
        EXPECT_EQ(records[1].Campo0[59], '\0');

        // Reset before opening, so nome and the title can only come from the file.
        frame->init();
        Open(path);
        EXPECT_EQ(std::string(frame->nome), c.read_back);
        EXPECT_EQ(Title(), c.title);
    }
}

TEST_F(RecipeFileTest, AFailedCreateShowsTheSavingErrorBox)
{
    gui::DialogScript boxes;
    // The folders do not exist, so creating the file fails.
    Save(File("no/such/folder/ricetta.qzx"));
    ExpectOneBox(boxes, "Errore", "Errore nel Salvataggio");
    // The working directory is restored after a failed save too.
    EXPECT_EQ(wxGetCwd(), frame->app_dir);
}

// What stands at the target path before the save; make builds it.
struct TargetCase
{
    const char* what;
    void (*make)(RecipeFileTest& test, const std::string& path);
    bool inPlace; // the file itself is rewritten, keeping what the system knows of it
};

// Each case is overwritten by the same 25-record save and must then read back as the reference
// file does.
const TargetCase kTargets[] = {
    {"a new path", [](RecipeFileTest&, const std::string&) {}, false},
    {"a recipe file",
     [](RecipeFileTest& test, const std::string& path) {
         test.FillRecipe(5, 5, 5);
         test.Save(path);
         // The permission bits are set so the rewrite can be seen to keep them.
         chmod(path.c_str(), 0640);
     },
     true},
    {"a text recipe",
     [](RecipeFileTest&, const std::string& path) {
         // A text recipe at the path.
         testsupport::WriteFileBytes(path, "Vecchia\n20 0 0\n1050 1010 20 20 5 1010\n");
     },
     false},
    {"a style file", [](RecipeFileTest&, const std::string& path) { fixture::WriteStyleFile(path, {}); },
     false},
    {"a recipe file cut in half",
     [](RecipeFileTest& test, const std::string& path) {
         test.FillRecipe(5, 5, 5);
         test.Save(path);
         const std::string bytes = ReadFileBytes(path);
         // Only the first half of the saved bytes remain.
         testsupport::WriteFileBytes(path, bytes.substr(0, bytes.size() / 2));
     },
     false},
    {"a recipe file that opens but whose records cannot be read",
     [](RecipeFileTest& test, const std::string& path) {
         test.FillRecipe(5, 5, 5);
         test.Save(path);
         std::string bytes = ReadFileBytes(path);
         // The middle third is replaced by as many seeded random bytes. A 30000-byte file keeps
         // bytes 0 to 9999 and 20000 onward.
         bytes.replace(bytes.size() / 3, bytes.size() / 3, RandomBytes(bytes.size() / 3, 7));
         testsupport::WriteFileBytes(path, bytes);
     },
     false},
};

TEST_F(RecipeFileTest, ASaveLeavesTheWholeRecipeAtThePathAndNothingBesideIt)
{
    FillRecipe(2, 3, 1);
    const std::string reference = File("riferimento.qzx");
    Save(reference);
    const std::vector<SaveRecord> expected = calc::ReadRecipeFile(reference);
    ASSERT_EQ(expected.size(), 25u);

    for (const TargetCase& c : kTargets) {
        SCOPED_TRACE(c.what);
        const std::string path = File("bersaglio.qzx");
        // Removed so every case starts with nothing at the path.
        std::remove(path.c_str());
        c.make(*this, path);
        // Zero-initialised. For the new-path case stat finds nothing, but before is read only for
        // in-place cases.
        struct stat before = {};
        stat(path.c_str(), &before);
        std::set<std::string> entries = FolderEntries(Utf8(folder.Path()));
        // What the folder must hold after the save: what was there plus the target itself.
        entries.insert("bersaglio.qzx");

        // Refilled, since make may have saved a recipe of five rows of each kind.
        frame->init();
        FillRecipe(2, 3, 1);
        gui::DialogScript boxes;
        Save(path);
        EXPECT_TRUE(boxes.Shown().empty());
        const std::vector<SaveRecord> records = calc::ReadRecipeFile(path);
        ASSERT_EQ(records.size(), expected.size());
        // Whole records, padding included, compared with the reference save.
        EXPECT_EQ(std::memcmp(records.data(), expected.data(), records.size() * sizeof(SaveRecord)), 0);
        EXPECT_EQ(FolderEntries(Utf8(folder.Path())), entries) << "no log, no file half made";
        struct stat after = {};
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        if (c.inPlace) {
            // The same inode means the existing file was rewritten, not replaced by a new one.
            EXPECT_EQ(after.st_ino, before.st_ino) << "the same file";
            // 07777 keeps the permission bits along with setuid, setgid and sticky.
            EXPECT_EQ(after.st_mode & 07777, 0640u) << "its permissions kept";
        }
    }
}

// The insert, removal and commit failures handed to FailingEntries for one save; the cases leave
// the ones they do not use empty.
struct SaveFailureCase
{
    const char* what;
    bool overARecipe; // else a new path
    testsupport::Failing insert, remove, commit;
};

// Three cases over a saved recipe and two over a new path.
const SaveFailureCase kSaveFailures[] = {
    {"an insert over a recipe file", true, {3, ISAM_IO_ERROR}, {}, {}},
    {"a deletion over a recipe file", true, {}, {4, ISAM_LOST_POSITION}, {}},
    {"the commit over a recipe file", true, {}, {}, {1, ISAM_IO_ERROR}},
    {"an insert into a new file", false, {20, ISAM_IO_ERROR}, {}, {}},
    {"the commit of a new file", false, {}, {}, {1, ISAM_FILE_ACCESS_DENIED}},
};

TEST_F(RecipeFileTest, ASaveThatFailsShowsTheBoxAndLeavesWhatWasThere)
{
    for (const SaveFailureCase& c : kSaveFailures) {
        SCOPED_TRACE(c.what);
        const std::string path = File("fallita.qzx");
        // Removed so the new-path cases find no file.
        std::remove(path.c_str());
        if (c.overARecipe) {
            FillRecipe(5, 5, 5);
            Save(path);
        }
        // Read before the failing save so the path can be compared afterwards. For a new path this
        // is whatever ReadRecipeFile gives with no file there.
        const std::vector<SaveRecord> old = calc::ReadRecipeFile(path);
        const std::set<std::string> entries = FolderEntries(Utf8(folder.Path()));

        frame->init();
        FillRecipe(2, 3, 1);
        gui::DialogScript boxes;
        {
            // Scoped so the failures are in place for this one save only.
            testsupport::FailingEntries failing(Isam, c.insert, c.remove, c.commit);
            Save(path);
        }
        ExpectOneBox(boxes, "Errore", "Errore nel Salvataggio");
        const std::vector<SaveRecord> records = calc::ReadRecipeFile(path);
        // Record count and bytes are as before the failed save.
        ASSERT_EQ(records.size(), old.size());
        EXPECT_EQ(std::memcmp(records.data(), old.data(), records.size() * sizeof(SaveRecord)), 0);
        // The folder holds the same entries: no build or other file is left.
        EXPECT_EQ(FolderEntries(Utf8(folder.Path())), entries) << "nothing left behind";
    }
}

TEST_F(RecipeFileTest, ASaveRemovesWhatKilledSavesOfItsPathLeftAndNothingElse)
{
    // A process that ran and was waited for, and one kept running meanwhile.
    const pid_t ended = testsupport::EndedProcessId();
    // A positive pid of a process that has ended.
    ASSERT_GT(ended, 0);
    const std::string dead = std::to_string(ended);
    // This child stays alive during the test, so its pid marks a build that is still in use.
    testsupport::Child running({"/bin/sleep", "600"});
    ASSERT_TRUE(running.started());
    const std::string live = std::to_string(running.pid());

    FillRecipe(2, 3, 1);
    const std::string reference = File("riferimento.qzx");
    Save(reference);
    const std::string built = ReadFileBytes(reference); // a whole recipe file, as a build is at its end

    // What a save to a new path killed after its first insert leaves, in a
    // folder of its own: its build, with the record manager's files beside it.
    testsupport::TempFolder elsewhere{"killed-save"};
    std::map<std::string, std::string> killed;
    {
        // A separate process saves to a path in its own folder.
        testsupport::Child save({RECIPE_SAVE_CHILD_PATH, elsewhere.File("ricetta.qzx"), "2"});
        ASSERT_TRUE(save.started());
        // The build's name is a dot, the target's name, the saving pid and ".salva": pid 4321
        // gives ".ricetta.qzx.4321.salva".
        const std::string name = ".ricetta.qzx." + std::to_string(save.pid()) + ".salva";
        // ReadUntil(2) must return 2 before the kill. The message takes that as the save having
        // reached its first insert.
        ASSERT_EQ(save.ReadUntil(2), 2) << "the save did not get to its first insert";
        save.Kill();
        save.Wait();
        for (const std::string& left : FolderEntries(elsewhere.Path())) {
            // Every file left behind starts with the build's name.
            EXPECT_EQ(left.compare(0, name.size(), name), 0) << left;
            // Each leftover's bytes are kept so they can be planted in the test folder later.
            killed[left] = ReadFileBytes(elsewhere.File(left));
        }
        // More than one file: the build plus what lies beside it.
        ASSERT_GT(killed.size(), 1u) << "the build and the files beside it";
    }

    // The same leftovers are cleaned up whether the target is new or already a recipe.
    for (bool overARecipe : {false, true}) {
        SCOPED_TRACE(overARecipe ? "over a recipe file" : "to a new path");
        const std::string path = File("ricetta.qzx");
        std::remove(path.c_str());
        if (overARecipe)
            Save(path);
        const std::set<std::string> before = FolderEntries(Utf8(folder.Path()));
        // Must all stay: a build for this path by a live process; a dead process's build for
        // another name; a name without the leading dot; and an unrelated file.
        const std::string kept[] = {".ricetta.qzx." + live + ".salva", ".altra.qzx." + dead + ".salva",
                                    "ricetta.qzx." + dead + ".salva", "appunti.txt"};
        // A dead process's build for this very path, which the save must remove.
        WriteText(File((".ricetta.qzx." + dead + ".salva").c_str()), built);
        // The killed save's leftovers, planted here. Their pid is dead too, since the child was
        // waited for.
        for (const auto& left : killed)
            WriteText(File(left.first.c_str()), left.second);
        for (const std::string& name : kept)
            WriteText(File(name.c_str()), built);

        gui::DialogScript boxes;
        Save(path);
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(calc::ReadRecipeFile(path).size(), 25u);
        // Expected afterwards: what was there, the recipe and the kept files. The dead builds for
        // this path must be gone.
        std::set<std::string> expected = before;
        expected.insert("ricetta.qzx");
        expected.insert(std::begin(kept), std::end(kept));
        EXPECT_EQ(FolderEntries(Utf8(folder.Path())), expected);
        for (const std::string& name : kept) {
            // Each kept file is untouched. It is then removed so the second round starts the same
            // way.
            EXPECT_EQ(ReadFileBytes(File(name.c_str())), built) << name;
            std::remove(File(name.c_str()).c_str());
        }
    }
}

// --- Open: recipe files -------------------------------------------------------------------

TEST_F(RecipeFileTest, ATableVersionAboveOursIsRefusedAndTheRecipeReset)
{
    // Filled so the reset after the refusal is visible.
    FillRecipe(1, 1, 0);
    const std::string path = File("nuova.qzx");
    // A header of version 3, above the one this program writes.
    ASSERT_EQ(calc::WriteRecipeFile(path, WithHeader(3, {NameRecord("Dal futuro"),
                                                         Record(kTipoLitri, 40)})),
              0);
    gui::DialogScript boxes;
    Open(path);
    ExpectOneBox(boxes, kNewerTitle, kNewerText);
    ExpectReset();

    // The same file with our version is read.
    ASSERT_EQ(calc::WriteRecipeFile(path, WithHeader(2, {NameRecord("Dal futuro"),
                                                         Record(kTipoLitri, 40)})),
              0);
    // Cleared so only the second open's boxes count.
    boxes.Clear();
    Open(path);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_STREQ(frame->nome, "Dal futuro");
    EXPECT_EQ(frame->litri, 40);
    EXPECT_EQ(Title(), "Tavrolix - Dal futuro");
}

TEST_F(RecipeFileTest, AFileThatDoesNotStartWithAHeaderIsRefusedAsNewer)
{
    const std::string path = File("senza_testa.qzx");
    // No header first. IDs are set by hand because WithHeader is not used.
    std::vector<SaveRecord> records = {NameRecord("Senza testa"), Record(kTipoLitri, 40)};
    records[0].ID = 1;
    records[1].ID = 2;
    ASSERT_EQ(calc::WriteRecipeFile(path, records), 0);

    // Filled so the reset is visible.
    FillRecipe(1, 0, 0);
    gui::DialogScript boxes;
    Open(path);
    ExpectOneBox(boxes, kNewerTitle, kNewerText);
    ExpectReset();
}

TEST_F(RecipeFileTest, UnknownKindsAreReadPastAndThenRefusedAsDamaged)
{
    // 7 is the kind the header has in a saved file, as the first save test shows; later in a file
    // it is treated as unknown like the others.
    for (int32_t kind : {16, 23, -1, 7}) {
        SCOPED_TRACE(kind);
        const std::string path = File("tipo.qzx");
        ASSERT_EQ(calc::WriteRecipeFile(path, WithHeader(2, {Record(kTipoLitri, 40),
                                                             Record(kind, 5, 5.0f),
                                                             Record(kTipoOg, 0, 1052.0f)})),
                  0);

        // The reader goes on to the end and reports the kind.
        frame->init();
        // apri_savefile opens the file by its handle; apri_file reads it and returns -1 for the
        // unknown kind; chiudi_savefile closes it.
        const int handle = frame->apri_savefile(wxString::FromUTF8(path.c_str()));
        ASSERT_GT(handle, 0);
        EXPECT_EQ(frame->apri_file(handle), -1);
        EXPECT_EQ(frame->chiudi_savefile(handle), 0);
        // The litres before the unknown record and the gravity after it were both read.
        EXPECT_EQ(frame->litri, 40);
        EXPECT_EQ(frame->og, 1052.0f) << "the records after it were read";

        // The open command refuses it.
        gui::DialogScript boxes;
        // Through the command, the same file gets the damaged-file box and a reset recipe.
        Open(path);
        ExpectOneBox(boxes, kDamagedTitle, kDamagedText);
        ExpectReset();
    }
}

TEST_F(RecipeFileTest, AnEmptyRecipeFileEmptiesTheListsOnly)
{
    const std::string path = File("vuota.qzx");
    // No records at all, not even a header.
    ASSERT_EQ(calc::WriteRecipeFile(path, {}), 0);
    FillRecipe(2, 2, 2);
    Open(path);
    // Only the three lists are emptied; the name, gravity and litres keep their values.
    EXPECT_EQ(frame->n_luppoli, 0);
    EXPECT_EQ(frame->n_malti, 0);
    EXPECT_EQ(frame->n_zuccheri, 0);
    EXPECT_STREQ(frame->nome, "Bionda d'estate");
    EXPECT_EQ(frame->og, 1048.25f);
    EXPECT_EQ(frame->litri, 21);
    // The file was closed: it can be written again at once.
    ASSERT_EQ(calc::WriteRecipeFile(path, WithHeader(2, {})), 0);
}

TEST_F(RecipeFileTest, TheNameIsReadUpToItsNulAndNeverPastItsField)
{
    const std::string path = File("nome60.qzx");
    // Sixty 'n' bytes and then "oltre". Read back, the name stops at the field's end and never
    // reaches "oltre".
    const std::string sixty(60, 'n');
    ASSERT_EQ(calc::WriteRecipeFile(path, WithHeader(2, {NameRecord(sixty + "oltre")})), 0);
    // nome is filled with 'z' so any byte kept past the field, or a missing terminator, would show
    // in the name read.
    std::memset(frame->nome, 'z', sizeof frame->nome - 1);
    Open(path);
    EXPECT_EQ(std::string(frame->nome), sixty);

    // An embedded NUL ends the name, so "resto" is never read.
    ASSERT_EQ(calc::WriteRecipeFile(path, WithHeader(2, {NameRecord(std::string("corto\0resto", 11))})),
              0);
    Open(path);
    EXPECT_EQ(std::string(frame->nome), "corto");
    EXPECT_EQ(Title(), "Tavrolix - corto");
}

TEST_F(RecipeFileTest, MoreRowsThanTheListsHoldAreRefusedAsDamaged)
{
    for (int32_t kind : {kTipoLuppolo, kTipoMalto, kTipoZucchero}) {
        SCOPED_TRACE(kind);
        // One more row of a single kind than the lists hold, followed by a litres record.
        std::vector<SaveRecord> rows(AppFrame::kMaxRows + 1, Record(kind, 7, 1.5f, 2.5f, 30));
        rows.push_back(Record(kTipoLitri, 40));
        const std::string path = File("lunga.qzx");
        ASSERT_EQ(calc::WriteRecipeFile(path, WithHeader(2, rows)), 0);

        frame->init();
        const int handle = frame->apri_savefile(wxString::FromUTF8(path.c_str()));
        ASSERT_GT(handle, 0);
        EXPECT_EQ(frame->apri_file(handle), -1);
        frame->chiudi_savefile(handle);
        // Only one kind has rows, so the sum is that list alone, filled to kMaxRows.
        EXPECT_EQ(frame->n_luppoli + frame->n_malti + frame->n_zuccheri, AppFrame::kMaxRows)
            << "the lists are full, nothing past them";
        // 23 is what init gives, so the litres record after the rows was never reached.
        EXPECT_EQ(frame->litri, 23) << "the reading stopped";

        gui::DialogScript boxes;
        Open(path);
        ExpectOneBox(boxes, kDamagedTitle, kDamagedText);
        ExpectReset();
    }
}

// --- Open: text recipes of the previous edition ----------------------------------------

TEST_F(RecipeFileTest, TextRecipeOfVersionOne)
{
    // Old malt index 0 names the malt 101, index 2 the sugar 1001: a sugar row
    // takes three tokens, the last one skipped.
    const std::string path = File("vecchia.qzk");
    WriteText(path, "Mia Birra\r\n"
                    "19 2 2\n"
                    "0 30 5.5 60\t3 12.5 4.25 15\n"
                    "2 0.5 99\n"
                    "0 4.5 75\n"
                    "1050.5 1012 25 18.5 5.1 1011.5\n");
    // Values a text recipe does not carry, set so they can be seen kept.
    frame->og_misurata = 1049.0f;
    frame->co2_volumi = 2.2f;
    frame->lievito_id = calc::kYeast;
    frame->stile_id = 4;
    frame->tipo_carbonazione = 1;
    frame->colore = 7.0f;
    frame->menu_calcola->Enable(AppFrame::ID_CONFRONTA, true);
    gui::DialogScript boxes;
    Open(path);
    EXPECT_TRUE(boxes.Shown().empty());

    // The CR before the line end is not part of the name.
    EXPECT_STREQ(frame->nome, "Mia Birra");
    EXPECT_EQ(Title(), "Tavrolix - Mia Birra");
    EXPECT_FALSE(frame->menu_calcola->IsEnabled(AppFrame::ID_CONFRONTA));
    EXPECT_EQ(frame->litri, 19);
    ASSERT_EQ(frame->n_luppoli, 2);
    EXPECT_EQ(frame->luppolo_id[0], 1) << "old hop index 0";
    EXPECT_EQ(frame->luppolo_grammi[0], 30.0);
    EXPECT_EQ(frame->luppolo_alfa[0], 5.5);
    EXPECT_EQ(frame->luppolo_minuti[0], 60);
    // The old hop index plus one: 3 gives 4.
    EXPECT_EQ(frame->luppolo_id[1], 4);
    EXPECT_EQ(frame->luppolo_minuti[1], 15);
    ASSERT_EQ(frame->n_zuccheri, 1);
    // The sugar row came first in the file but goes to the sugar list; the malt row goes to the
    // malt list.
    EXPECT_EQ(frame->zucchero_id[0], 1001);
    EXPECT_EQ(frame->zucchero_kg[0], 0.5);
    ASSERT_EQ(frame->n_malti, 1);
    EXPECT_EQ(frame->malto_id[0], 101);
    EXPECT_EQ(frame->malto_kg[0], 4.5);
    EXPECT_EQ(frame->malto_efficienza[0], 75.0);
    EXPECT_EQ(frame->og, 1050.5f);
    EXPECT_EQ(frame->fg, 1012.0f);
    EXPECT_EQ(frame->ibu, 25.0f);
    EXPECT_EQ(frame->temp_fermentazione, 18.5f);
    EXPECT_EQ(frame->abv, 5.1f);
    EXPECT_EQ(frame->fg_corretta, 1011.5f);
    // What a text recipe does not carry keeps what the recipe held.
    EXPECT_EQ(frame->og_misurata, 1049.0f);
    EXPECT_EQ(frame->co2_volumi, 2.2f);
    EXPECT_EQ(frame->lievito_id, calc::kYeast);
    EXPECT_EQ(frame->stile_id, 4);
    EXPECT_EQ(frame->tipo_carbonazione, 1);
    EXPECT_EQ(frame->colore, 7.0f);
    EXPECT_EQ(wxGetCwd(), frame->app_dir);
}

TEST_F(RecipeFileTest, TextRecipeOfVersionTwoSetsTheFourFurtherValues)
{
    const std::string path = File("vecchia2.qzk");
    // After the results comes a 2 and then four values: measured gravity, CO2 volumes, fermentable
    // percent and carbonation style. Old malt index 1 gives 102.
    WriteText(path, "Scura\n20 0 1\n1 3.5 70\n1060 1015 40 19 6 1014.5\n2\n1061 2.3 91.5 1\n");
    Open(path);
    EXPECT_STREQ(frame->nome, "Scura");
    EXPECT_EQ(frame->n_malti, 1);
    EXPECT_EQ(frame->malto_id[0], 102);
    EXPECT_EQ(frame->og_misurata, 1061.0f);
    EXPECT_EQ(frame->co2_volumi, 2.3f);
    EXPECT_EQ(frame->zucchero_fermentabile, 91.5f);
    EXPECT_EQ(frame->stile_carbonazione, 1);
}

TEST_F(RecipeFileTest, TextRecipeTokensAreReadAsTheCLibraryReadsThem)
{
    // The longest leading number of a token, 0 for one that has none; the name
    // line is at most 99 characters less its last one.
    const std::string long_line(120, 'L');
    const std::string path = File("gettoni.qzk");
    // 120 letters on the name line: 98 are kept, and the rest of the line becomes the litres
    // token. The last line gives og "1050abc", fg "1.012e3", ibu "2,5", temperature "-3", abv
    // "abc" and corrected fg "-".
    WriteText(path, long_line + "\n" /* the rest of line 1 is the next token */
                    "0 0\n"
                    "1050abc 1.012e3 2,5 -3 abc - 1\n");
    Open(path);
    // 98 letters, as the line limit above leaves.
    EXPECT_EQ(std::string(frame->nome), std::string(98, 'L'));
    EXPECT_EQ(frame->litri, 0) << "the rest of line 1";
    EXPECT_EQ(frame->n_luppoli, 0);
    EXPECT_EQ(frame->n_malti, 0);
    EXPECT_EQ(frame->og, 1050.0f);
    EXPECT_EQ(frame->fg, 1012.0f);
    EXPECT_EQ(frame->ibu, 2.0f) << "a decimal comma ends the number";
    EXPECT_EQ(frame->temp_fermentazione, -3.0f);
    EXPECT_EQ(frame->abv, 0.0f) << "not a number counts as none";
    EXPECT_EQ(frame->fg_corretta, 0.0f);
}

TEST_F(RecipeFileTest, ANewerTextRecipeIsRefusedAndTheRecipeReset)
{
    const std::string path = File("futura.qzk");
    // A version 3 after the results marks a newer text recipe.
    WriteText(path, "Futura\n20 0 0\n1050 1010 20 20 5 1010\n3\n1050 2.5 100 0\n");
    FillRecipe(1, 1, 1);
    gui::DialogScript boxes;
    Open(path);
    ExpectOneBox(boxes, kNewerTitle, kNewerText);
    ExpectReset();
}

TEST_F(RecipeFileTest, TextRecipesWhoseRowsTheListsCannotHoldAreRefusedAsDamaged)
{
    // 513 rows of old index 0, each read as a malt.
    std::string many_malts = "Troppi\n20 0 513\n";
    for (int i = 0; i < 513; ++i)
        many_malts += "0 1 70\n";
    // 513 rows of old index 2, each read as a sugar.
    std::string many_sugars = "Troppi\n20 0 513\n";
    for (int i = 0; i < 513; ++i)
        many_sugars += "2 1 0\n";
    // Row counts out of range or negative, more fermentables than both lists hold, and old malt
    // indexes below, past or far past the table.
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"513 hop rows", "Troppi\n20 513 0\n"},
        {"a negative hop count", "Negativi\n20 -1 0\n"},
        {"a negative fermentable count", "Negativi\n20 0 -2\n"},
        {"more fermentables than both lists", "Troppi\n20 0 1025\n"},
        {"513 malts", many_malts},
        {"513 sugars", many_sugars},
        {"an old malt index past the table", "Fuori\n20 0 1\n3 1 70\n"},
        {"a negative old malt index", "Fuori\n20 0 1\n-1 1 70\n"},
        {"an old malt index far past the arrays", "Fuori\n20 0 1\n100000 1 70\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = File("rovinata.qzk");
        WriteText(path, c.text);
        // Filled each time so the reset is visible.
        FillRecipe(1, 1, 1);
        gui::DialogScript boxes;
        Open(path);
        ExpectOneBox(boxes, kDamagedTitle, kDamagedText);
        ExpectReset();
    }
}

TEST_F(RecipeFileTest, AnyOtherFileIsReadAsATextRecipeWithoutHarm)
{
    // A fixed seed, so the forty files are the same on every run.
    std::mt19937 random(20240601);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Lengths from 0 to 2999 bytes.
        std::string bytes(static_cast<size_t>(random() % 3000), '\0');
        for (char& byte : bytes) {
            // Mostly digits and blanks, so that counts and indexes do occur.
            const unsigned pick = random() % 8;
            // Of the eight picks, three give a digit, two a blank, one a newline and two any byte.
            byte = pick < 3 ? static_cast<char>('0' + random() % 10)
                            : pick < 5 ? ' ' : pick == 5 ? '\n' : static_cast<char>(random() % 256);
        }
        const std::string path = File("caso.bin");
        WriteText(path, bytes);
        FillRecipe(1, 1, 1);
        gui::DialogScript boxes;
        Open(path);
        // Whatever the bytes, at most one box is shown, the list counts stay within 0 and
        // kMaxRows, and the title keeps its prefix.
        EXPECT_LE(boxes.Shown().size(), 1u);
        for (int32_t count : {frame->n_luppoli, frame->n_malti, frame->n_zuccheri}) {
            EXPECT_GE(count, 0);
            EXPECT_LE(count, AppFrame::kMaxRows);
        }
        // rfind from position 0 tests that the title starts with the prefix.
        EXPECT_EQ(Title().rfind("Tavrolix - ", 0), 0u);
    }
}

// A file made from a saved recipe's bytes, and whether opening it resets the recipe.
struct DamagedCase
{
    const char* what;
    // The file's bytes, from those of a saved recipe file.
    std::string (*damage)(const std::string& saved);
    // Damaged record files reset the recipe; files read as text with a NUL byte leave it as it
    // was.
    bool reset; // the recipe is reset; otherwise it stays as it was
};

// The first NUL case is 37 bytes: the 36 characters of the three lines and the NUL. Its length
// must be given, since the literal stops at the NUL. The random-bytes-over-pages case keeps the
// first 4096 bytes.
const DamagedCase kDamaged[] = {
    {"a recipe file cut in half",
     [](const std::string& saved) { return saved.substr(0, saved.size() / 2); }, true},
    {"a recipe file cut after its first 100 bytes",
     [](const std::string& saved) { return saved.substr(0, 100); }, true},
    {"a recipe file with random bytes over its middle third",
     [](const std::string& saved) {
         std::string bytes = saved;
         bytes.replace(bytes.size() / 3, bytes.size() / 3, RandomBytes(bytes.size() / 3, 7));
         return bytes;
     },
     true},
    {"a recipe file with random bytes over every page but the first",
     [](const std::string& saved) { return saved.substr(0, 4096) + RandomBytes(saved.size() - 4096, 11); },
     true},
    {"a file of random bytes", [](const std::string&) { return RandomBytes(5000, 3); }, false},
    {"a text recipe with a NUL byte",
     [](const std::string&) { return std::string("Nulla\n20 0 0\n1050 1010 20 20 5 1010\n\0", 37); }, false},
    {"a text recipe with a NUL byte far from its start",
     [](const std::string&) {
         // The NUL comes after 200000 blanks, far from the start of the file.
         return std::string("Lontana\n20 0 0\n1050 1010 20 20 5 1010\n") + std::string(200000, ' ') +
                std::string(1, '\0');
     },
     false},
};

TEST_F(RecipeFileTest, DamagedRecordFilesAndFilesWithNulBytesGetTheDamagedFileBox)
{
    FillRecipe(2, 3, 1);
    const std::string saved = File("salvata.qzx");
    Save(saved);
    const std::string bytes = ReadFileBytes(saved);
    // More than three 4096-byte pages, so the damage cases reach past the first page.
    ASSERT_GT(bytes.size(), 4096u * 3) << "a recipe file of several pages";
    for (const DamagedCase& c : kDamaged) {
        SCOPED_TRACE(c.what);
        const std::string path = File("rovinata.qzx");
        WriteText(path, c.damage(bytes));
        // Filled just before each open, so a case that keeps the recipe must leave "Prima" exactly
        // as set.
        FillFirstRecipe();
        gui::DialogScript boxes;
        Open(path);
        ExpectOneBox(boxes, kDamagedTitle, kDamagedText);
        // Damaged record files reset the recipe; text files with a NUL keep it, as kDamaged says.
        if (c.reset) {
            ExpectReset();
        } else {
            ExpectFirstRecipe();
        }
        EXPECT_EQ(wxGetCwd(), frame->app_dir);
    }
}

TEST_F(RecipeFileTest, AFileThatCannotBeReadAtAllChangesNothing)
{
    FillRecipe(1, 1, 1);
    gui::DialogScript boxes;
    // The path names a folder, which cannot be read as a file.
    Open(Utf8(folder.Path()) + "/data"); // a folder
    ExpectOneBox(boxes, kDamagedTitle, kDamagedText);
    EXPECT_STREQ(frame->nome, "Bionda d'estate");
    EXPECT_EQ(frame->n_luppoli, 1);
}

struct OtherKindCase
{
    const char* what;
    int (*write)(const std::string& path);
};

// Record files written by the fixture's writers for other kinds of tables.
const OtherKindCase kOtherKinds[] = {
    {"a style file",
     [](const std::string& path) {
         fixture::Style style;
         style.id = 1;
         style.stile = "Pale Ale";
         style.nome = "Bitter";
         style.og_min = 1035;
         return fixture::WriteStyleFile(path, {style.Bytes()});
     }},
    // Read as recipe records, the first hop would pass for a header of our
    // tables and the second for the litres.
    {"a hop file whose records look like a recipe's",
     [](const std::string& path) {
         fixture::Hop header, litres;
         header.id = 1;
         header.nome = "\x07";
         litres.id = 2;
         litres.nome = "\x01";
         return fixture::WriteReferenceFile(path, {header.Bytes(), litres.Bytes()});
     }},
    {"a yeast file",
     [](const std::string& path) {
         fixture::Yeast yeast;
         yeast.id = 1;
         yeast.nome = "Safale US-05";
         yeast.att_min = 73;
         yeast.att_max = 77;
         return fixture::WriteReferenceFile(path, {yeast.Bytes()});
     }},
};

TEST_F(RecipeFileTest, ARecordFileOfAnotherKindGetsTheDamagedFileBoxAndChangesNothing)
{
    for (const OtherKindCase& c : kOtherKinds) {
        SCOPED_TRACE(c.what);
        const std::string path = File("altro.dat");
        std::remove(path.c_str());
        // 0 means the writer made the file.
        ASSERT_EQ(c.write(path), 0);
        const std::string bytes = ReadFileBytes(path);
        FillFirstRecipe();
        // Enabled before the open; choosing any file disables it, even one that is refused.
        frame->menu_calcola->Enable(AppFrame::ID_CONFRONTA, true);
        gui::DialogScript boxes;
        Open(path);
        ExpectOneBox(boxes, kDamagedTitle, kDamagedText);
        ExpectFirstRecipe();
        EXPECT_FALSE(frame->menu_calcola->IsEnabled(AppFrame::ID_CONFRONTA)) << "a file was chosen";
        // The open must not write to the file it refused.
        EXPECT_TRUE(ReadFileBytes(path) == bytes) << "the file as it was";
        EXPECT_EQ(wxGetCwd(), frame->app_dir);
        // Nothing holds the file: it can be replaced at once.
        EXPECT_EQ(calc::WriteRecipeFile(path, WithHeader(2, {})), 0);
    }
}

// --- Open: numbers that a recipe cannot hold -------------------------------------------

// The tokens of a text recipe after its fermentable rows.
const std::string kTextTail = "1050 1010 20 18 5 1010\n";

// A text recipe, whether it is read or refused, and for a read one the value that is checked.
struct TextNumberCase
{
    const char* what;
    std::string text;
    bool read; // else refused as damaged
    // With read: the value read, and what it must be.
    double (*value)(const AppFrame& frame);
    double expected;
};

// Non-finite values, and values beyond single precision, are refused. INT_MAX litres, a value just
// inside single precision, and a tiny value are read. A NaN is also read where the sugar row skips
// its third token, since that token is never used.
const TextNumberCase kTextNumbers[] = {
    {"1e308 kg of malt", "Enorme\n20 0 1\n0 1e308 70\n" + kTextTail, false, nullptr, 0},
    {"1e39 g of hops, beyond single precision", "Enorme\n20 1 0\n0 1e39 5 60\n" + kTextTail,
     false, nullptr, 0},
    {"a nan alpha", "Enorme\n20 1 0\n0 30 nan 60\n" + kTextTail, false, nullptr, 0},
    {"a NAN efficiency", "Enorme\n20 0 1\n0 4 NAN\n" + kTextTail, false, nullptr, 0},
    {"an inf sugar", "Enorme\n20 0 1\n2 inf 0\n" + kTextTail, false, nullptr, 0},
    {"an inf gravity", "Enorme\n20 0 0\ninf 1010 20 18 5 1010\n", false, nullptr, 0},
    {"a -infinity temperature", "Enorme\n20 0 0\n1050 1010 20 -infinity 5 1010\n", false,
     nullptr, 0},
    {"a nan measured gravity", "Enorme\n20 0 0\n" + kTextTail + "2\nnan 2.3 90 1\n", false,
     nullptr, 0},
    {"1e39 CO2 volumes", "Enorme\n20 0 0\n" + kTextTail + "2\n1050 1e39 90 1\n", false,
     nullptr, 0},
    {"2147483647 litres", "Grande\n2147483647 0 0\n" + kTextTail, true,
     [](const AppFrame& frame) { return static_cast<double>(frame.litri); }, INT_MAX},
    {"3.4e38 kg, within single precision", "Grande\n20 0 1\n0 3.4e38 70\n" + kTextTail, true,
     [](const AppFrame& frame) { return frame.malto_kg[0]; }, 3.4e38},
    {"1e-50 kg, which single precision holds as 0", "Grande\n20 0 1\n0 1e-50 70\n" + kTextTail,
     true, [](const AppFrame& frame) { return frame.malto_kg[0]; }, 1e-50},
    {"a nan as the token a sugar row ignores", "Grande\n20 0 1\n2 0.5 nan\n" + kTextTail, true,
     [](const AppFrame& frame) { return frame.zucchero_kg[0]; }, 0.5},
};

TEST_F(RecipeFileTest, TextRecipesWithNumbersTheRecipeCannotHoldAreRefusedAsDamaged)
{
    for (const TextNumberCase& c : kTextNumbers) {
        SCOPED_TRACE(c.what);
        const std::string path = File("numeri.qzk");
        WriteText(path, c.text);
        FillFirstRecipe();
        gui::DialogScript boxes;
        Open(path);
        // A read file shows no box, takes the file's name and holds the checked value.
        if (c.read) {
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_EQ(Title(), "Tavrolix - Grande");
            EXPECT_EQ(c.value(*frame), c.expected);
        } else {
            ExpectOneBox(boxes, kDamagedTitle, kDamagedText);
            ExpectReset();
        }
    }
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// A record of the given kind whose two float fields carry a value a dialog would never accept.
struct RecordNumberCase
{
    const char* what;
    int32_t tipo;
    float campo2, campo3;
};

// Values that only a dialog sets, which takes finite numbers only.
const RecordNumberCase kEnteredNumbers[] = {
    {"NaN grams of hops", kTipoLuppolo, kNaN, 5.0f},
    {"an infinite alpha", kTipoLuppolo, 30.0f, kInf},
    {"infinite kg of malt", kTipoMalto, kInf, 70.0f},
    {"a NaN efficiency", kTipoMalto, 4.0f, kNaN},
    {"minus infinite kg of sugar", kTipoZucchero, -kInf, 0.0f},
    {"a NaN temperature", kTipoTempFermentazione, kNaN, 0.0f},
    {"an infinite measured gravity", kTipoOgMisurata, kInf, 0.0f},
    {"NaN CO2 volumes", kTipoCo2Volumi, kNaN, 0.0f},
    {"an infinite fermentable percent", kTipoZuccheroFermentabile, kInf, 0.0f},
    {"a NaN yeast quantity", kTipoLievito, kNaN, 0.0f},
    {"an infinite krausen gravity", kTipoOgKrausen, kInf, 0.0f},
};

TEST_F(RecipeFileTest, ARecipeFileWithAnEnteredValueThatIsNoNumberIsRefusedAsDamaged)
{
    for (const RecordNumberCase& c : kEnteredNumbers) {
        SCOPED_TRACE(c.what);
        const std::string path = File("numeri.qzx");
        // The bad record sits between a litres record and a gravity record, so reading past it can
        // be checked.
        ASSERT_EQ(calc::WriteRecipeFile(path, WithHeader(2, {Record(kTipoLitri, 40),
                                                             Record(c.tipo, 1, c.campo2, c.campo3, 60),
                                                             Record(kTipoOg, 0, 1052.0f)})),
                  0);
        frame->init();
        const int handle = frame->apri_savefile(wxString::FromUTF8(path.c_str()));
        ASSERT_GT(handle, 0);
        // apri_file reports the file as bad with -1, yet reads to its end.
        EXPECT_EQ(frame->apri_file(handle), -1);
        EXPECT_EQ(frame->chiudi_savefile(handle), 0);
        EXPECT_EQ(frame->og, 1052.0f) << "the records after it were read";
        // A bad row is left out of its list; the other kinds add no rows at all.
        EXPECT_EQ(frame->n_luppoli + frame->n_malti + frame->n_zuccheri, 0) << "the row not stored";
        // No non-finite value reaches any of these members.
        for (float value : {frame->temp_fermentazione, frame->og_misurata, frame->co2_volumi,
                            frame->zucchero_fermentabile, frame->lievito_quantita, frame->og_krausen})
            EXPECT_TRUE(std::isfinite(value));

        // Filled so the reset after the refusal is visible.
        FillFirstRecipe();
        gui::DialogScript boxes;
        Open(path);
        ExpectOneBox(boxes, kDamagedTitle, kDamagedText);
        ExpectReset();
    }
}

TEST_F(RecipeFileTest, ResultsThatCouldNotBeComputedAreSavedAndReadBackAsTheyStand)
{
    // What the calculations store from huge inputs: a save writes it, and the
    // file must open again.
    FillRecipe(1, 1, 0);
    // Computed results that are infinite or NaN, unlike entered values, are saved and opened again
    // without a box.
    frame->og = kInf;
    frame->ibu = kNaN;
    frame->colore = kInf;
    frame->abv = kNaN;
    frame->fg = kInf;
    frame->fg_corretta = kNaN;
    frame->fg_stima_a = kInf;
    frame->fg_stima_b = kNaN;
    const std::string path = File("risultati.qzx");
    Save(path);
    frame->init();
    gui::DialogScript boxes;
    Open(path);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_STREQ(frame->nome, "Bionda d'estate");
    EXPECT_EQ(frame->n_luppoli, 1);
    EXPECT_EQ(frame->og, kInf);
    // isnan, since a NaN never compares equal.
    EXPECT_TRUE(std::isnan(frame->ibu));
    EXPECT_EQ(frame->colore, kInf);
    EXPECT_TRUE(std::isnan(frame->abv));
    EXPECT_EQ(frame->fg, kInf);
    EXPECT_TRUE(std::isnan(frame->fg_corretta));
    EXPECT_EQ(frame->fg_stima_a, kInf);
    EXPECT_TRUE(std::isnan(frame->fg_stima_b));
}

// --- The file dialogs -------------------------------------------------------------------

TEST_F(RecipeFileTest, BothSaveDialogsProposeTheNameWithWhatAFileNameCannotHoldReplaced)
{
    // A slash, tab or CR becomes an underscore. A name of only "." or ".." becomes underscores,
    // while "..." and ".IPA" stay. A backslash stays. Windows-1252 letters are proposed as UTF-8.
    struct Case
    {
        std::string nome; // Windows-1252 bytes
        std::string proposed; // UTF-8
    };
    const Case cases[] = {
        {"IPA 1/2", "IPA 1_2"},
        {"/birre/IPA/", "_birre_IPA_"},
        {"Tab\tnome\r", "Tab_nome_"},
        {".", "_"},
        {"..", "__"},
        {"...", "..."},
        {".IPA", ".IPA"},
        {"Birra \xE8 1\\2", u8"Birra \u00e8 1\\2"},
    };
    // The recipe save and the web-page save propose the name the same way.
    for (int command : {AppFrame::ID_SALVA, AppFrame::ID_SALVA_HTML}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(command) + " " + c.proposed);
            std::memset(frame->nome, 0, sizeof frame->nome);
            std::memcpy(frame->nome, c.nome.data(), c.nome.size());
            {
                // An empty answer cancels the dialog, so nothing is written.
                gui::FileDialogScript dialogs({wxString()});
                calc::SendCommand(*frame, command);
                seen = dialogs.Dialogs();
            }
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(Utf8(seen[0].defaultFile), c.proposed);
            EXPECT_EQ(Utf8(seen[0].defaultDir), "");
            // Only the proposal is changed; the recipe's name keeps its bytes.
            EXPECT_EQ(std::string(frame->nome), c.nome) << "the name itself stays";
        }
    }
}


TEST_F(RecipeFileTest, ACancelledDialogChangesNothingAndRestoresTheWorkingDirectory)
{
    FillRecipe(1, 1, 1);
    frame->menu_calcola->Enable(AppFrame::ID_CONFRONTA, true);
    // A folder inside the temporary one, where the dialog leaves the working directory.
    const wxString elsewhere = wxString::FromUTF8(File("data").c_str());
    for (int command : {AppFrame::ID_APRI, AppFrame::ID_SALVA}) {
        SCOPED_TRACE(command);
        int dialogs = 0;
        // The responder stands in for the file dialog: it counts the call, moves the working
        // directory and cancels.
        SetFileDialogResponder([&](wxFileDialog&, wxString&) {
            ++dialogs;
            wxSetWorkingDirectory(elsewhere); // as a file dialog may leave it
            return static_cast<int>(wxID_CANCEL);
        });
        gui::DialogScript boxes;
        calc::SendCommand(*frame, command);
        // A default-made responder is put back after the command so this one does not carry into
        // the next round.
        SetFileDialogResponder(FileDialogResponder());
        EXPECT_EQ(dialogs, 1);
        EXPECT_TRUE(boxes.Shown().empty());
        // The command puts the working directory back at the program folder, though the dialog
        // moved it.
        EXPECT_EQ(wxGetCwd(), frame->app_dir);
        EXPECT_STREQ(frame->nome, "Bionda d'estate");
        EXPECT_EQ(frame->n_luppoli, 1);
        // A cancelled open leaves compare enabled, unlike an open that chose a file.
        EXPECT_TRUE(frame->menu_calcola->IsEnabled(AppFrame::ID_CONFRONTA));
    }
}

TEST_F(RecipeFileTest, EveryChosenFileEndsInTheStartDirectory)
{
    FillRecipe(1, 1, 1);
    const wxString elsewhere = wxString::FromUTF8(File("data").c_str());
    const std::string path = File("giro.qzx");
    const std::string text = File("giro.qzk");
    // A text recipe of just a name, the litres and two zero counts.
    WriteText(text, "Giro\n20 0 0\n");
    // Saving to path, opening it, then opening the text recipe. Each time the dialog leaves the
    // working directory elsewhere.
    for (const auto& run : {std::make_pair(AppFrame::ID_SALVA, path),
                            std::make_pair(AppFrame::ID_APRI, path),
                            std::make_pair(AppFrame::ID_APRI, text)}) {
        // run is captured by reference, so the responder answers with the current round's path.
        SetFileDialogResponder([&](wxFileDialog&, wxString& chosen) {
            wxSetWorkingDirectory(elsewhere);
            chosen = wxString::FromUTF8(run.second.c_str());
            return static_cast<int>(wxID_OK);
        });
        gui::DialogScript boxes;
        calc::SendCommand(*frame, run.first);
        SetFileDialogResponder(FileDialogResponder());
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(wxGetCwd(), frame->app_dir);
    }
    // The last file opened was the text recipe, so its name is the recipe's.
    EXPECT_STREQ(frame->nome, "Giro");
}

} // namespace
