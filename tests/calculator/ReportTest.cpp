// The recipe reports through both writers on a real main window over fixture
// record files: the reset recipe byte for byte, the blocks and lines each
// recipe gets, the results the writers leave in the recipe, names escaped, and
// a file that cannot be written.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <wx/filefn.h>

#include "FarRecipes.h"
#include "FixtureData.h"
#include "HtmlReport.h"
#include "PrintFixture.h"
#include "ReportFiles.h"

#ifndef TAVROLIX_REPORTS_DIR
#error "TAVROLIX_REPORTS_DIR must name the folder of the expected reports"
#endif

namespace
{
using calc::kDestrosio;
using calc::kMissing;
using calc::kPils;
using calc::kYeast;

// The second yeast record is written with kind 1 and read in the reports as liquid; the dry kYeast
// is 1.
constexpr int32_t kLiquidYeast = 2;
// The hop records: row r of AddHop names hop r + 1.
const char kHopWithMarkup[] = "Saaz & <Co>";

// The fixture's records, with a liquid yeast and hop names that need escaping.
class ReportTest : public calc::PrintWindowTest
{
protected:
    ReportTest()
    {
        // The base fixture has already opened the reference files. They are closed first so that
        // the hop and yeast files can be rewritten, and then reopened below so that the window's
        // handles point to the new files.
        files.reset();
        using fixture::Hop;
        using fixture::Yeast;
        const Hop saaz{1, kHopWithMarkup, "Aroma", "Repubblica Ceca", 3.0f, 4.5f, std::string("\0", 1)};
        const Hop cascade{2, "Cascade", "Aroma", "USA", 4.5f, 7.0f, std::string("\0", 1)};
        const Yeast dry{kYeast, "Lievito di prova", 0, 15.0f, 24.0f, 70.0f, 80.0f};
        // The quotes in this name show up as &quot; in every yeast case that uses it.
        const Yeast liquid{kLiquidYeast, "Wyeast \"1056\"", 1, 15.0f, 22.0f, 73.0f, 77.0f};
        EXPECT_EQ(fixture::WriteReferenceFile(folder.Data("Luppoli.dat"), {saaz.Bytes(), cascade.Bytes()}), 0);
        EXPECT_EQ(fixture::WriteReferenceFile(folder.Data("Lieviti.dat"), {dry.Bytes(), liquid.Bytes()}), 0);
        files.reset(new calc::OpenReferenceFiles(*frame));
        EXPECT_TRUE(files->AllOpen());
    }

    // The report of the kind, as the writer left it; empty when it wrote none.
    std::string Write(ReportKind kind)
    {
        std::string bytes;
        // The print writer picks its own path, which must be PrintReportPath. The file is removed
        // after reading, so each call starts without it and a leftover file cannot pass for a new
        // one.
        if (kind == ReportKind::Print) {
            const wxString path = frame->CreaHtml();
            EXPECT_EQ(path, PrintReportPath());
            EXPECT_TRUE(calc::ReadBytes(path, bytes));
            wxRemoveFile(path);
        } else {
            // The web writer is given a path in the test's own temporary folder and reports
            // success with its return value.
            const wxString path = pages.File("ricetta.html");
            EXPECT_TRUE(frame->CreaHtmlPub(path));
            EXPECT_TRUE(calc::ReadBytes(path, bytes));
        }
        // When reading fails, the string stays empty and the expectation above records the
        // failure.
        return bytes;
    }

    gui::TempDir pages;
};

size_t Count(const std::string& bytes, const std::string& part)
{
    // Each search starts one byte after the last match, so overlapping matches count: Count("aaa",
    // "aa") is 2.
    size_t count = 0;
    for (size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1))
        ++count;
    return count;
}

// Each test goes through both writers in this order and resets the recipe before each one.
const ReportKind kKinds[] = {ReportKind::Print, ReportKind::Web};

const char* KindName(ReportKind kind)
{
    return kind == ReportKind::Print ? "print report" : "web page";
}

// --- The reset recipe -------------------------------------------------------------------

