// The recipe that the tutorial book walks through, as a user makes it: the
// figures typed into each dialog, and the way to build it on a main window
// through the real dialogs, in the order of the tutorial's pages.
#ifndef TAVROLIX_TESTS_HELP_TUTORIALRECIPE_H
#define TAVROLIX_TESTS_HELP_TUTORIALRECIPE_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/string.h>

#include "AppFrame.h"
#include "GuiHarness.h"
#include "RecipeWindow.h"

namespace tutorial
{

struct Malt
{
    const char* name;
    const char* kg;
    int efficiency_pct;
};

struct Hop
{
    const char* name;
    const char* alpha_pct; // as typed over the proposed middle of the range
    const char* grams;
    int minutes;
};

extern const char kRecipeName[];
constexpr int kLitres = 23;
// The style chooser's tree, from below its root down to the style.
extern const std::vector<wxString> kStylePath;
extern const std::vector<Malt> kMalts;
extern const std::vector<Hop> kHops;
extern const char kYeast[];
extern const char kYeastUnit[];
extern const char kYeastQuantity[];
// Priming sugar: the carbonation style chosen, whose midpoint in volumes of
// CO2 is left as the dialog proposes it, and a sugar all fermentable.
extern const char kCarbonationStyle[];
constexpr int kSugarFermentablePct = 100;

// Called with each dialog once its fields are filled as the tutorial says,
// before its OK is pressed; the name is the dialog's layout name.
using LookAtDialog = std::function<void(wxDialog& dialog, const wxString& name)>;

// A program folder holding copies of the shipped layouts and data of the
// build's program folder, made the working directory; a hidden main window
// over it with the layouts loaded, the reference files open and the text
// tables read, as the start-up leaves them.
class ShippedProgram
{
public:
    ShippedProgram();
    ~ShippedProgram();
    ShippedProgram(const ShippedProgram&) = delete;
    ShippedProgram& operator=(const ShippedProgram&) = delete;

    AppFrame& Frame() { return *m_frame; }
    bool Ready() const { return m_ready; }

private:
    gui::TempDir m_dir;
    std::unique_ptr<gui::ScopedCwd> m_cwd;
    AppFrame* m_frame = nullptr;
    std::unique_ptr<calc::OpenReferenceFiles> m_files;
    bool m_ready = false;
};

// Builds the tutorial's recipe from a new recipe through the real dialogs:
// Nuova Ricetta (name, litres, style), the malts, the hops, the yeast and the
// carbonation (the method, then its settings). Fails the running test when a
// dialog does not take the figures.
void BuildRecipe(AppFrame& frame, const LookAtDialog& look = LookAtDialog());

} // namespace tutorial

#endif
