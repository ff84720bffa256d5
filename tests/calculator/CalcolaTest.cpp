// The calculation commands on a real main window over fixture record files:
// what each lists in its results window, the boxes shown before it, the values
// stored, the comparison command enabled and disabled, and the formula items.
#include <gtest/gtest.h>

#include "CaseNames.h"

#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "FarRecipes.h"
#include "RecipeWindow.h"

namespace
{
using calc::kPils;
using calc::kYeast;
using Sequence = std::vector<std::string>;

// The line groups of the recipe the cases build: 5 kg of Pils at 75 % in 23
// litres (OG 1050.344849, colour 4.767111), 30 g of hops at 5 % for 60 minutes
// (Rager 20.065081), 20 degrees, 2.5 volumes by priming sugar 100 % fermentable.
const std::string T = u8"Temperatura di fermentazione: 20 \u00b0C\n";
// Each constant is one line group. A test's expected listing is these groups joined in the order
// the command prints them.
const std::string L = "Litri di mosto: 23\n";
const std::string O = "OG calcolato: 1050.344849\n";
const std::string C = "Colore SRM calcolato: 4.767111\n";
const std::string F_none = "FG non calcolata\n";
const std::string F_yeast = "FG calcolato: 1015.103455/1010.068970\n";
const std::string I = "IBU calcolato: 20.065081\n";
const std::string K_priming = "Tipo di Carbonazione: normale.\n"
                              "Carbonazione desiderata: 2.500000 vol.\n"
                              "Percentuale fermentabile zucchero: 100%\n"
                              "Zucchero per litro: 6.529166 gr.\n"
                              "Totale zucchero: 150.170823 gr.\n";
// Kilograms are litres times 1.05, the gyle's 1050 gravity. For example, 0.062307 l × 1.05 =
// 0.065422 kg, and the total 1.433059 l is about 0.062307 × 23.
const std::string K_krausen = "Tipo di Carbonazione: krausening.\n"
                              "Carbonazione desiderata: 2.500000 vol.\n"
                              "OG del mosto da utilizzare: 1050.000000\n"
                              "Gyle per litro: 0.062307 litri pari a 0.065422 kg.\n"
                              "Gyle totale: 1.433059 litri pari a 1.504712 kg.\n";
// With the yeast (ATT 70 and 80): FG 1012.586182 from the estimates.
const std::string A_values = u8"Fattore correttivo a 20\u00b0C: -0.030929\n"
                             "FG corretto (Final Gravity): 1012.555237\n"
                             "Alcool in % peso: 3.931647\n"
                             "Alcool in % volume: 5.161981\n"
                             "Calorie per litro di birra: 473.765344 kcal\n"
                             u8"OG in \u00b0Plato: 12.514812\n"
                             u8"FG in \u00b0Plato: 3.237482\n";
// Listed when the recipe had no FG of its own. The FG 1012.586182 is, to float rounding, the mean
// of the two estimates 1015.103455 and 1010.068970 in F_yeast.
const std::string A_estimated = "FG non misurato (Final Gravity).\n"
                                "FG approssimato (Final Gravity): 1012.586182\n" +
                                A_values;
// Listed once the FG is already stored in the recipe, for example after an earlier run filled it
// in.
const std::string A_measured = "FG misurato (Final Gravity): 1012.586182\n" + A_values;

// Each refusal below belongs to one command. Calculate-all with neither hops nor malt uses this
// combined one.
const std::string kNoHopsNoFermentables =
    u8"Non \u00e8 possibile effettuare tutti i calcoli, sono necessari luppoli e fermentabili";
const std::string kNoFermentables =
    u8"Non \u00e8 possibile effettuare tutti i calcoli, sono necessari dei fermentabili";
const std::string kNoHopsOrOg = u8"Non \u00e8 possibile effettuare tutti i calcoli, sono necessari "
                                "dei luppoli e che l'OG sia stata calcolata";
const std::string kNoFgOrOg = u8"Non \u00e8 possibile effettuare tutti i calcoli, \u00e8 necessario "
                              "introdurre la FG e che l'OG sia stata calcolata";
const std::string kMissingData =
    u8"Non \u00e8 possibile effettuare tutti i calcoli, sono necessari alcuni dati.";

// Titles of the boxes shown before the results window; capture->Sequence() records windows by
// these titles, with kResults for the results window.
const char kOgBox[] = "Calcolo OG";
const char kIbuBox[] = "Calcolo IBU";
const char kAlcoholBox[] = "Calcolo Alcool";
const char kResults[] = "risultati";

class CalcolaTest : public calc::RecipeWindowTest
{
protected:
    // 5 kg of Pils at 75 %, the fermentables behind O and C.
    void WithFermentables() { AddMalt(kPils, 5.0, 75.0); }
    void WithHops() { AddHop(30.0, 5.0, 60); }
    // Type 0 is priming; the fermentable share can be lowered to test a zero divisor.
    void WithPriming(float fermentable_pct = 100.0f)
    {
        frame->tipo_carbonazione = 0;
        frame->co2_volumi = 2.5f;
        frame->zucchero_fermentabile = fermentable_pct;
    }
    // Type 1 is krausening with the given gyle gravity.
    void WithKrausen(float gyle_gravity)
    {
        frame->tipo_carbonazione = 1;
        frame->co2_volumi = 2.5f;
        frame->og_krausen = gyle_gravity;
    }