TEST_F(ReportTest, TheResetRecipeGivesTheExpectedBytes)
{
    for (ReportKind kind : kKinds) {
        // init gives the reset recipe. Its bytes must match the stored expected file exactly, and
        // writing must leave the FG, the first estimate and the alcohol at zero.
        frame->init();
        std::string expected;
        ASSERT_TRUE(calc::ReadBytes(wxString(TAVROLIX_REPORTS_DIR) +
                                        (kind == ReportKind::Print ? "/reset_print.html"
                                                                   : "/reset_web.html"),
                                    expected));
        EXPECT_EQ(Write(kind), expected) << KindName(kind);
        EXPECT_EQ(frame->fg, 0.0f);
        EXPECT_EQ(frame->fg_stima_a, 0.0f);
        EXPECT_EQ(frame->abv, 0.0f);
        // The fixture's dialog script records any dialog a writer opens, and none may appear.
        EXPECT_TRUE(script.Shown().empty()) << "the writers show nothing";
    }
}

// --- A table of recipes ------------------------------------------------------------------

// What a report holds: each part present (as often as given, once when not
// said), each absent part nowhere.
struct Part
{
    std::string bytes;
    // The count must match exactly. A part listed with times 0 would pass only if absent, but
    // absence is checked through the absent list instead.
    size_t times = 1;
};

struct RecipeCase
{
    const char* name;
    // Applied to a freshly reset recipe before each writer.
    std::function<void(AppFrame&)> recipe;
    std::vector<Part> print; // parts of the print report
    std::vector<Part> web;   // parts of the web page
    // Each of these texts must appear zero times in both the print report and the web page.
    std::vector<std::string> absent;
    // The recipe after the report: the fields the writers store, and the
    // carbonation quantities, which are never stored.
    std::function<void(const AppFrame&)> stored;
};

// gtest prints the case name rather than the bytes of the struct, whose function members cannot be
// shown.
void PrintTo(const RecipeCase& c, std::ostream* os)
{
    *os << c.name;
}

void WithMalt(AppFrame& f)
{
    // Each With helper fills the row at the current count and then increases it, so repeated calls
    // append rows in order.
    f.malto_id[f.n_malti] = kPils;
    f.malto_kg[f.n_malti] = 5.0;
    f.malto_efficienza[f.n_malti] = 75.0;
    ++f.n_malti;
}

void WithSugar(AppFrame& f, int32_t id)
{
    f.zucchero_id[f.n_zuccheri] = id;
    f.zucchero_kg[f.n_zuccheri] = 0.5;
    ++f.n_zuccheri;
}

void WithHop(AppFrame& f, int32_t id)
{
    f.luppolo_id[f.n_luppoli] = id;
    f.luppolo_grammi[f.n_luppoli] = 30.0;
    f.luppolo_alfa[f.n_luppoli] = 5.0;
    f.luppolo_minuti[f.n_luppoli] = 60;
    ++f.n_luppoli;
}

// The yeast is a single field, so a second call replaces the first.
void WithYeast(AppFrame& f, int32_t id, int32_t unita)
{
    f.lievito_id = id;
    f.lievito_unita = unita;
    f.lievito_quantita = 2.0f;
}

// Type 0 stores the datum as the sugar's fermentable percentage, and type 1 as the gyle's gravity.
// The conditional picks which field is written.
void WithCarbonation(AppFrame& f, int32_t tipo, float datum)
{
    f.co2_volumi = 2.5f;
    f.tipo_carbonazione = tipo;
    (tipo == 0 ? f.zucchero_fermentabile : f.og_krausen) = datum;
}

// For cases that store nothing checked.
void Nothing(const AppFrame&) {}

// The text each writer prints when carbonation has no quantity. It is shared by the cases with a
// zero datum and a gyle of gravity 1000.
const std::string kCarbonationMissingPrint = "<b>Carbonazione: non calcolata</b>";
const std::string kCarbonationMissingWeb = "<tr><th>Carbonazione: </th><td>non calcolata</td></tr>";

