// Dedez on a style file of 5,000 records: the two listings into the grid and
// saves of the 5,000 grid rows back into the file, each in one transaction
// (5,000 deletions and 5,000 inserts). Run by hand under an X server:
// xvfb-run -a bench/dedez/dedez_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "DedezFixture.h"
#include "Isam.h"

using namespace dedez_test;

namespace
{
constexpr int kRecords = 5000;
constexpr int kSaves = 5;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class DedezBench : public DedezFrameTest
{
};
} // namespace

TEST_F(DedezBench, ListAndSaveFiveThousandRecords)
{
    std::vector<StyleRecord> records;
    records.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        // Names in another order than the IDs, so that the two keys differ.
        const int id = i + 1;
        records.push_back(MakeStyle(id, "Famiglia",
                                    wxString::Format("Stile %05d", (id * 7919) % kRecords).utf8_str(),
                                    "Corpo medio, finale secco"));
    }
    const wxString path = dir.File("Grande.dat");
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WriteStyleFile(path, records));
    const double made = Seconds(start);
    OpenFile(path);

    start = std::chrono::steady_clock::now();
    Choose(AppFrame::ID_VISUALIZZA);
    const double byId = Seconds(start);
    ASSERT_EQ(frame->grid->GetNumberRows(), kRecords);

    start = std::chrono::steady_clock::now();
    Choose(AppFrame::ID_VISUALIZZA_ORD);
    const double byName = Seconds(start);
    ASSERT_EQ(frame->grid->GetNumberRows(), kRecords);

    std::vector<double> saves;
    for (int run = 0; run < kSaves; ++run) {
        start = std::chrono::steady_clock::now();
        Choose(AppFrame::ID_SALVA);
        saves.push_back(Seconds(start));
    }
    std::sort(saves.begin(), saves.end());
    ASSERT_EQ(dialogs.Shown().size(), static_cast<size_t>(kSaves));
    EXPECT_EQ(CountRecords(path), kRecords);
    EXPECT_EQ(Console().Find("Stato Salvataggio"), wxNOT_FOUND) << "every save committed";

    std::printf("records                      %d\n", kRecords);
    std::printf("file made (not Dedez)        %.3f s\n", made);
    std::printf("listing by ID                %.3f s (target < 1 s)\n", byId);
    std::printf("listing by name              %.3f s (target < 1 s)\n", byName);
    std::printf("save (5,000 deletes+inserts) min %.3f s  median %.3f s  max %.3f s of %d"
                " (target < 0.2 s)\n",
                saves.front(), saves[saves.size() / 2], saves.back(), kSaves);
}
