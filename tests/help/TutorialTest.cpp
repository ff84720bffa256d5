// The tutorial's figures are the program's own: its recipe is built through
// the real dialogs over the shipped reference data, and every figure that a
// page quotes as the program shows it, every six-decimal number of a page and
// every rounded figure of its prose are checked against what the program
// shows, stores, prints and saves as a web page. The help's worked examples
// are checked against the formula library the same way.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "BrewFormulas.h"
#include "CNumbers.h"
#include "HelpBooks.h"
#include "PrintToFile.h"
#include "TutorialRecipe.h"

namespace
{
using help::Utf8;

// Reads a page's raw bytes from the installed help folder; the argument is a path below that
// folder, such as "tutorial/passo6.html".
std::string Page(const char* page)
{
    return help::ReadBytes(help::InstalledDir() + "/" + page);
}

std::string Text(const char* page)
{
    // The page's text through help::PageText, turned into a UTF-8 std::string so that
    // std::string::find can look in it for figures built by FormatC.
    return Utf8(help::PageText(Page(page)));
}

std::string F(double value)
{
    // Figures are compared as the texts FixedC gives, not as doubles.
    return FixedC(value);
}

// The format is UTF-8, as the pages are.
std::string Rounded(const char* format, double value)
{
    return FormatC(format, value);
}

std::set<std::string> SixDecimalNumbers(const std::string& text)
{
    // Digits, a dot and exactly six digits; the lookahead rejects a seventh digit, so "1.0501234"
    // yields no match, while "-0.123456" does. The search finds the leftmost start, so "12.123456"
    // is taken whole rather than as "2.123456".
    static const std::regex number("-?[0-9]+\\.[0-9]{6}(?![0-9])");
    // A set, so a number repeated on a page counts once and the numbers come out sorted as text.
    std::set<std::string> numbers;
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it)
        numbers.insert(it->str());
    return numbers;
}

// The texts of the page's <tt> elements, as the page writes them.
std::vector<std::string> Typewritten(const std::string& html)
{
    // [^<]* skips any <tt> that holds a nested tag; entities stay as written and are turned into
    // text by the caller.
    static const std::regex tt("<tt>([^<]*)</tt>");
    std::vector<std::string> texts;
    for (std::sregex_iterator it(html.begin(), html.end(), tt), end; it != end; ++it)
        texts.push_back((*it)[1].str());
    return texts;
}

// The block of the page that follows the marker, as the page writes it.
std::string PreBlock(const std::string& html, const std::string& marker)
{
    // Only the first occurrence of the marker counts.
    const size_t at = html.find(marker);
    if (at == std::string::npos)
        return std::string();
    // Searching from the marker, not from the page's start, so an earlier <pre> block is never
    // taken.
    const size_t start = html.find("<pre>\n", at);
    // When start is npos, find from npos also gives npos, and the check below catches both.
    const size_t end = html.find("</pre>", start);
    if (start == std::string::npos || end == std::string::npos)
        return std::string();
    // 6 is the length of "<pre>\n", so the block starts after that newline and ends just before
    // "</pre>".
    return html.substr(start + 6, end - start - 6);
}

// What the program showed and stored on the tutorial's road.
struct Shown
{
    // Compared byte for byte with the block that passo6 quotes.
    std::string listing;                       // the results window of Calcola Tutto
    std::vector<std::string> styleInformation; // values of the style's information box
    // Sorted as text by way of Numbers, not in the order the box lists them.
    std::vector<std::string> maltInformation;  // numbers of the Maris Otter's box
    std::vector<std::string> hopFields;        // range and proposal of each hop
    std::vector<std::string> yeastInformation; // numbers of the yeast's box
    // Filled by SetUp's look callback in the order co2_min, co2_max, co2_vol, as the dialog had
    // filled them before OK.
    std::vector<std::string> carbonationFields; // range and proposal of the priming settings
};

// The value part of each "Name: value" line of an information box that names
// one of the keys.
std::vector<std::string> Values(const wxString& message, const std::vector<const char*>& keys)
{
    std::vector<std::string> values;
    // A line is added once for each key it starts with; the value is what follows the first colon,
    // with leading blanks removed by Trim(false).
    for (const wxString& line : wxSplit(message, '\n')) {
        for (const char* key : keys)
            if (line.StartsWith(key))
                values.push_back(Utf8(line.AfterFirst(':').Trim(false)));
    }
    return values;
}

std::vector<std::string> Numbers(const wxString& message)
{
    // Only six-decimal numbers are kept, in the set's sorted order.
    const std::set<std::string> numbers = SixDecimalNumbers(Utf8(message));
    return std::vector<std::string>(numbers.begin(), numbers.end());
}

