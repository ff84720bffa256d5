// The recipe reports: the print report, written into a private folder of the
// run for printing and preview, and the web page, written where the user
// chose. One writer makes both from the recipe, its records and the same
// quantities as the calculation listings; only the texts of the lines differ.
#include "AppFrame.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "HtmlReport.h"
#include "IngredientLists.h"
#include "CNumbers.h"
#include "RecordText.h"
#include "ReferenceRecords.h"
#include "ReportFiles.h"
#include "ResultLines.h"
#include "StyleCategories.h"
#include "StyleRecord.h"

namespace
{
// --- The private folder of the print report ------------------------------------------

// A folder that only this run uses, made on first use under the temporary
// folder and removed with what it holds when the program ends.
class PrintFolder
{
public:
    static PrintFolder& Get()
    {
        static PrintFolder folder;
        return folder;
    }

    // The folder's path; empty when it cannot be made.
    wxString Path()
    {
        if (m_path.empty() || !wxDirExists(wxString::FromUTF8(m_path.c_str()))) {
            std::string pattern(wxFileName::GetTempDir().utf8_str());
            pattern += "/tavrolix-XXXXXX";
            m_path = mkdtemp(pattern.data()) ? pattern : std::string();
        }
        return wxString::FromUTF8(m_path.c_str());
    }

