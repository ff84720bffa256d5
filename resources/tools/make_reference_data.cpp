// Builds the reference record files and the start-up text tables of the
// program folder from the UTF-8 sources in resources/data.
//
//   make_reference_data <source folder> <output folder>
//
// Every text is checked against the field it goes into and converted to
// Windows-1252; every number, identifier and range is checked. On any error the
// tool prints what and where, removes every output it owns (so that a failed
// build leaves no half-made data behind and the next build runs it again) and
// exits with status 1.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CNumbers.h"
#include "FileDefinitions.h"
#include "LinkedIsam.h"
#include "RecordText.h"
#include "ReferenceRecords.h"
#include "StyleRecord.h"

namespace fs = std::filesystem;

namespace
{
// The variable texts that end hop and malt records get a fixed tail, so that
// every record of a file has one length.
constexpr size_t kTailBytes = 100;
constexpr size_t kHopRecordBytes = sizeof(HopRecord) + kTailBytes;
constexpr size_t kMaltRecordBytes = sizeof(MaltRecord) + kTailBytes;
static_assert(kHopRecordBytes == 272 && kMaltRecordBytes == 282, "hop and malt record lengths");

// The program keeps 100 rows for the names of the previous edition's hops and
// malts and of the carbonation styles.
constexpr size_t kMaxTableRows = 100;
// Lines of line tables hold at most this many characters before their line feed.
constexpr size_t kMaxLineBytes = 198;
// The number reader takes tokens of at most 15 characters, so each line of
// "malti.old", read both as a number and as a name, stays within that.
constexpr size_t kMaxTokenBytes = 15;

// Sugars and other additions are told apart from malts by their identifier.
constexpr int kFirstSugarId = 1001;
constexpr int kLastMaltId = 999;

const char* const kRecordFiles[] = {"Luppoli.dat", "Lieviti.dat", "Malti.dat", "Zuccheri.dat",
                                    "Lagers.dat",  "Ales.dat",    "Ibridi.dat", "UsDefSti.dat"};
const char* const kTextTables[] = {"versione",    "carbst.dat",  "carbmin.dat", "carbmax.dat",
                                   "malti.old",   "luppoli.old", "alfamin.old", "alfamax.old",
                                   "tabITA.old",  "tabUS.old"};
fs::path g_outputDir;

void RemoveOutputs()
{
    // A record file goes with the files that the record manager keeps beside
    // it; the record manager leaves a file of another kind (a stale output
    // of an earlier build) to the tool.
    const RecordEntries isam = LinkedIsam();
    std::error_code ignored;
    for (const char* name : kRecordFiles)
        if (RemoveRecordFile(isam, (g_outputDir / name).string()) == ISAM_NOT_OURS)
            fs::remove(g_outputDir / name, ignored);
    for (const char* name : kTextTables)
        fs::remove(g_outputDir / name, ignored);
}

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "make_reference_data: %s\n", message.c_str());
    if (!g_outputDir.empty())
        RemoveOutputs();
    std::exit(1);
}

// ---------------------------------------------------------------------------
// Source tables: tab-separated UTF-8, a header row naming the columns, then one
// row per line. Empty lines and lines beginning with '#' are skipped.

struct Row
{
    int line = 0;
    std::vector<std::string> fields;
};

class Table
{
public:
    Table(const fs::path& folder, const std::string& file, const std::vector<std::string>& columns)
        : m_file(file), m_columns(columns)
    {
        std::ifstream in(folder / file, std::ios::binary);
        if (!in)
            Fail(file + ": cannot be read");
        std::string text;
        int line = 0;
        bool headerSeen = false;
        while (std::getline(in, text)) {
            ++line;
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            if (text.empty() || text[0] == '#')
                continue;
            std::vector<std::string> fields = Split(text);
            if (!headerSeen) {
                if (fields != m_columns)
                    Fail(Where(line) + "the header must be: " + Join(m_columns));
                headerSeen = true;
                continue;
            }
            if (fields.size() != m_columns.size())
                Fail(Where(line) + std::to_string(fields.size()) + " fields, expected "
                     + std::to_string(m_columns.size()));
            m_rows.push_back(Row{line, fields});
        }
        if (in.bad())
            Fail(file + ": read error");
        if (!headerSeen)
            Fail(file + ": no header row");
        if (m_rows.empty())
            Fail(file + ": no rows");
    }