    // Runs a command; the boxes and results window it showed are in capture.
    std::string Run(int id)
    {
        // A new capture for each run, so Listings() and Sequence() hold only this command's
        // windows.
        capture.reset(new calc::ResultsCapture(*frame));
        calc::SendCommand(*frame, id);
        // The window must be destroyed and its pointer cleared once it closes.
        EXPECT_EQ(frame->dlg_risultati, nullptr) << "the results window is gone";
        EXPECT_TRUE(capture->HeldWhileShown());
        EXPECT_EQ(capture->Listings().size(), 1u);
        return capture->Last();
    }

    bool ConfrontaEnabled() const { return frame->menu_calcola->IsEnabled(AppFrame::ID_CONFRONTA); }

    std::unique_ptr<calc::ResultsCapture> capture;
};

// --- Calculate all: the partial listings ------------------------------------------------

struct PartialCase
{
    // The og, ibu and co2 flags choose which ingredient groups the case adds before calculate-all.
    const char* name;
    bool og, ibu, co2;
    std::string listing;
    Sequence shown;
};

void PrintTo(const PartialCase& c, std::ostream* os)
{
    *os << c.name;
}

class PartialListing : public CalcolaTest, public testing::WithParamInterface<PartialCase>
{
};

TEST_P(PartialListing, ListsWhatIsKnownAndDisablesConfronta)
{
    const PartialCase& c = GetParam();
    if (c.og)
        WithFermentables();
    if (c.ibu)
        WithHops();
    if (c.co2)
        WithPriming();
    // Enabled first, so the test shows that a partial calculate-all disables the comparison.
    frame->menu_calcola->Enable(AppFrame::ID_CONFRONTA, true);

    EXPECT_EQ(Run(AppFrame::ID_CALCOLA), c.listing);
    EXPECT_EQ(capture->Sequence(), c.shown);
    EXPECT_FALSE(ConfrontaEnabled());
    EXPECT_EQ(frame->fg, 0.0f) << "no yeast: nothing to estimate";
    EXPECT_EQ(frame->abv, 0.0f);
}

// The temperature and litre lines appear only with carbonation data ("og" has none, "og_co2" has
// them). A box is shown for each of OG and IBU that cannot be computed, before the results.
INSTANTIATE_TEST_SUITE_P(
    CalcolaTutto, PartialListing,
    testing::Values(
        // An empty recipe: the OG box, the IBU box, then the results window.
        PartialCase{"nothing", false, false, false, kNoHopsNoFermentables,
                    {kOgBox, kIbuBox, kResults}},
        PartialCase{"og", true, false, false, O + C + F_none, {kIbuBox, kResults}},
        PartialCase{"co2", false, false, true, T + L + K_priming, {kOgBox, kIbuBox, kResults}},
        PartialCase{"og_ibu", true, true, false, O + C + F_none + I, {kResults}},
        PartialCase{"og_co2", true, false, true, T + L + O + C + F_none + K_priming,
                    {kIbuBox, kResults}},
        PartialCase{"og_ibu_co2_without_fg", true, true, true,
                    T + L + O + C + F_none + I + K_priming, {kResults}}),
    testsupport::CaseName());

// --- Calculate all: the complete listing -------------------------------------------------

TEST_F(CalcolaTest, CompleteListingFillsTheFgInAndThenListsItAsMeasured)
{
    WithFermentables();
    WithHops();
    WithPriming();
    frame->lievito_id = kYeast;

    // With a yeast every group is complete: FG is estimated, the alcohol block lists it as
    // approximated, and the comparison is enabled.
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA), T + L + O + C + F_yeast + I + A_estimated + K_priming);
    EXPECT_EQ(capture->Sequence(), Sequence{kResults});
    EXPECT_TRUE(ConfrontaEnabled());
    EXPECT_FLOAT_EQ(frame->og, 1050.344849f);
    EXPECT_FLOAT_EQ(frame->colore, 4.767111f);
    EXPECT_FLOAT_EQ(frame->ibu, 20.065081f);
    EXPECT_FLOAT_EQ(frame->fg_stima_a, 1015.103455f);
    EXPECT_FLOAT_EQ(frame->fg_stima_b, 1010.068970f);
    EXPECT_FLOAT_EQ(frame->fg, 1012.586182f);
    EXPECT_FLOAT_EQ(frame->fg_corretta, 1012.555237f);
    EXPECT_FLOAT_EQ(frame->abv, 5.161981f);

    // The estimate is now the recipe's FG: it is listed as measured, and is not
    // renewed when the yeast goes.
    frame->lievito_id = 0;
    // Without the yeast, F_none is listed, yet the stored FG still feeds the alcohol block, now as
    // measured.
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA), T + L + O + C + F_none + I + A_measured + K_priming);
    EXPECT_FLOAT_EQ(frame->fg, 1012.586182f);
    EXPECT_TRUE(ConfrontaEnabled());

    // A later partial result disables the comparison again.
    frame->co2_volumi = 0.0f;
    // With no carbonation volumes the temperature, litres, alcohol and carbonation lines all go,
    // leaving OG, colour, FG and IBU.
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA), O + C + F_none + I);
    EXPECT_FALSE(ConfrontaEnabled());
}

