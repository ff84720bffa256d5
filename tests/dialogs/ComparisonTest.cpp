// The style comparison command and its sheet: the twelve texts for the
// recipe's style, the style's range beside the recipe's value.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "CaseNames.h"
#include "DialogFixture.h"
#include "FarRecipes.h"

namespace
{
using dlg::Utf8;

// The labels of the sheet, in the order of the texts.
const char* const kLabels[] = {"stile",     "nome",     "og_stile",  "og_calc",
                               "fg_stile",  "fg_calc",  "col_stile", "col_calc",
                               "ibu_stile", "ibu_calc", "alc_stile", "alc_calc"};

using Texts = std::vector<std::string>;

// The labels' texts as the sheet shows them.
Texts Shown(wxDialog& sheet)
{
    Texts texts;
    for (const char* name : kLabels) {
        auto* label = gui::Find<wxStaticText>(sheet, name);
        texts.push_back(label ? Utf8(label->GetLabelText()) : std::string("<missing>"));
    }
    return texts;
}

// Beside the standard styles, two user-defined ones of alcohol 4.5 to 6 and a
// colour of 10 with no upper limit or with one just below it.
class ComparisonTest : public dlg::DialogTest
{
protected:
    ComparisonTest()
    {
        using fixture::Style;
        files.usdefsti.push_back(Style{3, "Bionde", "Blonde Ale", 1038, 1054, 1008, 1013, 4.5f,
                                       6.0f, 15, 28, 10, 1000, "Leggero"}
                                     .Bytes());
        files.usdefsti.push_back(Style{4, "Bionde", "Blonde Ale scura", 1038, 1054, 1008, 1013,
                                       4.5f, 6.0f, 15, 28, 10, 999.9f, "Medio"}
                                     .Bytes());
    }

    // The recipe values of the cases: a calculate-all result.
    void Calculated()
    {
        frame->og = 1050.344849f;
        frame->fg = 1012.586182f;
        frame->colore = 4.767111f;
        frame->ibu = 20.065081f;
        frame->abv = 5.479676f;
    }

    // Runs the command; the texts of the sheet it showed, empty when none.
    // What it showed is kept in shown.
    Texts Compare()
    {
        Texts texts;
        gui::DialogScript script;
        script.Run([&](wxDialog& sheet) {
            texts = Shown(sheet);
            // The sheet fits the texts it was given.
            for (const char* name : kLabels) {
                wxWindow* label = gui::Find<wxStaticText>(sheet, name);
                EXPECT_GE(label->GetSize().x, label->GetBestSize().x) << name;
            }
            gui::Click(sheet, wxID_OK);
        });
        Command(AppFrame::ID_CONFRONTA);
        shown = script.Shown();
        return texts;
    }

    std::vector<gui::ShownDialog> shown;
};

struct StyleCase
{
    const char* name;
    int32_t categoria;
    int32_t id;
    Texts texts;
};

void PrintTo(const StyleCase& c, std::ostream* os)
{
    *os << c.name;
}

class ComparisonOfStyle : public ComparisonTest, public testing::WithParamInterface<StyleCase>
{
};

const std::string kRecipe[] = {"1050.344849", "1012.586182", u8"4.767111\u00b0lov", "20.065081",
                               "5.479676%"};

Texts Sheet(const char* style, const char* og, const char* fg, const char* col, const char* ibu,
            const char* alc)
{
    return {style, "Nuova Ricetta", og, kRecipe[0], fg, kRecipe[1], col, kRecipe[2], ibu,
            kRecipe[3], alc, kRecipe[4]};
}

TEST_P(ComparisonOfStyle, ShowsTheStylesRangesBesideTheRecipesValues)
{
    Calculated();
    frame->stile_categoria = GetParam().categoria;
    frame->stile_id = GetParam().id;
    EXPECT_EQ(Compare(), GetParam().texts);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, "confronta_dlg");
    EXPECT_EQ(shown[0].result, wxID_OK);
}