const std::vector<RecipeCase> kRecipes = {
    {"sugars_without_malt",
     [](AppFrame& f) {
         // A sugar and an OG but no malt row: neither the fermentables block nor the sugar's name
         // nor the OG line appears, the colour is shown as not computed, and the FG estimates stay
         // 0.
         WithSugar(f, kDestrosio);
         f.og = 1040.0f;
         f.lievito_id = kYeast;
     },
     {{"<br><b>Colore SRM NON CALCOLATO</b>"}},
     {{"<br><b>Colore SRM NON CALCOLATO</b>"}},
     {"Malti,Zuccheri", "Destrosio", "OG ", "Densit\xe0 finale calcolata"},
     [](const AppFrame& f) {
         EXPECT_EQ(f.fg_stima_a, 0.0f) << "no estimate without the fermentables block";
         EXPECT_EQ(f.fg, 0.0f);
     }},
    {"rows_whose_record_is_missing",
     [](AppFrame& f) {
         // The first malt row is renamed to the missing ID after it is added. Only rows whose
         // records exist are listed: one Pils, one Destrosio and Cascade. The sugar is printed at
         // 100% efficiency although WithSugar sets none.
         WithMalt(f);
         f.malto_id[0] = kMissing;
         WithMalt(f);
         WithSugar(f, kMissing);
         WithSugar(f, kDestrosio);
         WithHop(f, kMissing);
         WithHop(f, 2);
         f.og = 1050.0f;
         f.ibu = 20.0f;
     },
     {{"<center><h2>Malti,Zuccheri e Aggiunte</h2></center>\n"
       "<B>5.000000 Kg di Pils con efficienza del 75.000000%</B><BR>\n"
       "<B>0.500000 Kg di Destrosio con efficienza del 100.000000%</B><BR>\n"
       "<br><center><b>OG CALCOLATO=1050.000000</b>"},
      {"<center><h2>Luppolo</h2></center>\n"
       "<B>30.000000 g di Cascade con alfa acido 5.000000% in infusione per 60 minuti</B><BR>\n"
       "<br><center><b>IBU CALCOLATO=20.000000</b><br></center>\n"}},
     {{"<center><h2>Malti,Zuccheri ed Aggiunte</h2></center>\n"
       "<center><table border=\"1\" cellpadding=\"3\" cellspacing=\"3\"><tr><th>Quantit\xe0</th>"
       "<th>Ingredienti</th><th>Efficienza</th><th>Annotazioni</th></tr>\n"
       "<tr><td>5.000000 Kg</td><td>Pils</td><td>75.000000%</td><td></td></tr>\n"
       "<tr><td>0.500000 Kg</td><td>Destrosio</td><td>100.000000%</td><td></td></tr>\n"
       "</table></center><br><center><b>OG CALCOLATO=1050.000000</b>"},
      {"<center><h2>Luppolo</h2></center>\n"
       "<center><table border=\"1\" cellpadding=\"3\" cellspacing=\"3\"><tr><th>Quantit\xe0</th>"
       "<th>Ingredienti</th><th>Alfa Acido</th><th>Tempo di infusione</th><th>Annotazioni</th>"
       "</tr>\n<tr><td>30.000000 g</td><td>Cascade</td><td>5.000000 %</td><td>60 minuti</td>"
       "<td></td></tr>\n</table></center><br><center><b>IBU CALCOLATO=20.000000</b>"}},
     {},
     Nothing},
    {"og_both",
     [](AppFrame& f) {
         // A computed OG of 1050 and a measured one of 1048 give three lines: computed, measured
         // and a corrected measured value. Colour 0 is printed as not computed.
         WithMalt(f);
         f.og = 1050.0f;
         f.og_misurata = 1048.0f;
     },
     {{"<br><center><b>OG CALCOLATO=1050.000000</b><br><b>OG MISURATO=1048.000000</b><br>"
       "<b>OG MISURATO CORRETTO=1047.969071</b><br><b>Colore SRM NON CALCOLATO</b>"}},
     {{"</table></center><br><center><b>OG CALCOLATO=1050.000000</b><br><b>OG MISURATO=1048.000000"
       "</b><br><b>OG MISURATO CORRETTO=1047.969071</b><br><b>Colore SRM NON CALCOLATO</b>"}},
     {},
     Nothing},
    {"og_computed_only",
     [](AppFrame& f) {
         // With no measured OG, the measured line is a blank to fill in, no corrected line
         // appears, and colour 4.5 is printed.
         WithMalt(f);
         f.og = 1050.0f;
         f.colore = 4.5f;
     },
     {{"<br><center><b>OG CALCOLATO=1050.000000</b><br><b>OG MISURATO=___________</b>"
       "<br><b>Colore SRM= 4.500000</b><br></center>\n"}},
     {{"</table></center><br><center><b>OG CALCOLATO=1050.000000</b><br><b>OG MISURATO="
       "___________</b><br><b>Colore SRM= 4.500000</b>"}},
     {"CORRETTO"},
     Nothing},
    {"og_measured_only",
     [](AppFrame& f) {
         // With no computed OG, that line says not computed, while the measured and corrected
         // lines still appear.
         WithMalt(f);
         f.og_misurata = 1048.0f;
     },
     {{"<br><center><b>OG NON CALCOLATO</b><br><b>OG MISURATO=1048.000000</b><br>"
       "<b>OG MISURATO CORRETTO=1047.969071</b>"}},
     {{"</table></center><br><center><b>OG NON CALCOLATO</b><br><b>OG MISURATO=1048.000000</b>"
       "<br><b>OG MISURATO CORRETTO=1047.969071</b>"}},
     {},
     Nothing},
    {"og_none",
     [](AppFrame& f) { WithMalt(f); },
     {{"<br><center><b>OG NON CALCOLATO</b><br><b>OG MISURATO=___________</b><br><b>Colore"}},
     {{"</table></center><br><center><b>OG NON CALCOLATO</b><br><b>OG MISURATO=___________</b>"}},
     {},
     Nothing},
    {"yeast_liquid_large",
     [](AppFrame& f) { WithYeast(f, kLiquidYeast, 1); },
     {{"<center><h2>Lievito</h2></center>\n"
       "<B>2.000000 conf. da 125 ml di lievito liquido Wyeast &quot;1056&quot;</B><BR>\n"}},
     {{"<center><h2>Lievito</h2></center>\n"
       "<center><table border=\"1\" cellpadding=\"3\" cellspacing=\"3\"><tr><th>Quantit\xe0</th>"
       "<th>Tipo Lievito</th><th>Nome</th><th>Annotazioni</th></tr>\n"
       "<tr><td>2.000000 conf. da 125 ml</td><td>Lievito Liquido</td>"
       "<td>Wyeast &quot;1056&quot;</td><td></td></tr></table></center><br>\n"}},
     {},
     Nothing},
    {"yeast_liquid_small",
     [](AppFrame& f) { WithYeast(f, kLiquidYeast, 0); },
     {{"<B>2.000000 conf. da 50 ml di lievito liquido Wyeast &quot;1056&quot;</B><BR>\n"}},
     {{"<tr><td>2.000000 conf. da 50 ml</td><td>Lievito Liquido</td>"
       "<td>Wyeast &quot;1056&quot;</td><td></td></tr></table></center><br>\n"}},
     {},
     Nothing},
    {"yeast_dry_grams",
     [](AppFrame& f) { WithYeast(f, kYeast, 1); },
     {{"<B>2.000000 gr. di lievito secco Lievito di prova</B><BR>\n"}},
     {{"<tr><td>2.000000 gr.</td><td>Lievito Secco</td><td>Lievito di prova</td><td></td></tr>"
       "</table></center><br>\n"}},
     {},
     Nothing},
    {"yeast_dry_packs",
     [](AppFrame& f) { WithYeast(f, kYeast, 0); },
     {{"<B>2.000000 Conf. di lievito secco Lievito di prova</B><BR>\n"}},
     {{"<tr><td>2.000000 Conf.</td><td>Lievito Secco</td><td>Lievito di prova</td><td></td></tr>"
       "</table></center><br>\n"}},
     {},
     Nothing},
    // A yeast whose record is missing: no name, read as dry, the table closed.
    {"yeast_missing_record",
     [](AppFrame& f) { WithYeast(f, kMissing, 1); },
     {{"<B>2.000000 gr. di lievito secco </B><BR>\n"}},
     {{"<tr><td>2.000000 gr.</td><td>Lievito Secco</td><td></td><td></td></tr>"
       "</table></center><br>\n"}},
     {},
     Nothing},
    {"style_found",
     [](AppFrame& f) {
         // Category 1, ID 1 finds a style name; category 7 names no style file, so the style line
         // stays, with an empty name.
         f.stile_categoria = 1;
         f.stile_id = 1;
     },
     {{"<tr><th>Stile: American Pale Ale.</b><BR>\n"}},
     {{"<tr><th>Stile: </th><td>American Pale Ale</td></tr>\n"}},
     {},
     Nothing},
    {"style_of_no_category",
     [](AppFrame& f) {
         f.stile_categoria = 7;
         f.stile_id = 1;
     },
     {{"<tr><th>Stile: .</b><BR>\n"}},
     {{"<tr><th>Stile: </th><td></td></tr>\n"}},
     {},
     Nothing},
    // Estimates stored by an earlier calculation are shown without a malt.
    {"stored_estimates",
     [](AppFrame& f) {
         // The line prints the second estimate first: 1010/1015. Estimates stored earlier appear
         // without any malt or OG.
         f.fg_stima_a = 1015.0f;
         f.fg_stima_b = 1010.0f;
     },
     {{"<b>Densit\xe0 finale calcolata: 1010.000000/1015.000000</b><BR>\n"
       "<b>Densit\xe0 finale misurata (FG):_____________</b><BR>\n"}},
     {{"<tr><th>Densit\xe0 finale calcolata: </th><td>1010.000000/1015.000000</td></tr>\n\n"
       "<tr><th>Densit\xe0 finale misurata (FG): </th><td></td></tr>\n"}},
     {},
     Nothing},
    {"fg_with_og_zero",
     [](AppFrame& f) {
         // With OG 0 there are no Plato, weight or calorie lines. The printed corrected gravity is
         // derived from FG 1010, but the stored fg_corretta of 1009 and abv of 4.5 are left as
         // they were.
         f.fg = 1010.0f;
         f.abv = 4.5f;
         f.fg_corretta = 1009.0f;
     },
     {{"<b>Densit\xe0 finale misurata (FG): 1010.000000</b><BR>\n"},
      {"<b>Densit\xe0 finale corretta (FG): 1009.969071</b><BR>\n"
       "<b>Alcool in % volume: 4.500000 %</b><BR>\n<b>Carbonazione"}},
     {{"<tr><th>Densit\xe0 finale corretta (FG): </th><td>1009.969071</td></tr>\n"
       "<tr><th>Alcool in % volume: </th><td>4.500000 %</td></tr>\n"}},
     {"Plato", "peso", "Calorie"},
     [](const AppFrame& f) {
         EXPECT_EQ(f.fg_corretta, 1009.0f) << "kept";
         EXPECT_EQ(f.abv, 4.5f) << "kept";
     }},
    {"alcohol_computed",
     [](AppFrame& f) {
         // With both gravities set, the writers compute the alcohol and corrected FG, print them
         // and store them in the recipe, as checked below.
         f.og = 1050.344849f;
         f.fg = 1012.586182f;
     },
     {{"<b>Densit\xe0 finale corretta (FG): 1012.555237</b><BR>\n"
       "<b>Densit\xe0 iniziale \xb0Plato: 12.514812</b><BR>\n"
       "<b>Densit\xe0 finale \xb0Plato: 3.237482</b><BR>\n"
       "<b>Alcool in % volume: 5.161981 %</b><BR>\n"
       "<b>Alcool in % peso: 3.931647 %</b><BR>\n"
       "<b>Calorie per litro di birra: 473.765344 kcal</b><BR>\n"}},
     {{"<tr><th>Densit\xe0 finale corretta (FG): </th><td>1012.555237</td></tr>\n"
       "<tr><th>Densit\xe0 iniziale \xb0Plato: </th><td>12.514812</td></tr>\n"
       "<tr><th>Densit\xe0 finale \xb0Plato: </th><td>3.237482</td></tr>\n"
       "<tr><th>Alcool in % volume: </th><td>5.161981 %</td></tr>\n"
       "<tr><th>Alcool in % peso: </th><td>3.931647 %</td></tr>\n"
       "<tr><th>Calorie per litro di birra: </th><td>473.765344 kcal</td></tr>\n"}},
     {},
     [](const AppFrame& f) {
         EXPECT_FLOAT_EQ(f.abv, 5.161981f);
         EXPECT_FLOAT_EQ(f.fg_corretta, 1012.555237f);
     }},
    // The listings' own quantities: the same figures as the calculation commands.
    {"priming",
     [](AppFrame& f) { WithCarbonation(f, 0, 100.0f); },
     {{"<b>Tipo di Carbonazione : normale.</b><BR>\n"
       "<b>Carbonazione desiderata: 2.500000 vol.</b><BR>\n"
       "<b>Percentuale fermentabile dello zucchero per carb.: 100%</b><BR>\n"
       "<b>Zucchero per litro per carb.: 6.529166 gr.</b><BR>\n"
       "<b>Totale zucchero per carb.: 150.170823 gr.</b><BR>\n"}},
     {{"<tr><th>Tipo di carbonazione: </th><td>Normale</td></tr>\n"
       "<tr><th>Carbonazione desiderata: </th><td>2.500000 vol.</td></tr>\n"
       "<tr><th>Percentuale fermentabile dello zucchero per carb.: </th><td>100%</td></tr>\n"
       "<tr><th>Zucchero per litro per carb.: </th><td>6.529166 gr.</td></tr>\n"
       "<tr><th>Totale zucchero per carb.: </th><td>150.170823 gr.</td></tr>\n"}},
     {"non calcolata"},
     Nothing},
    {"krausening",
     [](AppFrame& f) { WithCarbonation(f, 1, 1050.0f); },
     {{"<b>Tipo di Carbonazione : krausening.</b><BR>\n"
       "<b>Carbonazione desiderata: 2.500000 vol.</b><BR>\n"
       "<b>OG del mosto per carbonazione: 1050.000000.</b><BR>\n"
       "<b>Gyle per litro per carbonazione: 0.062307 litri - 0.065422 kg.</b><BR>\n"
       "<b>Gyle totale per carbonazione: 1.433059 litri - 1.504712 kg.</b><BR>\n"}},
     {{"<tr><th>Tipo di carbonazione: </th><td>Krausening</td></tr>\n"
       "<tr><th>Carbonazione desiderata: </th><td>2.500000 vol.</td></tr>\n"
       "<tr><th>OG del mosto utilizzato per carb.: </th><td>1050.000000</td></tr>\n"
       "<tr><th>Gyle per litro per carb.: </th><td>0.062307 litri - 0.065422 kg.</td></tr>\n"
       "<tr><th>Gyle totale per carb.: </th><td>1.433059 litri - 1.504712 kg.</td></tr>\n"}},
     {"non calcolata"},
     Nothing},
    {"krausening_with_gyle_0",
     [](AppFrame& f) { WithCarbonation(f, 1, 0.0f); },
     {{kCarbonationMissingPrint}},
     {{kCarbonationMissingWeb}},
     {"krausening", "Krausening"},
     Nothing},
    {"priming_with_percent_0",
     [](AppFrame& f) { WithCarbonation(f, 0, 0.0f); },
     {{kCarbonationMissingPrint}},
     {{kCarbonationMissingWeb}},
     {"normale", "Normale"},
     Nothing},
    // A gyle of gravity 1000 leaves no quantity: missing, never an infinity.
    {"krausening_with_gyle_1000",
     [](AppFrame& f) { WithCarbonation(f, 1, 1000.0f); },
     {{kCarbonationMissingPrint}},
     {{kCarbonationMissingWeb}},
     {"inf", "nan"},
     Nothing},
};