// The FG is filled in even though the listing is partial and the comparison stays off.
TEST_F(CalcolaTest, AMaltYeastRecipeWithoutHopsOrCarbonationListsOgColourAndFg)
{
    WithFermentables();
    frame->lievito_id = kYeast;
    frame->menu_calcola->Enable(AppFrame::ID_CONFRONTA, true);
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA), O + C + F_yeast);
    EXPECT_EQ(capture->Sequence(), (Sequence{kIbuBox, kResults}));
    EXPECT_FALSE(ConfrontaEnabled());
    // The estimate became the FG all the same.
    EXPECT_FLOAT_EQ(frame->fg, 1012.586182f);
}

TEST_F(CalcolaTest, WholeTemperatureInTheLinesAndTheCarbonationStoredOneInTheCorrection)
{
    WithFermentables();
    WithHops();
    WithPriming();
    frame->lievito_id = kYeast;
    // 20.7 is printed as 20, yet the correction factor changes from -0.030929 to 0.113495. The
    // carbonation block keeps its values for 20 degrees (K_priming unchanged).
    frame->temp_fermentazione = 20.7f;

    const std::string listing = Run(AppFrame::ID_CALCOLA);
    const std::string T20 = u8"Temperatura di fermentazione: 20 \u00b0C\n";
    const std::string A =
        "FG non misurato (Final Gravity).\n"
        "FG approssimato (Final Gravity): 1012.586182\n"
        u8"Fattore correttivo a 20\u00b0C: 0.113495\n"
        "FG corretto (Final Gravity): 1012.699707\n"
        "Alcool in % peso: 3.916057\n"
        "Alcool in % volume: 5.141513\n"
        "Calorie per litro di birra: 473.896687 kcal\n"
        u8"OG in \u00b0Plato: 12.514812\n"
        u8"FG in \u00b0Plato: 3.274268\n";
    // The carbonation is that of 20 degrees.
    EXPECT_EQ(listing, T20 + L + O + C + F_yeast + I + A + K_priming);
}