// The information box that the dialog's button shows, the dialog left with
// Cancel afterwards; what choose selects first.
wxString InformationBox(AppFrame& frame, int command, const std::function<void(wxDialog&)>& choose)
{
    // choose runs first, then wxID_MORE brings up the box, which the script records, and Cancel
    // leaves the dialog without changing the recipe.
    gui::DialogScript script;
    script.Run([&](wxDialog& d) {
        choose(d);
        gui::Click(d, wxID_MORE);
        gui::Click(d, wxID_CANCEL);
    });
    calc::SendCommand(frame, command);
    // The first message-kind dialog recorded is the box; its text is returned.
    for (const gui::ShownDialog& shown : script.Shown())
        if (shown.kind == gui::ShownDialog::Message)
            return shown.message;
    ADD_FAILURE() << "no information box after command " << command;
    // With no box, the test is failed and an empty text is returned, so Values and Numbers give
    // empty vectors.
    return wxString();
}

// The ranges of the recipe's style, by the style look-up's selectors.
enum RangeSelector { kOg = 0, kFg = 1, kAlcohol = 2, kIbu = 3, kColour = 4 };
using StyleRanges = std::array<std::array<float, 2>, 5>;

StyleRanges RangesOf(const AppFrame& frame)
{
    // stile_categoria indexes this array in its order: 0 lagers, 1 ales, 2 ibridi, 3 usdefsti.
    const int handles[] = {frame.db_lagers, frame.db_ales, frame.db_ibridi, frame.db_usdefsti};
    const int handle = handles[frame.stile_categoria];
    StyleRanges ranges = {};
    // One call per selector, from kOg to kColour, each writing that range's minimum and maximum
    // into ranges[selector].
    for (int selector = kOg; selector <= kColour; ++selector) {
        EXPECT_EQ(frame.stili_data(&frame.stile_id, 1, selector, handle, &ranges[selector][0],
                                   &ranges[selector][1]),
                  1);
    }
    return ranges;
}

class TutorialTest : public testing::Test
{
protected:
    // Order matters: the recipe is built, its state checked, the information boxes and hop fields
    // read, and Calcola Tutto runs last, so the listing is of the finished recipe.
    void SetUp() override
    {
        ASSERT_TRUE(program.Ready());
        AppFrame& frame = program.Frame();
        // The look callback acts only on the "carbonazione" layout, reading the fields after the
        // tutorial's figures are typed and before OK.
        tutorial::BuildRecipe(frame, [this](wxDialog& d, const wxString& name) {
            if (name != "carbonazione")
                return;
            for (const char* field : {"co2_min", "co2_max", "co2_vol"})
                shown.carbonationFields.push_back(Utf8(gui::Find<wxTextCtrl>(d, field)->GetValue()));
        });
        // Two malts and two hops, as kMalts and kHops list them.
        ASSERT_EQ(frame.n_malti, 2);
        ASSERT_EQ(frame.n_luppoli, 2);
        ASSERT_NE(frame.lievito_id, 0);
        ASSERT_NE(frame.stile_id, 0);
        // A title of "Tavrolix - " plus the recipe name shows that the name was taken.
        ASSERT_EQ(frame.GetTitle(), wxString("Tavrolix - ") + tutorial::kRecipeName);
        // Priming sugar at the style's midpoint, as the settings proposed it.
        ASSERT_EQ(frame.tipo_carbonazione, 0);
        ASSERT_STREQ(frame.nomi_stili_carbonazione[frame.stile_carbonazione],
                     tutorial::kCarbonationStyle);
        const AppFrame::Range co2 = frame.co2_stili[frame.stile_carbonazione];
        // For example, a style range of 2.0 to 2.5 volumes gives (2.0 + 2.5) * 0.5 = 2.25, which
        // must match co2_volumi in F's text.
        ASSERT_EQ(F(frame.co2_volumi), F((co2.min + co2.max) * 0.5));
        ASSERT_EQ(frame.zucchero_fermentabile, tutorial::kSugarFermentablePct);

        // The style dialog needs no choice first; its box shows the recipe's style.
        shown.styleInformation =
            Values(InformationBox(frame, AppFrame::ID_MODIFICA_STILI, [](wxDialog&) {}),
                   {"OG (min-max)", "FG (min-max)", "Colore (min-max)", "IBU (min-max)", "Alcool"});
        // The malt dialog shows the box of the malt chosen, here the first of kMalts.
        shown.maltInformation = Numbers(InformationBox(frame, AppFrame::ID_MALTO, [](wxDialog& d) {
            gui::Choose(d, "malto_scegli", tutorial::kMalts[0].name);
        }));
        shown.yeastInformation =
            Numbers(InformationBox(frame, AppFrame::ID_LIEVITO, [](wxDialog&) {}));
        {
            gui::DialogScript script;
            script.Run([&](wxDialog& d) {
                // Both hops are chosen in turn in one dialog, giving six entries: min_lup, max_lup
                // and alfa_acido for each.
                for (const tutorial::Hop& hop : tutorial::kHops) {
                    gui::Choose(d, "scegli_luppolo", hop.name);
                    for (const char* field : {"min_lup", "max_lup", "alfa_acido"}) {
                        const wxTextCtrl* text = gui::Find<wxTextCtrl>(d, field);
                        shown.hopFields.push_back(Utf8(text->GetValue()));
                    }
                }
                // Cancel, so no third hop is added.
                gui::Click(d, wxID_CANCEL);
            });
            calc::SendCommand(frame, AppFrame::ID_LUPPOLO);
        }

        // The capture is made before the command, so it sees every window that Calcola Tutto
        // opens.
        calc::ResultsCapture results(frame);
        calc::SendCommand(frame, AppFrame::ID_CALCOLA);
        shown.listing = results.Last();
        const std::vector<std::string> sequence = results.Sequence();
        // Exactly one window, the results one; any box shown before it would add to the sequence.
        ASSERT_EQ(sequence, std::vector<std::string>{"risultati"}) << "a box before the results";
    }

