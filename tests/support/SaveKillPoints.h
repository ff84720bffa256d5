// The kill tests of the programs' saves: the steps that a child process
// running a save reports (SaveStepReports.h), and the points at which the
// test kills it with the outcome each must leave.
#ifndef TAVROLIX_TESTS_SUPPORT_SAVEKILLPOINTS_H
#define TAVROLIX_TESTS_SUPPORT_SAVEKILLPOINTS_H

#include <chrono>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "Isam.h"

namespace testsupport
{

// The steps of a save that deletes a file's old records and inserts the new
// ones in one transaction, counted from 1 as the child reports them.
struct SaveSteps
{
    int oldRecords;
    int newRecords;
    // The commit puts the new records in place; otherwise (a new file built
    // beside the old one) they take its place only after it, as the save
    // command ends.
    bool inPlace = true;

    int Begun() const { return 1; }
    int Deleted() const { return Begun() + oldRecords; }
    int Inserted() const { return Deleted() + newRecords; }
    int Committing() const { return Inserted() + 1; } // reported before the commit
    int Committed() const { return Inserted() + 2; }
    int Saved() const { return Inserted() + 3; }      // the save command has returned
    // The first step reported once the new records are in place for certain.
    int Shown() const { return inPlace ? Committed() : Saved(); }
};

enum class KillOutcome { Old, New, Either };

struct KillCase
{
    std::string name;
    int stop;     // the step at which the save stands still for its kill; 0:
                  // it runs on, and the kill comes delay_ms after Committing
    int delay_ms;
    KillOutcome outcome;
};

inline void PrintTo(const KillCase& c, std::ostream* os)
{
    *os << c.name;
}

// From the begin to the end of the save, with a few steps drawn at random
// (fixed seeds, so that a failure comes again) before the commit, each one
// that no other case has. A save
// that has no old records to delete has no deletion steps.
inline std::vector<KillCase> KillCases(const SaveSteps& steps)
{
    std::vector<KillCase> cases = {{"AfterTheBegin", steps.Begun(), 0, KillOutcome::Old}};
    if (steps.oldRecords > 0) {
        cases.push_back({"AfterTheFirstDeletion", steps.Begun() + 1, 0, KillOutcome::Old});
        cases.push_back({"AmidTheDeletions", steps.Begun() + steps.oldRecords / 2, 0, KillOutcome::Old});
        cases.push_back({"AfterTheLastDeletion", steps.Deleted(), 0, KillOutcome::Old});
    }
    const std::vector<KillCase> rest = {
        {"AfterTheFirstInsert", steps.Deleted() + 1, 0, KillOutcome::Old},
        {"AmidTheInserts", steps.Deleted() + steps.newRecords / 2, 0, KillOutcome::Old},
        {"AfterTheLastInsert", steps.Inserted(), 0, KillOutcome::Old},
        {"JustBeforeTheCommit", steps.Committing(), 0, KillOutcome::Old},
        {"AsTheCommitStarts", 0, 0, KillOutcome::Either},
        {"OneMsIntoTheCommit", 0, 1, KillOutcome::Either},
        {"ThreeMsIntoTheCommit", 0, 3, KillOutcome::Either},
        {"TenMsIntoTheCommit", 0, 10, KillOutcome::Either},
        {"JustAfterTheCommit", steps.Committed(), 0,
         steps.inPlace ? KillOutcome::New : KillOutcome::Old},
        {"AfterTheSave", steps.Saved(), 0, KillOutcome::New},
    };
    cases.insert(cases.end(), rest.begin(), rest.end());
    for (unsigned seed = 1; seed <= 3; ++seed) {
        std::mt19937 random(seed);
        const int step = std::uniform_int_distribution<int>(steps.Begun(), steps.Committing())(random);
        bool known = false;
        for (const KillCase& c : cases)
            known = known || c.stop == step;
        if (!known)
            cases.push_back({"AtStep" + std::to_string(step), step, 0, KillOutcome::Old});
    }
    return cases;
}

// Starts the save in a child process (args[0] and its arguments) and kills
// it with SIGKILL at the case's point: where it stands still, once
// whileStill has looked at the file, or delay_ms after it reported the step
// before the commit. Returns the last step it reported, or -1 when it never
// reached the point (it failed or took too long).
inline int KillSave(const std::vector<std::string>& args, const KillCase& c, const SaveSteps& steps,
                    const std::function<void()>& whileStill)
{
    testsupport::Child save(args);
    if (!save.started())
        return -1;
    const int point = c.stop > 0 ? c.stop : steps.Committing();
    const int reached = save.ReadUntil(point);
    if (reached < point || (c.stop > 0 && reached != point))
        return -1;
    if (c.stop > 0)
        whileStill();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(c.delay_ms));
    save.Kill();
    const int last = save.Drain();
    save.Wait();
    return last;
}

// What the file must hold after a kill that came once the child had
// reported the step reached.
inline KillOutcome ExpectedOutcome(const KillCase& c, const SaveSteps& steps, int reached)
{
    if (c.outcome == KillOutcome::Either && reached >= steps.Shown())
        return KillOutcome::New; // the save was through before the kill came
    return c.outcome;
}

// True when the record manager finds the file at path sound.
inline bool FileIsSound(CIsam& binding, const std::string& path)
{
    BSTR name = SysAllocStringByteLen(path.data(), static_cast<unsigned>(path.size()));
    const int code = reinterpret_cast<int (*)(BSTR*)>(binding.isam_Integrity)(&name);
    SysFreeString(name);
    return code == ISAM_OK;
}

} // namespace testsupport

#endif
