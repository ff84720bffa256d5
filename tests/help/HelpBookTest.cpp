// The two books as the help window reads them from the program folder: they
// load, every entry of their contents and index names a page and an anchor
// that exist, every page is in the contents (the help window's search reads
// only those), links and pictures lead somewhere, accented letters read right,
// the search finds words of the pages, and the pages quote what the program
// prints for a quantity that cannot be computed.
#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

#include "AppFrame.h"
#include "HelpBooks.h"
#include "HtmlReport.h"
#include "QuantityText.h"
#include "ResultLines.h"

namespace
{
using help::Book;
using help::kBooks;
using help::Utf8;

std::string PageBytes(const wxString& page)
{
    return help::ReadBytes(help::InstalledDir() + "/" + page);
}

bool HasAnchor(const std::string& html, const wxString& anchor)
{
    const std::vector<std::string> names = help::AttributeValues(html, "a", "name");
    return std::find(names.begin(), names.end(), Utf8(anchor)) != names.end();
}

// Where a link written in a page leads, relative to the books' folder: the
// pages link to pages of their own folder, or to "../img/…".
wxString Resolve(const wxString& page, const std::string& link)
{
    wxString folder = page.BeforeLast('/');
    wxString rest = wxString::FromUTF8(link);
    while (rest.StartsWith("../", &rest))
        folder = folder.Contains("/") ? folder.BeforeLast('/') : wxString();
    return folder.empty() ? rest : folder + "/" + rest;
}

// Both books: every check is made on each.
class BookTest : public testing::TestWithParam<Book>
{
};

INSTANTIATE_TEST_SUITE_P(Books, BookTest, testing::ValuesIn(kBooks),
                         [](const testing::TestParamInfo<Book>& info) {
                             return std::string(info.param.project);
                         });

TEST_P(BookTest, LoadsWithItsTitleContentsAndIndex)
{
    const auto data = help::LoadBook(GetParam());
    ASSERT_TRUE(data);
    ASSERT_EQ(data->GetBookRecArray().size(), 1u);
    const wxHtmlBookRecord& book = data->GetBookRecArray()[0];
    EXPECT_TRUE(book.GetTitle().StartsWith("Aiuto di Tavrolix") ||
                book.GetTitle().StartsWith("Tutorial di Tavrolix"))
        << Utf8(book.GetTitle());
    EXPECT_TRUE(wxFileExists(help::InstalledDir() + "/" + book.GetStart()))
        << Utf8(book.GetStart());
    // The contents start with the book itself, then the pages.
    EXPECT_GT(data->GetContentsArray().size(), 2u);
    EXPECT_FALSE(data->GetIndexArray().empty());
}

TEST_P(BookTest, EveryContentsAndIndexEntryNamesAPageAndAnAnchorThatExist)
{
    const auto data = help::LoadBook(GetParam());
    ASSERT_TRUE(data);
    for (const wxHtmlHelpDataItems* items : {&data->GetContentsArray(), &data->GetIndexArray()}) {
        for (size_t i = 0; i < items->size(); ++i) {
            const wxHtmlHelpDataItem& item = (*items)[i];
            SCOPED_TRACE(Utf8(item.name) + " -> " + Utf8(item.page));
            EXPECT_FALSE(item.name.empty());
            const help::Target target = help::SplitTarget(item.page);
            EXPECT_TRUE(target.page.StartsWith(wxString(GetParam().folder) + "/"));
            const std::string html = PageBytes(target.page);
            ASSERT_FALSE(html.empty()) << "no page";
            if (!target.anchor.empty()) {
                EXPECT_TRUE(HasAnchor(html, target.anchor)) << "no anchor";
            }
        }
    }
}

TEST_P(BookTest, EveryPageIsInTheContents)
{
    const auto data = help::LoadBook(GetParam());
    ASSERT_TRUE(data);
    std::set<wxString> inContents;
    const wxHtmlHelpDataItems& contents = data->GetContentsArray();
    for (size_t i = 0; i < contents.size(); ++i)
        inContents.insert(help::SplitTarget(contents[i].page).page);
    const std::vector<wxString> pages = help::SourcePages(GetParam());
    ASSERT_FALSE(pages.empty());
    for (const wxString& page : pages) {
        EXPECT_EQ(inContents.count(page), 1u) << Utf8(page) << " is in no contents entry";
        EXPECT_TRUE(wxFileExists(help::InstalledDir() + "/" + page))
            << Utf8(page) << " not installed";
    }
}

TEST_P(BookTest, EveryLinkAndPictureOfAPageLeadsSomewhere)
{
    for (const wxString& page : help::SourcePages(GetParam())) {
        const std::string html = PageBytes(page);
        for (const std::string& link : help::AttributeValues(html, "a", "href")) {
            SCOPED_TRACE(Utf8(page) + ": " + link);
            const help::Target target = help::SplitTarget(Resolve(page, link));
            const std::string linked = target.page.empty() ? html : PageBytes(target.page);
            ASSERT_FALSE(linked.empty()) << "no page";
            if (!target.anchor.empty()) {
                EXPECT_TRUE(HasAnchor(linked, target.anchor)) << "no anchor";
            }
        }
        for (const std::string& picture : help::AttributeValues(html, "img", "src")) {
            EXPECT_TRUE(wxFileExists(help::InstalledDir() + "/" + Resolve(page, picture)))
                << Utf8(page) << ": " << picture;
        }
    }
}

// The help window honours only the http-equiv form of the charset; a letter
// written as an entity (&agrave;) shows right but the search cannot find it.
TEST_P(BookTest, PagesDeclareUtf8AndWriteTheirLettersAsCharacters)
{
    const std::string declaration =
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">";
    std::vector<wxString> files = help::SourcePages(GetParam());
    files.push_back(wxString(GetParam().folder) + ".hhc");
    files.push_back(wxString(GetParam().folder) + ".hhk");
    const std::regex entity("&([A-Za-z][A-Za-z0-9]*|#[0-9]+|#x[0-9A-Fa-f]+);");
    const std::set<std::string> markupEntities = {"&lt;", "&gt;", "&amp;", "&quot;"};
    for (const wxString& file : files) {
        SCOPED_TRACE(Utf8(file));
        const std::string bytes = PageBytes(file);
        ASSERT_FALSE(bytes.empty());
        EXPECT_NE(bytes.find(declaration), std::string::npos);
        EXPECT_EQ(std::string(wxString::FromUTF8(bytes).utf8_str()), bytes) << "not UTF-8";
        for (std::sregex_iterator it(bytes.begin(), bytes.end(), entity), end; it != end; ++it)
            EXPECT_EQ(markupEntities.count(it->str()), 1u) << it->str();
    }
}

// The pictures are screenshots of single dialogs, in PNG.
TEST_P(BookTest, PicturesArePngScreenshotsOfOneDialog)
{
    help::RegisterPictureReader();
    for (const wxString& page : help::SourcePages(GetParam())) {
        for (const std::string& picture : help::AttributeValues(PageBytes(page), "img", "src")) {
            SCOPED_TRACE(Utf8(page) + ": " + picture);
            EXPECT_TRUE(wxString::FromUTF8(picture).EndsWith(".png"));
            wxImage image;
            const wxString path = help::InstalledDir() + "/" + Resolve(page, picture);
            ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
            EXPECT_LE(image.GetWidth(), 640);
            EXPECT_LE(image.GetHeight(), 640);
        }
    }
}

struct Letters
{
    Book book;
    const wchar_t* contents; // an entry of the contents
    const wchar_t* index;    // an entry of the index
    const char* page;        // a page, as the help window shows it
    std::vector<const wchar_t*> words;
};

TEST(HelpBooks, AccentedLettersReadRightInContentsIndexAndPages)
{
    const Letters cases[] = {
        {help::kHelp, L"Densit\u00e0 iniziale (OG)",
         L"Uno dei campi non \u00e8 completo o \u00e8 sbagliato", "aiuto/dlg_luppolo.html",
         {L"Quantit\u00e0", L"Alfa acidi da usare", L"Informazioni sui luppoli"}},
        {help::kHelp, L"Utilit\u00e0", L"Utilit\u00e0 di Carbonazione", "aiuto/temperatura.html",
         {L"da -10 a 50", L"\u00b0C", L"La finestra non controlla nulla"}},
        {help::kHelp, L"Correzione del densimetro", L"Gradi Plato", "aiuto/formule.html",
         {L"Densit\u00e0 iniziale (OG)", L"\u00b0Lovibond", L"20 \u00b0C"}},
        {help::kTutorial, L"6. Calcola Tutto", L"Risultati dei calcoli", "tutorial/passo6.html",
         {L"Temperatura di fermentazione: 20 \u00b0C", L"OG in \u00b0Plato:",
          L"Alcool in % volume:"}},
    };
    help::RegisterPictureReader();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "help");
    wxHtmlWindow* window = new wxHtmlWindow(frame);
    for (const Letters& c : cases) {
        SCOPED_TRACE(c.page);
        const auto data = help::LoadBook(c.book);
        ASSERT_TRUE(data);
        const auto named = [](const wxHtmlHelpDataItems& items, const wxString& name) {
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].name == name)
                    return true;
            return false;
        };
        EXPECT_TRUE(named(data->GetContentsArray(), c.contents)) << Utf8(c.contents);
        EXPECT_TRUE(named(data->GetIndexArray(), c.index)) << Utf8(c.index);
        ASSERT_TRUE(window->LoadPage(help::InstalledDir() + "/" + c.page));
        wxString shown = window->ToText();
        shown.Replace("\n", " ");
        for (const wchar_t* word : c.words)
            EXPECT_TRUE(shown.Contains(word)) << Utf8(word);
    }
    frame->Destroy();
}