    // The texts of the comparison sheet that Confronta shows: the style's and
    // the recipe's names, and the style's ranges beside the recipe's values.
    std::vector<std::string> ComparisonTexts()
    {
        // Style and recipe names, then the style's range and the recipe's value for each of OG,
        // FG, colour, IBU and alcohol.
        const char* const labels[] = {"stile",    "nome",      "og_stile",  "og_calc",
                                      "fg_stile", "fg_calc",   "col_stile", "col_calc",
                                      "ibu_stile", "ibu_calc", "alc_stile", "alc_calc"};
        std::vector<std::string> texts;
        gui::DialogScript script;
        script.Run([&](wxDialog& sheet) {
            for (const char* name : labels) {
                const auto* label = gui::Find<wxStaticText>(sheet, name);
                // A missing label pushes "<missing>", so the quoted check for passo7 fails on that
                // label instead of stopping the test.
                texts.push_back(label ? Utf8(label->GetLabelText()) : std::string("<missing>"));
            }
            gui::Click(sheet, wxID_OK);
        });
        calc::SendCommand(program.Frame(), AppFrame::ID_CONFRONTA);
        EXPECT_TRUE(script.Done()) << "no comparison sheet";
        return texts;
    }

    // The text of the report that Stampa prints, printed to a PDF file.
    std::string PrintedReport()
    {
        gui::DialogScript script;
        // The script answers the dialogs that printing shows; the returned path is that of the PDF
        // made.
        const wxString pdf = calc::PrintToPdf(program.Frame(), script);
        EXPECT_TRUE(wxFileExists(pdf)) << "nothing printed";
        return calc::PdfText(pdf);
    }

    tutorial::ShippedProgram program;
    Shown shown;
};

TEST_F(TutorialTest, ItsResultsWindowIsTheOneThatCalcolaTuttoShows)
{
    // The quoted block is the first <pre> after this HTML comment in passo6.
    const std::string quoted =
        PreBlock(Page("tutorial/passo6.html"), "<!-- finestra Risultati dei calcoli -->");
    ASSERT_FALSE(quoted.empty());
    EXPECT_EQ(quoted, shown.listing);
}

TEST_F(TutorialTest, EveryFigureAPageQuotesIsTheProgramsAndNoOtherSixDecimalNumberStands)
{
    // Keyed by page path; operator[] gives an empty vector for any page not listed, so any
    // six-decimal number on such a page fails.
    std::map<std::string, std::vector<std::string>> quoted = {
        {"tutorial/passo1.html", shown.styleInformation},
        {"tutorial/passo2.html", shown.maltInformation},
        {"tutorial/passo3.html", shown.hopFields},
        {"tutorial/passo4.html", shown.yeastInformation},
        {"tutorial/passo6.html", {shown.listing}},
        {"tutorial/passo5.html", shown.carbonationFields},
        {"tutorial/passo7.html", ComparisonTexts()},
        {"tutorial/passo9.html", {PrintedReport()}},
    };

    for (const wxString& name : help::SourcePages(help::kTutorial)) {
        const std::string page = Utf8(name);
        SCOPED_TRACE(page);
        const std::string text = Text(page.c_str());
        std::set<std::string> allowed;
        for (const std::string& figure : quoted[page]) {
            // Figures of one line must appear verbatim; those of several lines, the listing and
            // the printed report, only lend their numbers.
            if (figure.find('\n') == std::string::npos) {
                EXPECT_NE(text.find(figure), std::string::npos) << "not quoted: " << figure;
            }
            const std::set<std::string> numbers = SixDecimalNumbers(figure);
            allowed.insert(numbers.begin(), numbers.end());
        }
        // Each six-decimal number in the page's text must be one that a quoted figure of that page
        // contains.
        for (const std::string& number : SixDecimalNumbers(text))
            EXPECT_EQ(allowed.count(number), 1u) << "not the program's: " << number;
    }
}