    const std::vector<Row>& Rows() const { return m_rows; }

    const std::string& Field(const Row& row, const char* column) const
    {
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i] == column)
                return row.fields[i];
        Fail(m_file + ": no column '" + column + "'");
    }

    std::string Where(int line) const { return m_file + ":" + std::to_string(line) + ": "; }
    std::string Where(const Row& row, const char* column) const
    {
        return Where(row.line) + "column '" + column + "': ";
    }

    // A whole decimal number between lo and hi, with no blank before it.
    int Int(const Row& row, const char* column, long lo, long hi) const
    {
        const std::string& text = Field(row, column);
        int32_t value = 0;
        if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))
            || !ParseWholeNumber(text, value))
            Fail(Where(row, column) + "'" + text + "' is not a whole number");
        if (value < lo || value > hi)
            Fail(Where(row, column) + text + " lies outside " + std::to_string(lo) + " to "
                 + std::to_string(hi));
        return static_cast<int>(value);
    }

    // A number with a decimal point (never a comma) between lo and hi, read the
    // C way, with no blank before it.
    float Float(const Row& row, const char* column, double lo, double hi) const
    {
        const std::string& text = Field(row, column);
        double value = 0.0;
        if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))
            || !ParseNumber(text, value))
            Fail(Where(row, column) + "'" + text + "' is not a number");
        if (value < lo || value > hi)
            Fail(Where(row, column) + text + " lies outside " + Number(lo) + " to " + Number(hi));
        return static_cast<float>(value);
    }

    // A text as Windows-1252 bytes, at most maxBytes of them. Empty texts are
    // refused unless allowEmpty.
    std::string Text(const Row& row, const char* column, size_t maxBytes, bool allowEmpty = false) const
    {
        const std::string& utf8 = Field(row, column);
        if (utf8.empty()) {
            if (!allowEmpty)
                Fail(Where(row, column) + "must not be empty");
            return std::string();
        }
        const wxString text = wxString::FromUTF8(utf8.data(), utf8.size());
        if (text.empty())
            Fail(Where(row, column) + "is not valid UTF-8");
        for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
            if (*it < 0x20)
                Fail(Where(row, column) + "holds a control character");
        // A blank at either end would make a name that nobody types.
        if (utf8.front() == ' ' || utf8.back() == ' ')
            Fail(Where(row, column) + "'" + utf8 + "' begins or ends with a blank");
        const std::string bytes = ToCp1252(text);
        if (FromCp1252(bytes) != text)
            Fail(Where(row, column) + "'" + utf8 + "' holds a character that Windows-1252 lacks");
        if (bytes.size() > maxBytes)
            Fail(Where(row, column) + "'" + utf8 + "' takes " + std::to_string(bytes.size())
                 + " bytes in Windows-1252; at most " + std::to_string(maxBytes) + " fit");
        return bytes;
    }

    static std::string Number(double value) { return FormatC("%g", value); }

private:
    static std::vector<std::string> Split(const std::string& text)
    {
        std::vector<std::string> fields;
        size_t start = 0;
        for (;;) {
            const size_t tab = text.find('\t', start);
            fields.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                return fields;
            start = tab + 1;
        }
    }

    static std::string Join(const std::vector<std::string>& columns)
    {
        std::string joined;
        for (const std::string& column : columns)
            joined += (joined.empty() ? "" : " ") + column;
        return joined;
    }

    std::string m_file;
    std::vector<std::string> m_columns;
    std::vector<Row> m_rows;
};