struct Search
{
    Book book;
    const wchar_t* keyword;
    std::vector<const char*> pages; // among the pages found
};

// The help window's own search, case-insensitive and not limited to whole
// words, as the window starts it.
TEST(HelpBooks, TheSearchFindsWordsOfThePages)
{
    const Search cases[] = {
        {help::kHelp, L"krausening", {"aiuto/dlg_krausening.html", "aiuto/formule.html"}},
        {help::kHelp, L"densit\u00e0", {"aiuto/formule.html", "aiuto/final_gravity.html"}},
        {help::kHelp, L"KRAUSENING", {"aiuto/dlg_krausening.html"}},
        {help::kHelp, L"quantit\u00e0 di mosto", {"aiuto/dlg_nome_litri.html"}},
        {help::kHelp, L"libisam.so", {"aiuto/avvio.html"}},
        {help::kHelp, L"Lo stile Special/Best/Premium Bitter", {"aiuto/dlg_stile.html"}},
        {help::kTutorial, L"Maris Otter", {"tutorial/index.html", "tutorial/passo2.html"}},
        {help::kTutorial, L"Totale zucchero: 81.170823 gr.", {"tutorial/passo6.html"}},
        {help::kHelp, L"zzqqxx", {}},
    };
    for (const Search& c : cases) {
        SCOPED_TRACE(Utf8(c.keyword));
        const auto data = help::LoadBook(c.book);
        ASSERT_TRUE(data);
        wxHtmlSearchStatus status(data.get(), c.keyword, false, false);
        std::set<wxString> found;
        while (status.IsActive())
            if (status.Search())
                found.insert(help::SplitTarget(status.GetCurItem()->page).page);
        EXPECT_EQ(found.empty(), c.pages.empty()) << found.size() << " pages found";
        for (const char* page : c.pages)
            EXPECT_EQ(found.count(page), 1u) << page;
    }
}