TEST_F(TutorialTest, EveryLineItsPrintedReportPageQuotesIsPrinted)
{
    // The <tt> texts as the HTML writes them; PageText below turns each one into the text a reader
    // sees before it is looked for.
    const std::vector<std::string> lines = Typewritten(Page("tutorial/passo9.html"));
    ASSERT_FALSE(lines.empty());
    const std::string printed = PrintedReport();
    for (const std::string& line : lines)
        EXPECT_NE(printed.find(Utf8(help::PageText(line))), std::string::npos)
            << "not printed: " << line << "\nin\n" << printed;
}

TEST_F(TutorialTest, ItsWebPageOpensInTheViewerTitledAsThePagesSay)
{
    AppFrame& frame = program.Frame();
    gui::TempDir pages;
    const wxString path = pages.File("Prima Bitter.html");
    {
        // One path for each file dialog: the save of Salva HTML, then the open of Apri HTML; the
        // script ends with its scope.
        gui::FileDialogScript files({path, path});
        calc::SendCommand(frame, AppFrame::ID_SALVA_HTML);
        calc::SendCommand(frame, AppFrame::ID_APRI_HTML);
    }
    wxTopLevelWindow* viewer = nullptr;
    // The last top-level window named "webFrame" is taken.
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetName() == "webFrame")
            viewer = dynamic_cast<wxTopLevelWindow*>(window);
    ASSERT_NE(viewer, nullptr) << "no viewer";
    const std::string title = Utf8(viewer->GetTitle());
    // Destroyed before the checks, so the viewer is gone whatever they find.
    viewer->Destroy();
    EXPECT_EQ(title, std::string("Tavrolix - File Generato da Tavrolix - ") + tutorial::kRecipeName);
    for (const char* page : {"tutorial/passo8.html", "aiuto/visualizza_html.html"})
        EXPECT_NE(Text(page).find(title), std::string::npos) << page << ": " << title;
}

struct Prose
{
    const char* page;
    std::string text;
};

TEST_F(TutorialTest, ItsRoundedFiguresAreThoseOfTheProgram)
{
    const AppFrame& frame = program.Frame();
    // The frame's own sugar calculation, with the fermentation temperature cut to whole degrees.
    const double sugar_g_per_l = frame.Carbonazione(static_cast<int>(frame.temp_fermentazione),
                                                    frame.co2_volumi, frame.zucchero_fermentabile);
    const double calories_kcal =
        brew::alcohol(frame.fg, frame.og, frame.temp_fermentazione).calories_x1000 / 1000.0;
    const auto between = [](const std::string& low, const std::string& high) {
        return "tra " + low + " e " + high;
    };
    const StyleRanges ranges = RangesOf(frame);
    // Only the dot is replaced, so 1040 becomes "1.040" and then "1,040".
    const auto gravity = [](float g) { // 1040 read as "1,040"
        std::string text = FormatC("%.3f", g / 1000.0);
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    };

    // Each case is a phrase that must appear in that page's text, with the figure formatted as the
    // prose rounds it.
    const Prose cases[] = {
        {"tutorial/index.html", Rounded("di circa %.1f gradi", frame.abv)},
        {"tutorial/passo1.html", between(gravity(ranges[kOg][0]), gravity(ranges[kOg][1]))},
        {"tutorial/passo1.html",
         between(Rounded("%.0f", ranges[kIbu][0]), Rounded("%.0f IBU", ranges[kIbu][1]))},
        {"tutorial/passo1.html",
         between(Rounded("%.1f", ranges[kAlcohol][0]), Rounded("%.1f gradi", ranges[kAlcohol][1]))},
        {"tutorial/passo6.html", Rounded("una OG di circa %.0f", frame.og)},
        {"tutorial/passo6.html", Rounded("un colore di circa %.1f SRM", frame.colore)},
        {"tutorial/passo6.html",
         between(Rounded("%.1f", frame.fg_stima_a), Rounded("%.1f", frame.fg_stima_b))},
        {"tutorial/passo6.html", Rounded("una FG di circa %.1f", frame.fg)},
        {"tutorial/passo6.html", Rounded("circa %.1f IBU", frame.ibu)},
        {"tutorial/passo6.html", Rounded("circa %.1f%% di alcool in volume", frame.abv)},
        {"tutorial/passo6.html", Rounded("e %.0f kcal per litro", calories_kcal)},
        {"tutorial/passo6.html", Rounded("circa %.1f g di destrosio per litro", sugar_g_per_l)},
        {"tutorial/passo6.html", Rounded("circa %.1f g per tutti i", sugar_g_per_l * frame.litri)},
    };
    for (const Prose& c : cases)
        EXPECT_NE(Text(c.page).find(c.text), std::string::npos) << c.page << ": " << c.text;
}

