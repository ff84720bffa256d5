// The program's one binding object: loaded before main() over the library
// found beside the program.
#include <gtest/gtest.h>

#include <string>

#include "EntryTable.h"
#include "Isam.h"
#include "fake_isam.h"
#include "recorder.h"

TEST(GlobalBinding, IsReadyBeforeMain)
{
    EXPECT_TRUE(Isam.APIReady());
    ASSERT_NE(Isam.Library, nullptr);
    EXPECT_EQ(Isam.ManagerVersion, FAKE_MANAGER_VERSION);
    // The build number of the file that was loaded, the copy beside the program.
    EXPECT_EQ(Isam.FileBuild, 1592);
    EXPECT_FALSE(Isam.Trace);
    for (const EntryMember& entry : kEntryMembers)
        EXPECT_NE(entry.get(Isam), nullptr) << entry.name;

    // Loaded and asked for its version during static initialisation.
    ASSERT_GE(rec_count(), 2);
    EXPECT_EQ(rec_event(0)->kind, REC_LOAD);
    EXPECT_EQ(rec_event(1)->kind, REC_REQUEST);
    EXPECT_EQ(rec_event(1)->request.OpCode, 26);
}