// Runs the fixture once for each row of kRecipes.
class RecipeReport : public ReportTest, public testing::WithParamInterface<RecipeCase>
{
};

TEST_P(RecipeReport, HoldsTheBlocksAndLinesOfTheRecipe)
{
    const RecipeCase& c = GetParam();
    for (ReportKind kind : kKinds) {
        frame->init();
        // The case's recipe is applied to the reset recipe for each writer, so nothing carries
        // over from the other writer.
        c.recipe(*frame);
        const std::string bytes = Write(kind);
        // Each kind checks only its own parts; on failure the whole report is printed.
        for (const Part& part : kind == ReportKind::Print ? c.print : c.web)
            EXPECT_EQ(Count(bytes, part.bytes), part.times)
                << KindName(kind) << " lacks\n" << part.bytes << "\nin\n" << bytes;
        for (const std::string& absent : c.absent)
            EXPECT_EQ(Count(bytes, absent), 0u) << KindName(kind) << " holds " << absent;
        // The stored fields are checked after each writer, not only the last one.
        c.stored(*frame);
        EXPECT_TRUE(script.Shown().empty()) << "the writers show nothing";
    }
}

// gtest names the cases by this field, so the names must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Reports, RecipeReport, testing::ValuesIn(kRecipes),
                         [](const testing::TestParamInfo<RecipeCase>& info) {
                             return std::string(info.param.name);
                         });

