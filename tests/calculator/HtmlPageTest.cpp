// Reading a page in the character set it was written in: the program's own
// reports (Windows-1252, nothing declared), pages that declare their set in
// either form of meta tag, and pages that declare nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "HtmlPage.h"
#include "PrintFixture.h"

namespace
{
struct DecodeCase
{
    const char* name;
    std::string bytes;
    const char* utf8; // the text expected, in UTF-8
};

// Test names and messages show the case by its name.
void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

const DecodeCase kDecodeCases[] = {
    {"report_without_charset", "<p>Quantit\xe0 20 \xb0" "C \x80</p>", u8"<p>Quantit\u00e0 20 \u00b0C \u20ac</p>"},
    {"utf8_http_equiv",
     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"><p>Densit\xc3\xa0</p>",
     u8"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"><p>Densit\u00e0</p>"},
    {"utf8_charset_attribute", "<META CHARSET='utf-8'><p>\xc2\xb0" "C</p>",
     u8"<META CHARSET='utf-8'><p>\u00b0C</p>"},
    {"utf8_undeclared", "<p>Quantit\xc3\xa0</p>", u8"<p>Quantit\u00e0</p>"},
    {"utf8_byte_order_mark", "\xef\xbb\xbf<p>\xc3\xa0</p>", u8"<p>\u00e0</p>"},
    // Latin-9 has the euro where Windows-1252 has the currency sign.
    {"latin9_declared",
     "<meta http-equiv=\"content-type\" content=\"text/html;charset=iso-8859-15\"><p>\xa4</p>",
     u8"<meta http-equiv=\"content-type\" content=\"text/html;charset=iso-8859-15\"><p>\u20ac</p>"},
    {"unknown_charset_read_as_report", "<meta charset=\"nonsense-42\"><p>\xe0</p>",
     u8"<meta charset=\"nonsense-42\"><p>\u00e0</p>"},
    {"utf8_declared_over_report_bytes", "<meta charset=\"utf-8\"><p>Quantit\xe0</p>",
     u8"<meta charset=\"utf-8\"><p>Quantit\u00e0</p>"},
    {"charset_outside_meta_ignored", "<p>charset=utf-8 \xb0</p>", u8"<p>charset=utf-8 \u00b0</p>"},
    {"empty", "", u8""},
};

class DecodePage : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodePage, ReadsTheCharacterSetThePageWasWrittenIn)
{
    EXPECT_EQ(calc::Utf8(DecodeHtmlPage(GetParam().bytes)), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(HtmlPage, DecodePage, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(HtmlPage, AFileThatCannotBeReadGivesNoText)
{
    gui::TempDir dir;
    wxString text = "old";
    EXPECT_FALSE(ReadHtmlPage(dir.File("missing.html"), text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(ReadHtmlPage(dir.Path(), text)) << "a folder";

    ASSERT_TRUE(calc::WriteBytes(dir.File("p.html"), "<p>\xe0</p>"));
    EXPECT_TRUE(ReadHtmlPage(dir.File("p.html"), text));
    EXPECT_EQ(calc::Utf8(text), u8"<p>\u00e0</p>");
}
} // namespace