// Texts go into zeroed fields, so every byte behind a text is NUL.
void PutText(char* field, size_t width, const std::string& bytes)
{
    std::memset(field, 0, width);
    std::memcpy(field, bytes.data(), bytes.size() < width ? bytes.size() : width - 1);
}

std::string RecordBytes(const void* fixedPart, size_t fixedBytes, const std::string& tail = std::string(),
                        size_t tailBytes = 0)
{
    std::string record(static_cast<const char*>(fixedPart), fixedBytes);
    if (tailBytes > 0) {
        std::string field(tailBytes, '\0');
        PutText(&field[0], tailBytes, tail);
        record += field;
    }
    return record;
}

void CheckRange(const Table& table, const Row& row, const char* what, float lo, float hi)
{
    if (lo > hi)
        Fail(table.Where(row.line) + what + ": the minimum " + Table::Number(lo)
             + " is above the maximum " + Table::Number(hi));
}

// Identifiers and names of one file: a repeated identifier is an error, and so
// is a repeated name, which a look-up by name could never reach.
class Uniques
{
public:
    explicit Uniques(const Table& table) : m_table(table) {}
    void Add(const Row& row, int id, const std::string& name)
    {
        if (!m_ids.insert(id).second)
            Fail(m_table.Where(row.line) + "identifier " + std::to_string(id) + " is used twice");
        if (!m_names.insert(name).second)
            Fail(m_table.Where(row.line) + "name '" + FromCp1252(name).utf8_string() + "' is used twice");
    }

private:
    const Table& m_table;
    std::set<int> m_ids;
    std::set<std::string> m_names;
};

// ---------------------------------------------------------------------------
// Record files

const char* ResultText(int code)
{
    const char* text = CIsam::GetResult(code);
    return text ? text : "?";
}

std::string Describe(int code)
{
    return "code " + std::to_string(code) + " (" + ResultText(code) + ")";
}


void WriteRecordFile(const std::string& name, const CIsam::FileDefinition& definition,
                     const std::vector<std::string>& records)
{
    const RecordEntries isam = LinkedIsam();
    const std::string path = (g_outputDir / name).string();
    int rc = CreateRecordFile(isam, path, definition, 1);
    if (rc != ISAM_OK)
        Fail(name + ": create failed, " + Describe(rc));
    // Mode 1 is the one in which the style editor writes its files.
    int handle = OpenRecordFile(isam, path, 1);
    if (handle <= 0)
        Fail(name + ": open failed, " + Describe(-handle));
    for (size_t i = 0; i < records.size(); ++i) {
        rc = InsertRecord(isam, handle, records[i].data(), records[i].size());
        if (rc != ISAM_OK) {
            CloseRecordFile(isam, handle);
            Fail(name + ": insert of record " + std::to_string(i + 1) + " failed, " + Describe(rc));
        }
    }
    const int count = isam.Count(&handle);
    if (count != static_cast<int>(records.size())) {
        CloseRecordFile(isam, handle);
        Fail(name + ": holds " + std::to_string(count) + " records after " + std::to_string(records.size())
             + " inserts");
    }
    rc = CloseRecordFile(isam, handle);
    if (rc != ISAM_OK)
        Fail(name + ": close failed, " + Describe(rc));
}

// ---------------------------------------------------------------------------
// Text tables

void WriteTextFile(const std::string& name, const std::string& bytes)
{
    const fs::path path = g_outputDir / name;
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file)
        Fail(name + ": cannot be written: " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written)
        Fail(name + ": write error");
}

// One row per line, each line ending in a line feed, also the last.
void WriteLineTable(const std::string& name, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) {
        if (line.size() > kMaxLineBytes)
            Fail(name + ": a line of " + std::to_string(line.size()) + " bytes; at most "
                 + std::to_string(kMaxLineBytes) + " are read");
        bytes += line + "\n";
    }
    WriteTextFile(name, bytes);
}