// --- Results the writers store ---------------------------------------------------------------

TEST_F(ReportTest, AnFgFilledFromTheEstimateIsShownAsMeasuredInTheNextReport)
{
    for (ReportKind kind : kKinds) {
        frame->init();
        // A malt, an OG and a yeast but no FG: the first report derives two estimates, stores an
        // approximate FG between them, and from it the alcohol and corrected FG.
        WithMalt(*frame);
        frame->og = 1050.344849f;
        frame->lievito_id = kYeast;

        const std::string first = Write(kind);
        EXPECT_FLOAT_EQ(frame->fg_stima_a, 1015.103455f);
        EXPECT_FLOAT_EQ(frame->fg_stima_b, 1010.068970f);
        EXPECT_FLOAT_EQ(frame->fg, 1012.586182f);
        EXPECT_FLOAT_EQ(frame->abv, 5.161981f);
        EXPECT_FLOAT_EQ(frame->fg_corretta, 1012.555237f);
        const std::string approximated =
            kind == ReportKind::Print
                ? "<b>Densit\xe0 finale calcolata: 1010.068970/1015.103455</b><BR>\n"
                  "<b>Densit\xe0 finale approssimata (FG): 1012.586182</b><BR>\n"
                  "<b>Densit\xe0 finale misurata (FG):_____________</b><BR>\n"
                : "<tr><th>Densit\xe0 finale calcolata: </th><td>1010.068970/1015.103455</td></tr>\n\n"
                  "<tr><th>Densit\xe0 finale approssimata (FG): </th><td>1012.586182</td></tr>\n"
                  "<tr><th>Densit\xe0 finale misurata (FG): </th><td></td></tr>\n";
        // The approximate FG line must appear exactly once, between the estimates and a blank
        // measured line.
        EXPECT_EQ(Count(first, approximated), 1u) << KindName(kind) << "\n" << first;

        // The estimate is the recipe's FG now: measured, with its value.
        const std::string second = Write(kind);
        // Now that fg is non-zero, the second report treats it as measured and never says
        // approximate; fg keeps its value.
        const std::string measured =
            kind == ReportKind::Print
                ? "<b>Densit\xe0 finale misurata (FG): 1012.586182</b><BR>\n"
                : "<tr><th>Densit\xe0 finale misurata (FG): </th><td>1012.586182</td></tr>\n";
        EXPECT_EQ(Count(second, measured), 1u) << KindName(kind) << "\n" << second;
        EXPECT_EQ(Count(second, "approssimata"), 0u);
        EXPECT_FLOAT_EQ(frame->fg, 1012.586182f);
    }
}