TEST_F(CalcolaTest, KrauseningBlockInEveryListingThatHoldsIt)
{
    // Krausening with only carbonation data: the carbonation command and calculate-all give the
    // same T + L + K_krausen.
    WithKrausen(1050.0f);
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA_CAR), T + L + K_krausen);
    EXPECT_EQ(capture->Sequence(), Sequence{kResults});
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA), T + L + K_krausen);

    WithFermentables();
    WithHops();
    frame->lievito_id = kYeast;
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA), T + L + O + C + F_yeast + I + A_estimated + K_krausen);
}

TEST_F(CalcolaTest, FormulaTypeThreeWithOnlyBoilOfZeroMinutesCountsAsNoBitterness)
{
    // Switches the formula from Rager to Tinseth. With a 0-minute boil the IBU is 0, which the
    // command treats as missing hops, not as a refused formula.
    frame->menu_ibu->Check(AppFrame::ID_IBU_TINSETH, true);
    frame->menu_ibu->Check(AppFrame::ID_IBU_RAGER, false);
    AddHop(30.0, 5.0, 0);
    frame->og = 1050.0f;
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA_IBU), kNoHopsOrOg);
    EXPECT_EQ(capture->Sequence(), Sequence{kResults}) << "the formula was not refused";
    EXPECT_EQ(frame->ibu, 0.0f);

    WithFermentables();
    WithPriming();
    frame->menu_calcola->Enable(AppFrame::ID_CONFRONTA, true);
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA), T + L + O + C + F_none + K_priming);
    EXPECT_FALSE(ConfrontaEnabled());
}

// --- Carbonation data that leave no quantity --------------------------------------------