void WriteNumberTable(const std::string& name, const std::vector<float>& values, const char* format)
{
    std::vector<std::string> lines;
    for (float value : values)
        lines.push_back(FormatC(format, static_cast<double>(value)));
    WriteLineTable(name, lines);
}

void CheckRowCount(const char* what, size_t rows)
{
    if (rows > kMaxTableRows)
        Fail(std::string(what) + ": " + std::to_string(rows) + " rows; the program holds at most "
             + std::to_string(kMaxTableRows));
}

// ---------------------------------------------------------------------------
// The files

struct Hop
{
    HopRecord record;
    std::string sostituti;
};

std::map<int, Hop> ReadHops(const fs::path& folder)
{
    const Table table(folder, "luppoli.tsv",
                      {"id", "nome", "utilizzo", "origine", "alfa_min", "alfa_max", "alfa_fonte", "sostituti"});
    std::map<int, Hop> hops;
    Uniques uniques(table);
    for (const Row& row : table.Rows()) {
        Hop hop{};
        HopRecord& r = hop.record;
        r.ID = table.Int(row, "id", 1, 0x7FFFFFFF);
        const std::string name = table.Text(row, "nome", sizeof r.Nome - 1);
        PutText(r.Nome, sizeof r.Nome, name);
        PutText(r.Utilizzo, sizeof r.Utilizzo, table.Text(row, "utilizzo", sizeof r.Utilizzo - 1));
        PutText(r.Origine, sizeof r.Origine, table.Text(row, "origine", sizeof r.Origine - 1));
        r.ALFA_min = table.Float(row, "alfa_min", 0.1, 30.0);
        r.ALFA_max = table.Float(row, "alfa_max", 0.1, 30.0);
        CheckRange(table, row, "alpha acid", r.ALFA_min, r.ALFA_max);
        const std::string& source = table.Field(row, "alfa_fonte");
        if (source != "pubblicato" && source != "stima")
            Fail(table.Where(row, "alfa_fonte") + "must be 'pubblicato' or 'stima'");
        hop.sostituti = table.Text(row, "sostituti", kTailBytes - 1, true);
        uniques.Add(row, r.ID, name);
        hops[r.ID] = hop;
    }
    return hops;
}

struct Malt
{
    MaltRecord record;
    std::string stiliAdatti;
};

// Malts and sugars share one layout; they differ in the range of their identifiers.
std::map<int, Malt> ReadMalts(const fs::path& folder, const std::string& file, int lowestId, int highestId)
{
    const Table table(folder, file, {"id", "nome", "colore", "potenziale", "caratteristiche", "stili_adatti"});
    std::map<int, Malt> malts;
    Uniques uniques(table);
    for (const Row& row : table.Rows()) {
        Malt malt{};
        MaltRecord& r = malt.record;
        r.ID = table.Int(row, "id", lowestId, highestId);
        const std::string name = table.Text(row, "nome", sizeof r.Nome - 1);
        PutText(r.Nome, sizeof r.Nome, name);
        r.Colore = table.Float(row, "colore", 0.0, 2000.0);
        r.Potenziale = table.Float(row, "potenziale", 1000.0, 1050.0);
        PutText(r.Caratteristiche, sizeof r.Caratteristiche,
                table.Text(row, "caratteristiche", sizeof r.Caratteristiche - 1));
        malt.stiliAdatti = table.Text(row, "stili_adatti", kTailBytes - 1);
        uniques.Add(row, r.ID, name);
        malts[r.ID] = malt;
    }
    return malts;
}

std::vector<std::string> MaltRecords(const std::map<int, Malt>& malts)
{
    std::vector<std::string> records;
    for (const auto& entry : malts)
        records.push_back(RecordBytes(&entry.second.record, sizeof(MaltRecord), entry.second.stiliAdatti, kTailBytes));
    return records;
}

