// Helpers for tests that drive the main window's commands: the reference files
// opened into a main window as the start-up opens them, the results windows
// captured, and menu commands sent as the menus send them.
#ifndef TAVROLIX_TESTS_CALCULATOR_RECIPEWINDOW_H
#define TAVROLIX_TESTS_CALCULATOR_RECIPEWINDOW_H

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/string.h>

#include "AppFrame.h"
#include "CalculatorFixture.h"
#include "GuiHarness.h"
#include "SaveRecord.h"

namespace calc
{

// Opens the eight reference record files of the working directory's data folder
// into the window's handles, in the start-up's modes, and reads the text tables.
// Closes the files when destroyed.
class OpenReferenceFiles
{
public:
    explicit OpenReferenceFiles(AppFrame& frame);
    ~OpenReferenceFiles();
    OpenReferenceFiles(const OpenReferenceFiles&) = delete;
    OpenReferenceFiles& operator=(const OpenReferenceFiles&) = delete;

    // True when all eight opened.
    bool AllOpen() const { return m_handles.size() == 8; }

private:
    std::vector<int> m_handles;
};

// Records every modal dialog as gui::DialogScript does (message boxes answered
// OK, nothing shown), and takes the text of each results window instead of
// showing it, noting whether the main window referred to it meanwhile.
class ResultsCapture : public gui::DialogScript
{
public:
    explicit ResultsCapture(AppFrame& frame) : m_frame(frame) {}

    // The text of each results window, in the order they came.
    const std::vector<std::string>& Listings() const { return m_listings; }
    // The last listing; empty when none came.
    std::string Last() const { return m_listings.empty() ? std::string() : m_listings.back(); }
    // True when dlg_risultati named the results window each time it was shown.
    bool HeldWhileShown() const { return m_held; }
    // The titles of the message boxes and the name "risultati" for the results
    // windows, in the order they were shown.
    std::vector<std::string> Sequence() const;

protected:
    int Enter(wxDialog* dialog) override;

private:
    AppFrame& m_frame;
    std::vector<std::string> m_listings;
    bool m_held = true;
};

// Sends the menu command as the menu does (the harness's).
using gui::SendCommand;
// Toggles a check item of the formula submenu, as the toolkit does before it
// sends the item's command, and sends it with the new state.
void ChooseCheckItem(AppFrame& frame, int id);

// The records of a recipe file in key-1 (ID) order, read through the library.
std::vector<SaveRecord> ReadRecipeFile(const std::string& path);
// Creates a recipe file holding these records, in this order. Returns 0, or the
// record manager's result code of the step that failed.
int WriteRecipeFile(const std::string& path, const std::vector<SaveRecord>& records);
// A record of a kind, with its ID, all other bytes zero.
SaveRecord MakeRecord(int32_t id, int32_t tipo);

using gui::Utf8;

// Records of the fixture's malt, sugar and yeast files.
enum FixtureIds
{
    kPils = 1,      // Colore 3, Potenziale 1037
    kCarapils = 2,  // Colore 10, Potenziale 999: colour only
    kMonaco = 3,    // Colore 9, Potenziale 1035
    kDestrosio = 1001, // sugar: Colore 0, Potenziale 1046
    kYeast = 1,     // ATT_min 70, ATT_max 80
    kMissing = 99,  // in no file
};

// A hidden main window over a program folder of fixture data, whose malt,
// sugar and yeast files hold the records above; the layouts loaded, the
// reference files open, the text tables read (data-table version 2, old malt
// indexes 0, 1, 2 naming the IDs 101, 102 and the sugar 1001).
class RecipeWindowTest : public testing::Test
{
protected:
    RecipeWindowTest();
    ~RecipeWindowTest() override;

    void AddHop(double grams, double alpha_pct, int minutes);
    void AddMalt(int32_t id, double kg, double efficiency_pct);
    void AddSugar(int32_t id, double kg);

    ProgramFolder folder;
    AppFrame* frame;
    std::unique_ptr<OpenReferenceFiles> files;
};

} // namespace calc

#endif