TEST_F(CalcolaTest, ZeroDivisorCarbonationShowsTheMissingDataText)
{
    // With 0 % fermentable sugar the header is still printed, then kMissingData replaces the
    // quantities.
    const std::string priming_zero = "Tipo di Carbonazione: normale.\n"
                                     "Carbonazione desiderata: 2.500000 vol.\n"
                                     "Percentuale fermentabile zucchero: 0%\n" +
                                     kMissingData + "\n";
    const auto krausen_head = [](const char* gravity) {
        return std::string("Tipo di Carbonazione: krausening.\n"
                           "Carbonazione desiderata: 2.500000 vol.\n"
                           "OG del mosto da utilizzare: ") +
               gravity + "\n" + kMissingData + "\n";
    };
    struct Case
    {
        const char* name;
        int tipo;
        float datum;
        int command;
        std::string listing;
    };
    // A fermentable share of 0 and a gyle gravity of 0 or 1000 each leave the quantity without a
    // finite value. Calculate-all keeps the header lines; the carbonation command alone may give
    // just kMissingData.
    const Case cases[] = {
        {"priming 0 %, all", 0, 0.0f, AppFrame::ID_CALCOLA, T + L + priming_zero},
        {"priming 0 %, carbonation", 0, 0.0f, AppFrame::ID_CALCOLA_CAR, kMissingData},
        {"gyle 0, all", 1, 0.0f, AppFrame::ID_CALCOLA, T + L + krausen_head("0.000000")},
        {"gyle 0, carbonation", 1, 0.0f, AppFrame::ID_CALCOLA_CAR, kMissingData},
        {"gyle 1000, all", 1, 1000.0f, AppFrame::ID_CALCOLA, T + L + krausen_head("1000.000000")},
        // The gyle is set, so the data are complete; the quantity has no value.
        {"gyle 1000, carbonation", 1, 1000.0f, AppFrame::ID_CALCOLA_CAR,
         T + L + krausen_head("1000.000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tipo == 0)
            WithPriming(c.datum);
        else
            WithKrausen(c.datum);
        const std::string listing = Run(c.command);
        EXPECT_EQ(listing, c.listing);
        // Neither "inf" nor "nan" may reach the text, whatever the divisor.
        EXPECT_EQ(listing.find("inf"), std::string::npos);
        EXPECT_EQ(listing.find("nan"), std::string::npos);
    }
}

// --- Quantities that are not finite -----------------------------------------------------

// Whatever finite numbers a recipe holds, no listing prints an infinity or
// NaN: a quantity that is not finite is listed as one that cannot be computed.
TEST_F(CalcolaTest, NoListingPrintsAnInfinityOrNaN)
{
    // Every calculation command except the comparison, each run on both carbonation types.
    const int commands[] = {AppFrame::ID_CALCOLA, AppFrame::ID_CALCOLA_OG, AppFrame::ID_CALCOLA_IBU,
                            AppFrame::ID_CALCOLA_ALC, AppFrame::ID_CALCOLA_CAR};
    for (const calc::FarRecipeCase& c : calc::kFarRecipes) {
        std::string all;
        for (int32_t tipo : {0, 1}) {
            for (int command : commands) {
                SCOPED_TRACE(std::string(c.name) + ", method " + std::to_string(tipo) +
                             ", command " + std::to_string(command));
                // The recipe is rebuilt before each run, so values stored by the previous command
                // do not carry over.
                calc::MakeFarRecipe(*frame, c.recipe, tipo);
                const std::string listing = Run(command);
                EXPECT_FALSE(calc::HoldsInfOrNan(listing)) << listing;
                all += listing;
            }
        }
        // "non calcolabile" must appear somewhere in the recipe's listings exactly when the case
        // is flagged not_computable.
        EXPECT_EQ(all.find("non calcolabile") != std::string::npos, c.not_computable)
            << c.name << "\n" << all;
    }

    // The OG that overflowed, and the alcohol of a gravity whose degrees Plato did.
    calc::MakeFarRecipe(*frame, calc::FarRecipe::OverflowingGrist, 0);
    // The OG line comes straight after the temperature line and "Litri di mosto: 1", so its offset
    // equals their combined length.
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA_OG).find("OG calcolato: non calcolabile\n"),
              std::string(T + "Litri di mosto: 1\n").size());
    calc::MakeFarRecipe(*frame, calc::FarRecipe::TinyGravity, 0);
    // The FG in degrees Plato, 2.577194, matches the 1010 FG of the alcohol test further down.
    // Only the values derived from the gravity are refused.
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA_ALC), T + L +
                                                 "Alcool in % peso: non calcolabile\n"
                                                 "Alcool in % volume: non calcolabile\n"
                                                 "Calorie per litro di birra: non calcolabile\n"
                                                 u8"OG in \u00b0Plato: non calcolabile\n"
                                                 u8"FG in \u00b0Plato: 2.577194\n");
}

// --- The other four commands ------------------------------------------------------------