// --- Quantities that are not finite ------------------------------------------------------

// Whatever finite numbers a recipe holds, after its calculation neither report
// prints an infinity or NaN: a number that is not finite is written as the
// text that it cannot be computed.
TEST_F(ReportTest, NoReportPrintsAnInfinityOrNaN)
{
    // Each far recipe is tried with both methods and both writers. A report must contain "non
    // calcolabile" exactly when the case is marked not computable.
    for (const calc::FarRecipeCase& c : calc::kFarRecipes) {
        for (int32_t tipo : {0, 1}) {
            for (ReportKind kind : kKinds) {
                SCOPED_TRACE(std::string(c.name) + ", method " + std::to_string(tipo) + ", " +
                             KindName(kind));
                // MakeFarRecipe builds the recipe. The calculation command runs afterwards, except
                // for TinyGravity, whose stored gravity it would replace.
                calc::MakeFarRecipe(*frame, c.recipe, tipo);
                // The stored results as a user would have them: calculated first,
                // except the stored gravity that no grain bill gives.
                if (c.recipe != calc::FarRecipe::TinyGravity)
                    Send(AppFrame::ID_CALCOLA);
                const std::string bytes = Write(kind);
                EXPECT_FALSE(calc::HoldsInfOrNan(bytes)) << bytes;
                EXPECT_EQ(Count(bytes, "non calcolabile") != 0, c.not_computable) << bytes;
            }
        }
    }
}

