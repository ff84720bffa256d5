// Dedez on a style file of 5,000 records: the two listings into the grid and
// a save of 5,000 grid rows back into the file. Run by hand under an X
// server: xvfb-run -a bench/dedez/dedez_bench
#include <chrono>
#include <cstdio>
#include <vector>

#include "DedezFixture.h"
#include "Isam.h"

using namespace dedez_test;

namespace
{
constexpr int kRecords = 5000;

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

    start = std::chrono::steady_clock::now();
    Choose(AppFrame::ID_SALVA);
    const double saved = Seconds(start);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(CountRecords(path), kRecords);

    std::printf("records                      %d\n", kRecords);
    std::printf("file made (not Dedez)        %.3f s\n", made);
    std::printf("listing by ID                %.3f s (target < 1 s)\n", byId);
    std::printf("listing by name              %.3f s (target < 1 s)\n", byName);
    std::printf("save (5,000 deletes+inserts) %.3f s (target < 2 s)\n", saved);
}
