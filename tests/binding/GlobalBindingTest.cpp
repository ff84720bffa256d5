// The program's one binding object: loaded before main() over the library
// found beside the program.
#include <gtest/gtest.h>

#include <string>

#include "EntryTable.h"
#include "Tsunami.h"
#include "fake_trm.h"
#include "recorder.h"

TEST(GlobalBinding, IsReadyBeforeMain)
{
    EXPECT_TRUE(Tsunami.APIReady());
    ASSERT_NE(Tsunami.Library, nullptr);
    EXPECT_EQ(Tsunami.ManagerVersion, FAKE_MANAGER_VERSION);
    // The build number of the file that was loaded, the copy beside the program.
    EXPECT_EQ(Tsunami.FileBuild, 1592);
    EXPECT_FALSE(Tsunami.Trace);
    for (const EntryMember& entry : kEntryMembers)
        EXPECT_NE(entry.get(Tsunami), nullptr) << entry.name;

    // Loaded and asked for its version during static initialisation.
    ASSERT_GE(rec_count(), 2);
    EXPECT_EQ(rec_event(0)->kind, REC_LOAD);
    EXPECT_EQ(rec_event(1)->kind, REC_REQUEST);
    EXPECT_EQ(rec_event(1)->request.OpCode, 26);
}
