// The recipe save killed in the middle: a child process (recipe_save_child)
// runs the real save command of a main window, over a recipe file or to a
// new path, and is killed with SIGKILL at chosen points of it. Afterwards
// the path holds the old recipe whole (or, for a new path, nothing) or the
// new one whole, byte for byte, and the file is sound.
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "CaseNames.h"
#include "KillRecipes.h"
#include "RecipeWindow.h"
#include "SaveKillPoints.h"

namespace
{
using calc::KillRecipe;
using testsupport::KillOutcome;

struct RecipeKillCase
{
    std::string name;
    bool overARecipe; // else a path where no file stands
    testsupport::SaveSteps steps;
    testsupport::KillCase kill;
};

void PrintTo(const RecipeKillCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<RecipeKillCase> RecipeKillCases()
{
    std::vector<RecipeKillCase> cases;
    const int fresh = calc::KillRecipeRecords(KillRecipe::New);
    for (bool over : {true, false}) {
        const testsupport::SaveSteps steps{over ? calc::KillRecipeRecords(KillRecipe::Old) : 0, fresh, over};
        for (const testsupport::KillCase& kill : testsupport::KillCases(steps))
            cases.push_back({std::string(over ? "OverARecipe_" : "ToANewPath_") + kill.name, over, steps, kill});
    }
    return cases;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool Same(const std::vector<SaveRecord>& a, const std::vector<SaveRecord>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(SaveRecord)) == 0;
}

class RecipeSaveKill : public calc::RecipeWindowTest, public testing::WithParamInterface<RecipeKillCase>
{
protected:
    std::string File(const char* name) const { return calc::Utf8(folder.Path()) + "/" + name; }

    // The records a save of the recipe writes, saved here by the same command.
    std::vector<SaveRecord> Saved(KillRecipe which, const std::string& path)
    {
        calc::FillKillRecipe(*frame, which);
        gui::FileDialogScript dialog({wxString::FromUTF8(path.c_str())});
        gui::DialogScript boxes;
        calc::SendCommand(*frame, AppFrame::ID_SALVA);
        EXPECT_TRUE(boxes.Shown().empty());
        return calc::ReadRecipeFile(path);
    }
};
} // namespace

TEST_P(RecipeSaveKill, LeavesTheOldRecipeWholeOrTheNewOne)
{
    const RecipeKillCase& c = GetParam();
    const std::vector<SaveRecord> newRecords = Saved(KillRecipe::New, File("riferimento.qzx"));
    ASSERT_EQ(newRecords.size(), static_cast<size_t>(c.steps.newRecords));
    const std::string path = File("ricetta.qzx");
    std::vector<SaveRecord> oldRecords;
    if (c.overARecipe) {
        oldRecords = Saved(KillRecipe::Old, path);
        ASSERT_EQ(oldRecords.size(), static_cast<size_t>(c.steps.oldRecords));
    }
    // The old state: the old recipe, or no file at all.
    const auto isOld = [&] {
        return c.overARecipe ? Same(calc::ReadRecipeFile(path), oldRecords) : !Exists(path);
    };
    const auto isNew = [&] { return Same(calc::ReadRecipeFile(path), newRecords); };

    const int reached = testsupport::KillSave({RECIPE_SAVE_CHILD_PATH, path, std::to_string(c.kill.stop)},
                                              c.kill, c.steps, [&] {
                                                  // What a reader sees while the save stands still.
                                                  EXPECT_TRUE(c.kill.stop >= c.steps.Shown() ? isNew() : isOld())
                                                      << "read while the save stands still";
                                              });
    ASSERT_GE(reached, 0) << "the save did not reach its point";

    const KillOutcome outcome = testsupport::ExpectedOutcome(c.kill, c.steps, reached);
    const bool old = isOld(), fresh = isNew();
    RecordProperty("outcome", old ? "old" : fresh ? "new" : "neither");
    RecordProperty("reached", reached);
    if (outcome == KillOutcome::Either)
        EXPECT_TRUE(old || fresh) << "after step " << reached;
    else
        EXPECT_TRUE(outcome == KillOutcome::New ? fresh : old) << "after step " << reached;
    if (Exists(path)) {
        EXPECT_TRUE(testsupport::FileIsSound(Isam, path));
    }
}

INSTANTIATE_TEST_SUITE_P(KillPoints, RecipeSaveKill, testing::ValuesIn(RecipeKillCases()),
                         testsupport::CaseName());