// --- Names escaped -----------------------------------------------------------------------

TEST_F(ReportTest, NamesAreWrittenAsTextNeverAsMarkup)
{
    for (ReportKind kind : kKinds) {
        frame->init();
        // The name mixes markup, an ampersand, quotes and a non-ASCII byte. The escaped form must
        // appear exactly twice and the raw markup never.
        std::strcpy(frame->nome, "<b>Birra & Co \"Pi\xf9\"");
        WithHop(*frame, 1);
        const std::string bytes = Write(kind);
        EXPECT_EQ(Count(bytes, "&lt;b&gt;Birra &amp; Co &quot;Pi\xf9&quot;"), 2u)
            << "title and heading";
        // Hop 1 carries the marked-up hop name, escaped once in its listing.
        EXPECT_EQ(Count(bytes, "Saaz &amp; &lt;Co&gt;"), 1u);
        EXPECT_EQ(Count(bytes, "<b>Birra"), 0u);
        EXPECT_EQ(Count(bytes, "<Co>"), 0u);
    }
    // Ampersands, angle brackets and double quotes are escaped, but the apostrophe is left as it
    // is.
    EXPECT_EQ(EscapeHtml("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e'f");
}

// --- A file that cannot be written ---------------------------------------------------------

TEST_F(ReportTest, AFileThatCannotBeCreatedGetsNothingAndTheRecipeIsUnchanged)
{
    // The recipe would store estimates if a report were written; both failures below must leave
    // them at zero.
    WithMalt(*frame);
    frame->og = 1050.344849f;
    frame->lievito_id = kYeast;

    // A path inside a missing folder fails without creating that folder, and an empty path fails
    // as well.
    EXPECT_FALSE(frame->CreaHtmlPub(pages.File("manca/ricetta.html")));
    EXPECT_FALSE(frame->CreaHtmlPub(wxString()));
    EXPECT_FALSE(wxDirExists(pages.File("manca")));

    // The print report's place taken by a folder.
    ASSERT_TRUE(wxMkdir(PrintReportPath()));
    // With a folder in place of the print report's file, CreaHtml returns an empty path.
    EXPECT_TRUE(frame->CreaHtml().empty());
    // The folder is removed so later writes to that path are not blocked.
    wxRmdir(PrintReportPath());

    EXPECT_EQ(frame->fg, 0.0f) << "nothing stored";
    EXPECT_EQ(frame->fg_stima_a, 0.0f);
    EXPECT_TRUE(script.Shown().empty());
}
} // namespace
