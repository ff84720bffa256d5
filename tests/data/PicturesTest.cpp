// The pictures in the program folder and the icons compiled into the programs
// load with the toolkit's image readers and have sizes that fit their windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "DataFiles.h"
#include "Icons.h"
#include "TempFolder.h"

namespace
{

std::string PicturePath(const char* name)
{
    return std::string(TAVROLIX_IMG_DIR) + "/" + name;
}

class Pictures : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        initializer.reset(new wxInitializer);
        ASSERT_TRUE(initializer->IsOk());
        // A picture that does not load must fail the test, not open a log window.
        wxLog::SetActiveTarget(new wxLogStderr);
        wxInitAllImageHandlers();
    }
    static void TearDownTestSuite() { initializer.reset(); }

    static std::unique_ptr<wxInitializer> initializer;
};

std::unique_ptr<wxInitializer> Pictures::initializer;

uint32_t Le32(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

uint16_t Le16(const std::string& bytes, size_t offset)
{
    uint16_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The main window opens just large enough for its logo.
TEST_F(Pictures, MainWindowLogoLoadsAsXpm)
{
    wxImage logo;
    ASSERT_TRUE(logo.LoadFile(PicturePath("logo.xpm"), wxBITMAP_TYPE_XPM));
    EXPECT_GE(logo.GetWidth(), 300);
    EXPECT_LE(logo.GetWidth(), 640);
    EXPECT_GE(logo.GetHeight(), 150);
    EXPECT_LE(logo.GetHeight(), 480);

    // One character per pixel: few colours keep the file small.
    std::string bytes;
    ASSERT_TRUE(testsupport::ReadFileBytes(PicturePath("logo.xpm"), bytes));
    const size_t values = bytes.find("\"", bytes.find("{"));
    ASSERT_NE(values, std::string::npos);
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
    ASSERT_EQ(std::sscanf(bytes.c_str() + values + 1, "%d %d %d %d", &width, &height, &colours, &charsPerPixel), 4);
    EXPECT_EQ(charsPerPixel, 1);
    EXPECT_LE(colours, 64);
}

// The start-up window is 400 x 300 and shows the picture above a line of text
// and a gauge, each with a border of 10 around it.
TEST_F(Pictures, StartUpPictureIsA24BitBmpThatFitsItsWindow)
{
    std::string bytes;
    ASSERT_TRUE(testsupport::ReadFileBytes(PicturePath("logo.bmp"), bytes));
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Le16(bytes, 28), 24) << "bits per pixel";
    EXPECT_EQ(Le32(bytes, 30), 0u) << "uncompressed";

    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(PicturePath("logo.bmp"), wxBITMAP_TYPE_BMP));
    const int windowWidth = 400, windowHeight = 300;
    const int textAndGauge = (20 + 20) + (16 + 20);
    EXPECT_LE(picture.GetWidth(), windowWidth);
    EXPECT_GE(picture.GetWidth(), windowWidth / 2);
    EXPECT_LE(picture.GetHeight() + textAndGauge, windowHeight - 30) << "room for the caption";
    EXPECT_GE(picture.GetHeight(), 80);
}

TEST_F(Pictures, IconsAre32By32WithATransparentGround)
{
    const struct
    {
        const char* program;
        const char* const* xpm;
    } icons[] = {{"Tavrolix", TavrolixIcon()}, {"Dedez", DedezIcon()}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.program);
        const wxImage image(icon.xpm);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetWidth(), 32);
        EXPECT_EQ(image.GetHeight(), 32);
        EXPECT_TRUE(image.HasMask());
        EXPECT_TRUE(image.IsTransparent(0, 0));
    }
}

} // namespace