std::vector<std::string> YeastRecords(const fs::path& folder)
{
    const Table table(folder, "lieviti.tsv",
                      {"id", "nome", "liquido", "temp_min", "temp_max", "att_min", "att_max", "att_fonte"});
    std::map<int, YeastRecord> yeasts;
    Uniques uniques(table);
    for (const Row& row : table.Rows()) {
        YeastRecord r{};
        r.ID = table.Int(row, "id", 1, 0x7FFFFFFF);
        const std::string name = table.Text(row, "nome", sizeof r.Nome - 1);
        PutText(r.Nome, sizeof r.Nome, name);
        r.Liquido = table.Int(row, "liquido", 0, 1);
        r.TEMP_min = table.Float(row, "temp_min", 0.0, 40.0);
        r.TEMP_max = table.Float(row, "temp_max", 0.0, 40.0);
        CheckRange(table, row, "temperature", r.TEMP_min, r.TEMP_max);
        r.ATT_min = table.Float(row, "att_min", 1.0, 100.0);
        r.ATT_max = table.Float(row, "att_max", 1.0, 100.0);
        CheckRange(table, row, "attenuation", r.ATT_min, r.ATT_max);
        const std::string& source = table.Field(row, "att_fonte");
        if (source != "pubblicato" && source != "stima")
            Fail(table.Where(row, "att_fonte") + "must be 'pubblicato' or 'stima'");
        uniques.Add(row, r.ID, name);
        yeasts[r.ID] = r;
    }
    std::vector<std::string> records;
    for (const auto& entry : yeasts)
        records.push_back(RecordBytes(&entry.second, sizeof(YeastRecord)));
    return records;
}

std::vector<std::string> StyleRecords(const fs::path& folder, const std::string& file)
{
    const Table table(folder, file,
                      {"id", "stile", "nome", "og_min", "og_max", "fg_min", "fg_max", "alc_min", "alc_max",
                       "ibu_min", "ibu_max", "col_min", "col_max", "corpo"});
    std::map<int, StyleRecord> styles;
    Uniques uniques(table);
    for (const Row& row : table.Rows()) {
        StyleRecord r{};
        r.ID = table.Int(row, "id", 1, 0x7FFFFFFF);
        PutText(r.Stile, sizeof r.Stile, table.Text(row, "stile", sizeof r.Stile - 1));
        const std::string name = table.Text(row, "nome", sizeof r.Nome - 1);
        PutText(r.Nome, sizeof r.Nome, name);
        // Gravities in thousandths: 1040 is 1.040.
        r.OG_min = table.Float(row, "og_min", 990.0, 1200.0);
        r.OG_max = table.Float(row, "og_max", 990.0, 1200.0);
        CheckRange(table, row, "original gravity", r.OG_min, r.OG_max);
        r.FG_min = table.Float(row, "fg_min", 990.0, 1200.0);
        r.FG_max = table.Float(row, "fg_max", 990.0, 1200.0);
        CheckRange(table, row, "final gravity", r.FG_min, r.FG_max);
        r.ALC_min = table.Float(row, "alc_min", 0.0, 25.0);
        r.ALC_max = table.Float(row, "alc_max", 0.0, 25.0);
        CheckRange(table, row, "alcohol", r.ALC_min, r.ALC_max);
        r.IBU_min = table.Float(row, "ibu_min", 0.0, 200.0);
        r.IBU_max = table.Float(row, "ibu_max", 0.0, 200.0);
        CheckRange(table, row, "bitterness", r.IBU_min, r.IBU_max);
        r.COL_min = table.Float(row, "col_min", 0.0, 999.0);
        // 1000 stands for a style without an upper colour limit.
        r.COL_max = table.Float(row, "col_max", 0.0, 1000.0);
        CheckRange(table, row, "colour", r.COL_min, r.COL_max);
        PutText(r.Corpo, sizeof r.Corpo, table.Text(row, "corpo", sizeof r.Corpo - 1));
        uniques.Add(row, r.ID, name);
        styles[r.ID] = r;
    }
    std::vector<std::string> records;
    for (const auto& entry : styles)
        records.push_back(RecordBytes(&entry.second, sizeof(StyleRecord)));
    return records;
}