    ~PrintFolder()
    {
        if (!m_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }

private:
    PrintFolder() = default;
    std::string m_path;
};

// --- The lines of a report --------------------------------------------------------------

std::string Bytes(const wxString& text)
{
    return ToCp1252(text);
}

// The recipe name's own bytes, up to its NUL.
std::string RecipeName(const AppFrame& frame)
{
    return std::string(frame.nome, strnlen(frame.nome, sizeof frame.nome));
}

// True when the reports' block of the lists of this kind is written: a list
// of that kind that opens it has rows by its count.
bool BlockWritten(const AppFrame& frame, IngredientTable::Kind kind)
{
    for (const IngredientTable* list : kIngredientLists)
        if (list->kind == kind && list->opensReportBlock && frame.*list->count != 0)
            return true;
    return false;
}

// A line for each row of the lists of this kind whose record is found, list
// after list.
void WriteRowLines(HtmlReport& report, const AppFrame& frame, IngredientTable::Kind kind)
{
    wxString name;
    for (const IngredientTable* list : kIngredientLists) {
        if (list->kind != kind)
            continue;
        for (int row = 0; row < RowsInUse(frame, *list); ++row) {
            if (!RowName(frame, *list, row, name))
                continue;
            const double quantity = (frame.*list->quantity)[row];
            if (kind == IngredientTable::kHop) {
                report.Add<kHopLine>(quantity, Bytes(name), (frame.*list->alpha)[row],
                                     static_cast<int>((frame.*list->minutes)[row]));
            } else {
                // A list without efficiencies gives all of its extract.
                const double efficiency = list->efficiency ? (frame.*list->efficiency)[row] : 100.0;
                report.Add<kFermentableLine>(quantity, Bytes(name), efficiency);
            }
        }
    }
}

// The fermentables block: a line per fermentable row whose record is found,
// the FG estimate from the stored OG, and the OG line.
void WriteFermentables(HtmlReport& report, AppFrame& frame, bool& fg_stimata)
{
    if (!BlockWritten(frame, IngredientTable::kFermentable))
        return;
    report.Add<kFermentablesHeading>();
    report.Add<kFermentablesTableHead>();
    WriteRowLines(report, frame, IngredientTable::kFermentable);

    if (frame.og != 0.0f)
        fg_stimata = EstimateFG(frame, frame.og - 1000.0f);

    // Computed for the line only, in double precision like the formulas.
    const double og_corretta =
        static_cast<double>(frame.og_misurata) + frame.corr(frame.temp_fermentazione);
    if (frame.og != 0.0f && frame.og_misurata != 0.0f)
        report.Add<kOgBoth>(frame.og, frame.og_misurata, og_corretta);
    else if (frame.og != 0.0f)
        report.Add<kOgComputedOnly>(frame.og);
    else if (frame.og_misurata != 0.0f)
        report.Add<kOgMeasuredOnly>(frame.og_misurata, og_corretta);
    else
        report.Add<kOgNone>();
}

void WriteHops(HtmlReport& report, const AppFrame& frame)
{
    if (!BlockWritten(frame, IngredientTable::kHop))
        return;
    report.Add<kHopsHeading>();
    report.Add<kHopsTableHead>();
    WriteRowLines(report, frame, IngredientTable::kHop);
    if (frame.ibu != 0.0f)
        report.Add<kIbu>(frame.ibu);
    else
        report.Add<kIbuMissing>();
}

// A yeast whose record is missing has no name and reads as dry: the line is
// still written, since the web page's yeast line closes its table.
void WriteYeast(HtmlReport& report, const AppFrame& frame)
{
    if (frame.lievito_id == 0)
        return;
    report.Add<kYeastHeading>();
    report.Add<kYeastTableHead>();
    wxString name;
    int32_t liquido = 0;
    frame.liev_data(&frame.lievito_id, kReferenceKeyID, kYeastNome, &name, nullptr);
    frame.liev_data(&frame.lievito_id, kReferenceKeyID, kYeastLiquido, &liquido, nullptr);
    const bool large = frame.lievito_unita != 0;
    const std::string bytes = Bytes(name);
    if (liquido != 0 && large)
        report.Add<kYeastLiquidLarge>(frame.lievito_quantita, bytes);
    else if (liquido != 0)
        report.Add<kYeastLiquidSmall>(frame.lievito_quantita, bytes);
    else if (large)
        report.Add<kYeastDryGrams>(frame.lievito_quantita, bytes);
    else
        report.Add<kYeastDryPacks>(frame.lievito_quantita, bytes);
}

void WriteStyle(HtmlReport& report, const AppFrame& frame)
{
    if (frame.stile_id == 0) {
        report.Add<kStyleMissing>();
        return;
    }
    wxString name;
    if (const StyleCategory* category = StyleCategoryOf(frame.stile_categoria))
        frame.stili_data(&frame.stile_id, kStyleKeyID, kStyleNomeStile, frame.*category->handle,
                         &name, nullptr);
    report.Add<kStyle>(Bytes(name));
}

void WriteFG(HtmlReport& report, const AppFrame& frame, bool fg_stimata, float correction)
{
    if (frame.fg_stima_a != 0.0f && frame.fg_stima_b != 0.0f)
        report.Add<kFgEstimates>(frame.fg_stima_b, frame.fg_stima_a);
    if (fg_stimata) {
        report.Add<kFgApproximated>(frame.fg);
        report.Add<kFgMeasuredBlank>();
    } else if (frame.fg != 0.0f) {
        report.Add<kFgMeasured>(frame.fg);
    } else {
        report.Add<kFgMeasuredBlank>();
    }
    report.Add<kCorrectionFactor>(frame.temp_fermentazione, correction);
}

// The corrected FG and the alcohol: computed and stored when both gravities
// are known, else the stored alcohol.
void WriteAlcohol(HtmlReport& report, AppFrame& frame, float correction)
{
    if (frame.fg != 0.0f && frame.og != 0.0f) {
        const AlcoholResults alcohol = StoreAlcohol(frame);
        report.Add<kFgCorrected>(frame.fg_corretta);
        report.Add<kPlatoOg>(alcohol.og_plato);
        report.Add<kPlatoFg>(alcohol.fg_plato);
        report.Add<kAbv>(frame.abv);
        report.Add<kAbw>(alcohol.alcool_peso);
        report.Add<kCalories>(static_cast<double>(alcohol.calorie) / 1000.0);
        return;
    }
    if (frame.fg == 0.0f)
        report.Add<kFgCorrectedBlank>();
    else
        report.Add<kFgCorrected>(static_cast<double>(frame.fg) + correction);
    if (frame.abv != 0.0f)
        report.Add<kAbv>(frame.abv);
    else
        report.Add<kAlcoholMissing>();
}

// The carbonation amounts are those of the listings, which also refuse a
// datum that leaves no amount (a gyle of gravity 1000, say) rather than print
// an infinity.
void WriteCarbonation(HtmlReport& report, const AppFrame& frame)
{
    const brew::CarbonationAmounts amounts = ComputeCarbonation(frame);
    if (frame.co2_volumi == 0.0f || !amounts.computable) {
        report.Add<kCarbonationMissing>();
        return;
    }
    if (frame.tipo_carbonazione == 0) {
        report.Add<kPrimingType>();
        report.Add<kCo2Target>(frame.co2_volumi);
        report.Add<kSugarPercent>(TruncateToInt(frame.zucchero_fermentabile));
        report.Add<kSugarPerLitre>(amounts.per_litre);
        report.Add<kSugarTotal>(amounts.total);
    } else {
        report.Add<kKrauseningType>();
        report.Add<kCo2Target>(frame.co2_volumi);
        report.Add<kGyleOg>(frame.og_krausen);
        report.Add<kGylePerLitre>(amounts.per_litre, amounts.per_litre_kg);
        report.Add<kGyleTotal>(amounts.total, amounts.total_kg);
    }
}

// Writes the report of the recipe into a new file at path. A file that cannot
// be created is left alone and the recipe unchanged; one that cannot be
// written in full is removed. True when the file holds the whole report.
bool WriteReport(AppFrame& frame, ReportKind kind, const wxString& path)
{
    wxLogNull quiet;
    wxFFile file;
    if (path.empty() || !file.Open(path, "w"))
        return false;

    HtmlReport report(kind);
    const std::string nome = RecipeName(frame);
    report.Add<kHead>(nome, nome);
    bool fg_stimata = false;
    WriteFermentables(report, frame, fg_stimata);
    if (frame.colore != 0.0f)
        report.Add<kColour>(frame.colore);
    else
        report.Add<kColourMissing>();
    WriteHops(report, frame);
    WriteYeast(report, frame);
    report.Add<kParametersHeading>();
    report.Add<kLitres>(static_cast<int>(frame.litri));
    report.Add<kTemperature>(frame.temp_fermentazione);
    WriteStyle(report, frame);
    const float correction = frame.corr(frame.temp_fermentazione);
    WriteFG(report, frame, fg_stimata, correction);
    WriteAlcohol(report, frame, correction);
    WriteCarbonation(report, frame);
    report.Add<kTableEnd>();
    report.Add<kFooter>();
    report.Add<kTail>();

    const std::string& bytes = report.Bytes();
    if (file.Write(bytes.data(), bytes.size()) != bytes.size() || !file.Close()) {
        file.Close();
        wxRemoveFile(path);
        return false;
    }
    return true;
}
} // namespace

wxString PrintReportPath()
{
    const wxString folder = PrintFolder::Get().Path();
    return folder.empty() ? wxString() : folder + "/risultati.html";
}

wxString AppFrame::CreaHtml()
{
    const wxString path = PrintReportPath();
    return WriteReport(*this, ReportKind::Print, path) ? path : wxString();
}

bool AppFrame::CreaHtmlPub(const wxString& path)
{
    return WriteReport(*this, ReportKind::Web, path);
}