TEST_F(CalcolaTest, EachCommandRefusesAnEmptyRecipeWithItsText)
{
    struct Case
    {
        int command;
        std::string listing;
        Sequence shown;
    };
    // The carbonation refusal shows no box; the others show their own box first.
    const Case cases[] = {
        {AppFrame::ID_CALCOLA_OG, kNoFermentables, {kOgBox, kResults}},
        {AppFrame::ID_CALCOLA_IBU, kNoHopsOrOg, {kIbuBox, kResults}},
        {AppFrame::ID_CALCOLA_ALC, kNoFgOrOg, {kAlcoholBox, kResults}},
        {AppFrame::ID_CALCOLA_CAR, kMissingData, {kResults}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        frame->menu_calcola->Enable(AppFrame::ID_CONFRONTA, true);
        EXPECT_EQ(Run(c.command), c.listing);
        EXPECT_EQ(capture->Sequence(), c.shown);
        EXPECT_TRUE(ConfrontaEnabled()) << "only calculate-all changes the comparison";
        // A refusal stores nothing: OG, IBU and alcohol stay 0.
        EXPECT_EQ(frame->og, 0.0f);
        EXPECT_EQ(frame->ibu, 0.0f);
        EXPECT_EQ(frame->abv, 0.0f);
    }
}

TEST_F(CalcolaTest, OgCommandFillsTheFgInWithoutTheFlag)
{
    WithFermentables();
    frame->lievito_id = kYeast;
    // The OG command alone also stores the FG estimate, 1012.586182.
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA_OG), T + L + O + C + F_yeast);
    EXPECT_EQ(capture->Sequence(), Sequence{kResults});
    EXPECT_FLOAT_EQ(frame->og, 1050.344849f);
    EXPECT_FLOAT_EQ(frame->fg, 1012.586182f);

    // A calculate-all run then lists that FG as measured.
    WithHops();
    WithPriming();
    // With the yeast still set, F_yeast is listed, but the stored FG makes the alcohol block
    // "measured".
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA), T + L + O + C + F_yeast + I + A_measured + K_priming);

    // A measured FG is kept by the OG command.
    frame->fg = 1008.0f;
    Run(AppFrame::ID_CALCOLA_OG);
    EXPECT_EQ(frame->fg, 1008.0f);
}

TEST_F(CalcolaTest, IbuAlcoholAndCarbonationCommandsListTheirLines)
{
    WithHops();
    frame->og = 1050.0f;
    // With OG 1050 given directly, Rager gives 20.099678, not the 20.065081 of the computed OG
    // 1050.344849.
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA_IBU), T + L + "IBU calcolato: 20.099678\n");
    EXPECT_FLOAT_EQ(frame->ibu, 20.099678f);

    frame->fg = 1010.0f;
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA_ALC), T + L +
                                                 "Alcool in % peso: 4.174991\n"
                                                 "Alcool in % volume: 5.479676\n"
                                                 "Calorie per litro di birra: 467.065000 kcal\n"
                                                 u8"OG in \u00b0Plato: 12.433171\n"
                                                 u8"FG in \u00b0Plato: 2.577194\n");
    EXPECT_EQ(capture->Sequence(), Sequence{kResults});
    EXPECT_FLOAT_EQ(frame->abv, 5.479676f);
    // The stored corrected FG is the 1010 entered plus the 20-degree correction, about -0.031.
    EXPECT_FLOAT_EQ(frame->fg_corretta, 1009.969055f);

    WithPriming();
    EXPECT_EQ(Run(AppFrame::ID_CALCOLA_CAR), T + L + K_priming);
}

TEST_F(CalcolaTest, TheResultsWindowIsShownAndClosesWithItsButton)
{
    WithFermentables();
    gui::DialogScript script;
    wxString shown;
    // Called while the results window is modal: it checks the window's ownership and read-only
    // multiline text, copies the text, then closes the window with OK.
    script.Run([&](wxDialog& dialog) {
        EXPECT_EQ(frame->dlg_risultati, &dialog);
        EXPECT_EQ(dialog.GetParent(), frame);
        auto* text = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("risultati_vedi", &dialog));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->IsMultiLine());
        EXPECT_FALSE(text->IsEditable());
        shown = text->GetValue();
        gui::Click(dialog, wxID_OK);
    });
    calc::SendCommand(*frame, AppFrame::ID_CALCOLA_OG);
    ASSERT_EQ(script.Shown().size(), 1u);
    // The window was closed by its button, not left open by the script.
    EXPECT_FALSE(script.Shown()[0].leftOpen);
    EXPECT_EQ(script.Shown()[0].result, wxID_OK);
    EXPECT_EQ(calc::Utf8(shown), T + L + O + C + F_none);
    EXPECT_EQ(frame->dlg_risultati, nullptr);
}