// The worked examples of the help pages, against the formula library that
// the dialogs call.
TEST(HelpExamples, FollowTheFormulas)
{
    // The four temperatures the pages discuss: 25 and 20 °C, -10 °C, and the minimum near 4 °C.
    const double corr25 = brew::hydrometer_correction(25.0f);
    const double corr20 = brew::hydrometer_correction(20.0f);
    const double corrMinus10 = brew::hydrometer_correction(-10.0f);
    const double corr4 = brew::hydrometer_correction(4.0f);
    const double sugar = brew::priming_sugar_grams_per_litre(20, 1.75f, 100.0f);
    const double gyle = brew::krausen_litres_per_litre(20, 2.5f, 1050.0f);
    // The "%+" formats print the sign, so the pages must state whether a correction is added or
    // taken away.
    const Prose cases[] = {
        {"aiuto/correggi_densimetro.html",
         Rounded("fattore di circa %+.2f", corr25) +
             Rounded(" e diventa circa %.2f", 1050.0 + corr25)},
        {"aiuto/correggi_densimetro.html", Rounded("a 20 °C il fattore è di circa %.2f", corr20)},
        {"aiuto/correggi_densimetro.html",
         Rounded("a -10 °C è di circa %+.3f", corrMinus10) +
             Rounded(", e la stessa lettura diventa circa %.2f", 1050.0 + corrMinus10)},
        {"aiuto/correggi_densimetro.html", Rounded("al minimo, circa %.2f, verso i 4 °C", corr4)},
        {"aiuto/correggi_densimetro.html", Rounded("a -10 °C la formula torna positiva (circa %+.2f)", corrMinus10)},
        {"aiuto/formule.html", Rounded("circa %.2f a 20 °C, positivi", corr20)},
        {"aiuto/formule.html", Rounded("%+.2f a 25 °C", corr25)},
        {"aiuto/formule.html", Rounded("il minimo di circa %.2f verso i 4 °C", corr4)},
        {"aiuto/formule.html", Rounded("-10 °C dà circa %+.3f", corrMinus10)},
        {"aiuto/formule.html",
         Rounded("≈ %+.2f", corr25) + Rounded(", e una lettura di 1050 diventa circa %.2f", 1050.0 + corr25)},
        {"aiuto/formule.html",
         Rounded("circa %.2f a 20 °C. Lo zucchero", brew::residual_co2_volumes(20))},
        {"aiuto/dlg_calc_zucchero.html",
         Rounded("circa %.2f g per litro", sugar) + Rounded(", circa %.1f g in", sugar * 20)},
        {"aiuto/dlg_calc_krausen.html",
         Rounded("circa %.4f litri di gyle per litro", gyle) +
             Rounded(", circa %.2f litri in tutto", gyle * 23)},
    };
    for (const Prose& c : cases)
        EXPECT_NE(Text(c.page).find(c.text), std::string::npos) << c.page << ": " << c.text;
}

// The hydrometer pages say where the correction is positive over the whole
// temperature range of the correction dialog: at -10 °C, where the formula
// turns back up, and from 21 °C on; negative in between.
TEST(HelpExamples, TheHydrometerCorrectionHasTheSignThePagesGiveIt)
{
    // Every whole degree from -10 to 50 °C; the sign must be positive only at -10 and from 21 on.
    for (int temp_c = -10; temp_c <= 50; ++temp_c) {
        const bool positive = temp_c == -10 || temp_c >= 21;
        EXPECT_EQ(brew::hydrometer_correction(static_cast<float>(temp_c)) > 0.0f, positive)
            << temp_c << " °C";
    }
}

} // namespace