INSTANTIATE_TEST_SUITE_P(
    Confronta, ComparisonOfStyle,
    testing::Values(
        StyleCase{"lager", 0, 1,
                  Sheet("Bohemian Pilsner", "1044.000000 - 1056.000000", "1013.000000 - 1017.000000",
                        u8"3.000000\u00b0lov - 5.000000\u00b0lov", "35.000000 - 45.000000",
                        "4.200000% - 5.400000%")},
        StyleCase{"hybrid", 2, 1,
                  Sheet("Kolsch", "1044.000000 - 1050.000000", "1007.000000 - 1011.000000",
                        u8"3.500000\u00b0lov - 5.000000\u00b0lov", "18.000000 - 30.000000",
                        "4.400000% - 5.200000%")},
        // No upper colour limit: the lower one alone.
        StyleCase{"colour_1000", 3, 3,
                  Sheet("Blonde Ale", "1038.000000 - 1054.000000", "1008.000000 - 1013.000000",
                        u8">10.000000\u00b0lov", "15.000000 - 28.000000",
                        "4.500000% - 6.000000%")},
        // Just below: the float as stored.
        StyleCase{"colour_999_9", 3, 4,
                  Sheet("Blonde Ale scura", "1038.000000 - 1054.000000",
                        "1008.000000 - 1013.000000", u8"10.000000\u00b0lov - 999.900024\u00b0lov",
                        "15.000000 - 28.000000", "4.500000% - 6.000000%")},
        StyleCase{"ale_colour_1000", 1, 2,
                  Sheet("Dry Stout", "1036.000000 - 1050.000000", "1007.000000 - 1011.000000",
                        u8">25.000000\u00b0lov", "30.000000 - 45.000000", "4.000000% - 5.000000%")},
        // An ID that the category's file lacks (it is in another file).
        StyleCase{"not_found", 1, 9,
                  Sheet("", "0.000000 - 0.000000", "0.000000 - 0.000000",
                        u8"0.000000\u00b0lov - 0.000000\u00b0lov", "0.000000 - 0.000000",
                        "0.000000% - 0.000000%")}),
    testsupport::CaseName());

TEST_F(ComparisonTest, WithoutAStyleItSaysSoAndShowsNoSheet)
{
    Calculated();
    frame->stile_id = 0;
    gui::DialogScript script;
    script.Answer(wxID_OK);
    Command(AppFrame::ID_CONFRONTA);
    ASSERT_EQ(script.Shown().size(), 1u);
    dlg::ExpectMessage(script.Shown()[0],
                       "Nessuno stile selezionato.\nSelezionarne uno e poi procedere al confronto.",
                       "Attenzione", wxOK, wxICON_EXCLAMATION);
}

TEST_F(ComparisonTest, ACategoryOutsideTheFourShowsNothing)
{
    for (int32_t categoria : {4, -1}) {
        frame->stile_categoria = categoria;
        frame->stile_id = 1;
        gui::DialogScript script;
        Command(AppFrame::ID_CONFRONTA);
        EXPECT_TRUE(script.Shown().empty()) << categoria;
    }
}

// The sheet keeps nothing: the texts are made from the stored values at every
// run, values not computed yet as they are stored.
TEST_F(ComparisonTest, TheTextsAreMadeAnewFromTheStoredValuesAtEveryRun)
{
    frame->stile_categoria = 0;
    frame->stile_id = 2;
    const Texts uncomputed = {"Doppelbock", "Nuova Ricetta", "1072.000000 - 1112.000000",
                              "0.000000", "1016.000000 - 1024.000000", "0.000000",
                              u8">12.000000\u00b0lov", u8"0.000000\u00b0lov",
                              "17.000000 - 27.000000", "0.000000", "6.500000% - 8.000000%",
                              "0.000000%"};
    EXPECT_EQ(Compare(), uncomputed);
    EXPECT_EQ(Compare(), uncomputed);
    frame->og = 1080.5f;
    const Texts after = Compare();
    ASSERT_EQ(after.size(), 12u);
    EXPECT_EQ(after[3], "1080.500000");
}

// A stored value that is not finite, as the calculations store them for a
// grain bill far beyond any brew, is shown as one that cannot be computed.
TEST_F(ComparisonTest, AStoredValueThatIsNotFiniteIsShownAsNotComputable)
{
    calc::MakeFarRecipe(*frame, calc::FarRecipe::OverflowingGrist, 0);
    {
        // The calculations' boxes and results are answered unseen.
        gui::DialogScript calculations;
        Command(AppFrame::ID_CALCOLA);
        Command(AppFrame::ID_CALCOLA_ALC);
    }
    ASSERT_FALSE(std::isfinite(frame->og));
    ASSERT_FALSE(std::isfinite(frame->abv));
    frame->stile_categoria = 0;
    frame->stile_id = 1;
    const Texts texts = Compare();
    ASSERT_EQ(texts.size(), 12u);
    for (const std::string& text : texts)
        EXPECT_FALSE(calc::HoldsInfOrNan(text)) << text;
    EXPECT_EQ(texts[3], "non calcolabile");
    EXPECT_EQ(texts[5], "1010.000000");
    EXPECT_EQ(texts[11], "non calcolabile");
    EXPECT_EQ(texts[10], "4.200000% - 5.400000%");
}

// The recipe's name is data: a percent sign and an ampersand show as typed.
TEST_F(ComparisonTest, TheLabelsShowTheTextsUnchanged)
{
    Calculated();
    std::strcpy(frame->nome, "Birra & 100% malto %s");
    frame->stile_categoria = 3;
    frame->stile_id = 3;
    const Texts texts = Compare();
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[1], "Birra & 100% malto %s");
    EXPECT_EQ(texts[6], u8">10.000000\u00b0lov");
    EXPECT_EQ(texts[7], u8"4.767111\u00b0lov");
    EXPECT_EQ(texts[10], "4.500000% - 6.000000%");
    EXPECT_EQ(texts[11], "5.479676%");
}
} // namespace