// The listing opens at its first line, its long lines wrapped at word
// boundaries, and the box is wide enough for every line of a complete listing.
TEST_F(CalcolaTest, TheResultsWindowOpensAtTheFirstLineWithLongLinesWrapped)
{
    const struct
    {
        const char* name;
        int command;
        int boxes;     // shown before the results window
        bool complete; // every line must fit the box
        float gyle_gravity;
    } cases[] = {
        {"empty recipe", AppFrame::ID_CALCOLA, 2, false, 0.0f},
        // Its refusal is wider than the box.
        {"alcohol refused", AppFrame::ID_CALCOLA_ALC, 1, false, 0.0f},
        {"complete", AppFrame::ID_CALCOLA, 0, true, 1050.0f},
        // The carbonation block says that a datum is missing.
        {"gyle of 1000", AppFrame::ID_CALCOLA, 0, true, 1000.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the recipe so one case's ingredients do not leak into the next.
        frame->init();
        if (c.complete) {
            WithFermentables();
            WithHops();
            WithKrausen(c.gyle_gravity);
            frame->lievito_id = kYeast;
        }
        gui::DialogScript script;
        for (int box = 0; box < c.boxes; ++box)
            script.Answer(wxID_OK);
        script.Run([&](wxDialog& dialog) {
            auto* text = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("risultati_vedi", &dialog));
            ASSERT_NE(text, nullptr);
            // Lets pending layout and scrolling finish before the position checks.
            gui::Flush();
            EXPECT_TRUE(text->HasFlag(wxTE_WORDWRAP));
            EXPECT_FALSE(text->HasFlag(wxTE_DONTWRAP));
            EXPECT_EQ(text->GetInsertionPoint(), 0);
            long top_left = -1;
            // The character under the top-left pixel must be index 0, so the view is not scrolled.
            text->HitTest(wxPoint(0, 0), &top_left);
            EXPECT_EQ(top_left, 0) << "the view starts at the first character";
            if (c.complete) {
                const int width = text->GetClientSize().x;
                for (const wxString& line : wxSplit(text->GetValue(), '\n'))
                    EXPECT_LE(text->GetTextExtent(line).x + 8, width) << calc::Utf8(line);
            }
            gui::Click(dialog, wxID_OK);
        });
        calc::SendCommand(*frame, c.command);
        EXPECT_TRUE(script.Done());
    }
}

// --- The formula items ---------------------------------------------------------------

TEST_F(CalcolaTest, FormulaItemsKeepExactlyOneChecked)
{
    const int items[] = {AppFrame::ID_IBU_RAGER, AppFrame::ID_IBU_GARETZ, AppFrame::ID_IBU_TINSETH,
                         AppFrame::ID_IBU_MEDIA};
    for (int checked : items) {
        for (int chosen : items) {
            SCOPED_TRACE(std::to_string(checked) + " checked, " + std::to_string(chosen) + " chosen");
            // Every pair of previously checked and newly chosen item, 16 in all, including
            // choosing the one already checked.
            for (int item : items)
                frame->menu_ibu->Check(item, item == checked);
            calc::ChooseCheckItem(*frame, chosen);
            for (int item : items)
                EXPECT_EQ(frame->menu_ibu->IsChecked(item), item == chosen) << item;
        }
    }
}

// The stored IBU is untouched by a choice; only the next IBU command uses it. Media's 16.071404 is
// the mean of the other three: (13.071225 + 15.043309 + 20.099678) / 3.
TEST_F(CalcolaTest, TheChosenFormulaTakesEffectAtTheNextComputation)
{
    WithHops();
    frame->og = 1050.0f;
    const struct
    {
        int item;
        const char* line;
    } cases[] = {
        {AppFrame::ID_IBU_GARETZ, "IBU calcolato: 13.071225\n"},
        {AppFrame::ID_IBU_TINSETH, "IBU calcolato: 15.043309\n"},
        {AppFrame::ID_IBU_MEDIA, "IBU calcolato: 16.071404\n"},
        {AppFrame::ID_IBU_RAGER, "IBU calcolato: 20.099678\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const float before = frame->ibu;
        calc::ChooseCheckItem(*frame, c.item);
        EXPECT_EQ(frame->ibu, before) << "nothing is recomputed when the choice changes";
        EXPECT_EQ(Run(AppFrame::ID_CALCOLA_IBU), T + L + c.line);
    }
}

} // namespace