// A line as the listings or the reports print it, as a reader sees it.
wxString Printed(const wxString& text)
{
    return help::PageText(Utf8(text)).Trim(true).Trim(false);
}

// For a quantity that cannot be computed, the pages quote the program's own
// lines: a listing's value replaced whole, a report's number replaced with its
// unit kept, the carbonation's missing line of the listings and the reports.
TEST(HelpBooks, TheyQuoteWhatIsPrintedForAQuantityThatCannotBeComputed)
{
    AppFrame* frame = new AppFrame("Tavrolix - Nuova Ricetta", wxPoint(50, 50), wxSize(450, 340));
    frame->og = INFINITY;
    ResultLines listing;
    AppendOG(listing, *frame);
    frame->Destroy();
    ASSERT_EQ(listing.size(), 1u);

    const auto report = [](auto add) {
        HtmlReport printed(ReportKind::Print);
        add(printed);
        return Printed(wxString::From8BitData(printed.Bytes().c_str()));
    };
    const wxString ibu = report([](HtmlReport& r) { r.Add<kIbu>(NAN); });
    const wxString calories = report([](HtmlReport& r) { r.Add<kCalories>(-INFINITY); });
    const wxString carbonation = report([](HtmlReport& r) { r.Add<kCarbonationMissing>(); });
    EXPECT_EQ(ibu, "IBU CALCOLATO=non calcolabile");
    EXPECT_EQ(calories, "Calorie per litro di birra: non calcolabile kcal");

    const struct
    {
        const char* page;
        std::vector<wxString> quotes;
    } cases[] = {
        {"aiuto/formule.html",
         {Printed(listing[0].Text()), ibu, calories, carbonation, kMissingCarbonationData}},
        {"aiuto/dlg_risultati.html", {Printed(listing[0].Text()), kMissingCarbonationData}},
        {"aiuto/calcola_tutto.html", {kNotComputable, kMissingCarbonationData}},
        {"aiuto/calcola_carbonazione.html", {kMissingCarbonationData, carbonation}},
        {"aiuto/stampa.html", {calories, carbonation}},
        {"aiuto/confronta.html", {kNotComputable}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const wxString text = help::PageText(help::ReadBytes(help::InstalledDir() + "/" + c.page));
        ASSERT_FALSE(text.empty());
        for (const wxString& quote : c.quotes)
            EXPECT_TRUE(text.Contains(quote)) << "does not quote \"" << Utf8(quote) << "\"";
    }
}

} // namespace