void WriteVersionAndTables(const fs::path& folder, const std::map<int, Hop>& hops,
                           const std::map<int, Malt>& malts, const std::map<int, Malt>& sugars)
{
    const Table version(folder, "versione.tsv", {"versione_tabelle"});
    if (version.Rows().size() != 1)
        Fail("versione.tsv: exactly one row expected");
    const int tableVersion = version.Int(version.Rows()[0], "versione_tabelle", 1, 0x7FFFFFFF);

    // Carbonation styles: row i of the three tables belongs together.
    const Table carbonation(folder, "carbonazione.tsv", {"nome", "co2_min", "co2_max"});
    std::vector<std::string> carbNames;
    std::vector<float> carbMin, carbMax;
    for (const Row& row : carbonation.Rows()) {
        carbNames.push_back(carbonation.Text(row, "nome", kMaxLineBytes));
        carbMin.push_back(carbonation.Float(row, "co2_min", 0.5, 6.0));
        carbMax.push_back(carbonation.Float(row, "co2_max", 0.5, 6.0));
        CheckRange(carbonation, row, "CO2 volumes", carbMin.back(), carbMax.back());
    }
    CheckRowCount("carbonazione.tsv", carbNames.size());

    // The previous edition's hops: its hop index i is the hop with ID i + 1.
    const Table oldHops(folder, "vecchi_luppoli.tsv", {"nome"});
    std::vector<std::string> hopNames;
    std::vector<float> alphaMin, alphaMax;
    for (size_t i = 0; i < oldHops.Rows().size(); ++i) {
        const Row& row = oldHops.Rows()[i];
        const std::string name = oldHops.Text(row, "nome", kMaxLineBytes);
        const int id = static_cast<int>(i) + 1;
        const auto hop = hops.find(id);
        if (hop == hops.end())
            Fail(oldHops.Where(row.line) + "old hop index " + std::to_string(i) + " needs a hop with ID "
                 + std::to_string(id) + " in luppoli.tsv");
        const HopRecord& record = hop->second.record;
        const std::string recordName(record.Nome, strnlen(record.Nome, sizeof record.Nome));
        if (recordName != name)
            Fail(oldHops.Where(row.line) + "old hop index " + std::to_string(i) + " must name the hop with ID "
                 + std::to_string(id) + ", '" + FromCp1252(recordName).utf8_string() + "'");
        hopNames.push_back(name);
        alphaMin.push_back(hop->second.record.ALFA_min);
        alphaMax.push_back(hop->second.record.ALFA_max);
    }
    CheckRowCount("vecchi_luppoli.tsv", hopNames.size());

    // The previous edition's fermentables. Each line of "malti.old" is one
    // token, the identifier, a hyphen and the short name, so that reading it as
    // a number gives the identifier and reading it as a line gives the name.
    const Table oldMalts(folder, "vecchi_malti.tsv", {"id", "nome_breve"});
    std::vector<std::string> maltLines;
    std::vector<float> pointsPerKgLitre, pointsPerLbGallon;
    for (const Row& row : oldMalts.Rows()) {
        const int id = oldMalts.Int(row, "id", 1, 0x7FFFFFFF);
        const Malt* malt = nullptr;
        if (id >= kFirstSugarId) {
            const auto found = sugars.find(id);
            if (found == sugars.end())
                Fail(oldMalts.Where(row, "id") + std::to_string(id) + " is no sugar of zuccheri.tsv");
            malt = &found->second;
        } else {
            const auto found = malts.find(id);
            if (found == malts.end())
                Fail(oldMalts.Where(row, "id") + std::to_string(id) + " is no malt of malti.tsv");
            malt = &found->second;
        }
        const std::string shortName = oldMalts.Text(row, "nome_breve", kMaxTokenBytes);
        for (char c : shortName)
            if (c == ' ')
                Fail(oldMalts.Where(row, "nome_breve") + "must hold no blank");
        const std::string line = std::to_string(id) + "-" + shortName;
        if (line.size() > kMaxTokenBytes)
            Fail(oldMalts.Where(row, "nome_breve") + "'" + line + "' is longer than "
                 + std::to_string(kMaxTokenBytes) + " characters");
        maltLines.push_back(line);
        // Gravity points of one kilogram in one litre, and of one pound in one
        // US gallon (the potential's own unit).
        const float points = malt->record.Potenziale - 1000.0f;
        const double litresPerGallon = 3.785411784;
        const double kgPerPound = 0.45359237;
        pointsPerLbGallon.push_back(points);
        pointsPerKgLitre.push_back(static_cast<float>(points * litresPerGallon / kgPerPound));
    }
    CheckRowCount("vecchi_malti.tsv", maltLines.size());

    WriteTextFile("versione", FormatC("%d\n%zu\n%zu\n%zu\n", tableVersion, hopNames.size(),
                                      maltLines.size(), carbNames.size()));
    WriteLineTable("carbst.dat", carbNames);
    WriteNumberTable("carbmin.dat", carbMin, "%.2f");
    WriteNumberTable("carbmax.dat", carbMax, "%.2f");
    WriteLineTable("luppoli.old", hopNames);
    WriteNumberTable("alfamin.old", alphaMin, "%.2f");
    WriteNumberTable("alfamax.old", alphaMax, "%.2f");
    WriteLineTable("malti.old", maltLines);
    WriteNumberTable("tabITA.old", pointsPerKgLitre, "%.1f");
    WriteNumberTable("tabUS.old", pointsPerLbGallon, "%.1f");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_reference_data <source folder> <output folder>\n");
        return 2;
    }
    const fs::path sources = argv[1];
    std::error_code error;
    fs::create_directories(argv[2], error);
    if (error)
        Fail(std::string(argv[2]) + ": cannot make the folder: " + error.message());
    g_outputDir = argv[2];

    // Old record files are removed first: create must never meet a file of an
    // older layout, nor a new file the stale log of an old one.
    RemoveOutputs();

    const std::map<int, Hop> hops = ReadHops(sources);
    std::vector<std::string> hopRecords;
    for (const auto& entry : hops)
        hopRecords.push_back(RecordBytes(&entry.second.record, sizeof(HopRecord), entry.second.sostituti, kTailBytes));

    const std::map<int, Malt> malts = ReadMalts(sources, "malti.tsv", 1, kLastMaltId);
    const std::map<int, Malt> sugars = ReadMalts(sources, "zuccheri.tsv", kFirstSugarId, 0x7FFFFFFF);

    const CIsam::FileDefinition reference = ReferenceFileDefinition();
    const CIsam::FileDefinition style = StyleFileDefinition();
    WriteRecordFile("Luppoli.dat", reference, hopRecords);
    WriteRecordFile("Lieviti.dat", reference, YeastRecords(sources));
    WriteRecordFile("Malti.dat", reference, MaltRecords(malts));
    WriteRecordFile("Zuccheri.dat", reference, MaltRecords(sugars));
    WriteRecordFile("Lagers.dat", style, StyleRecords(sources, "lagers.tsv"));
    WriteRecordFile("Ales.dat", style, StyleRecords(sources, "ales.tsv"));
    WriteRecordFile("Ibridi.dat", style, StyleRecords(sources, "ibridi.tsv"));
    WriteRecordFile("UsDefSti.dat", style, StyleRecords(sources, "usdefsti.tsv"));
    WriteVersionAndTables(sources, hops, malts, sugars);
    return 0;
}
