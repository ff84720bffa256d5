// Loading, binding, the binding's own requests and unloading, against the
// stand-in libraries.
#include <gtest/gtest.h>

#include "CaseNames.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "EntryTable.h"
#include "Isam.h"
#include "fake_isam.h"
#include "recorder.h"

static_assert(sizeof kEntryMembers / sizeof kEntryMembers[0] == 40, "all 40 entries listed");

namespace
{
// The export's address in a loaded library, null when it is missing.
void* ExportOf(const char* path, const char* name)
{
    void* module = dlopen(path, RTLD_NOLOAD | RTLD_LAZY);
    if (module == nullptr)
        return nullptr;
    void* address = dlsym(module, name);
    dlclose(module);
    return address;
}

void ExpectRequest(const isam_request& request, int32_t opCode)
{
    EXPECT_EQ(request.OpCode, opCode);
    EXPECT_EQ(request.Word2, 0);
    EXPECT_EQ(request.Word3, nullptr);
    EXPECT_EQ(request.Word4, 0);
    EXPECT_EQ(request.Word5, nullptr);
    EXPECT_EQ(request.Word6, 0);
    EXPECT_EQ(request.Word7, 0);
}

// The hooks are plain functions: they report into this.
struct HookLog
{
    bool answer = true;
    int preCalls = 0;
    int postCalls = 0;
    int32_t preOp = -1;
    int32_t postResult = -1;
    int32_t postOp = -1;
    int32_t postWord7 = -1;
};
HookLog hooks;

bool PreHook(CIsam::UDT& request)
{
    ++hooks.preCalls;
    hooks.preOp = request.OpCode;
    return hooks.answer;
}

void PostHook(int32_t result, CIsam::UDT& request)
{
    ++hooks.postCalls;
    hooks.postResult = result;
    hooks.postOp = request.OpCode;
    hooks.postWord7 = request.Word7;
}

class BindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rec_clear();
        hooks = HookLog();
    }
};
} // namespace

TEST_F(BindingTest, NoLibraryLeavesTheBindingNotLoaded)
{
    ASSERT_FALSE(IsLoaded(FAKE_MISSING));
    {
        CIsam binding(FAKE_MISSING);
        EXPECT_FALSE(binding.APIReady());
        EXPECT_EQ(binding.Library, nullptr);
        EXPECT_EQ(binding.RequestEntry, nullptr);
        EXPECT_EQ(binding.ManagerVersion, 0);
        EXPECT_EQ(binding.FileBuild, 0);
        for (const EntryMember& entry : kEntryMembers)
            EXPECT_EQ(entry.get(binding), nullptr) << entry.name;

        // Neither request path sends anything or calls a hook.
        binding.PreCallHook = PreHook;
        binding.PostCallHook = PostHook;
        EXPECT_EQ(binding.Call(CIsam::UDT(28, 0, nullptr, 0, nullptr, 0, 0)), 18000);
        binding.Trace = true;
        EXPECT_EQ(binding.Call(CIsam::UDT(28, 0, nullptr, 0, nullptr, 0, 0)), 18000);
        CIsam::UDT request(26, 0, nullptr, 0, nullptr, 0, 0);
        EXPECT_EQ(binding.TraceCall(request), 18000);
        EXPECT_EQ(hooks.preCalls, 0);
        EXPECT_EQ(hooks.postCalls, 0);

        EXPECT_STREQ(CIsam::GetResult(0), "Successful");
        EXPECT_STREQ(CIsam::GetResult(18000), "ISAM library not loaded");
    }
    EXPECT_EQ(rec_count(), 0);
}

TEST_F(BindingTest, LibraryWithoutRequestEntryIsUnloadedAtOnce)
{
    {
        CIsam binding(FAKE_NOUDT);
        EXPECT_FALSE(IsLoaded(FAKE_NOUDT));
        EXPECT_EQ(EventsOf("fake_isam_noudt"), "LU");
        EXPECT_FALSE(binding.APIReady());
        EXPECT_EQ(binding.Library, nullptr);
        EXPECT_EQ(binding.RequestEntry, nullptr);
        EXPECT_EQ(binding.ManagerVersion, 0);
        EXPECT_EQ(binding.FileBuild, 0);
        // Nothing was bound, not even the exports that the library has.
        for (const EntryMember& entry : kEntryMembers)
            EXPECT_EQ(entry.get(binding), nullptr) << entry.name;
        EXPECT_EQ(binding.Call(CIsam::UDT(28, 0, nullptr, 0, nullptr, 0, 0)), 18000);
    }
    EXPECT_EQ(EventsOf("fake_isam_noudt"), "LU");
}

namespace
{
struct LoadCase
{
    const char* name;
    const char* path;
    const char* library; // the variant's name in the recorder
    bool ready;
    int32_t managerVersion;
    int32_t fileBuild;
    const char* missing; // the one export the library lacks, or null
};

const LoadCase kLoadCases[] = {
    {"Complete", FAKE_FULL, "fake_isam_full", true, FAKE_MANAGER_VERSION, 1592, nullptr},
    {"BuildUsesAllSixteenBits", FAKE_ALT, "fake_isam_alt", true, FAKE_MANAGER_VERSION, 65535, nullptr},
    {"WithoutRebuild", FAKE_NOREBUILD, "fake_isam_norebuild", false, FAKE_MANAGER_VERSION, 1592,
     "isam_Rebuild"},
    {"VersionRequestFails", FAKE_VERSIONFAILS, "fake_isam_versionfails", true, 0, 1592, nullptr},
    {"WithoutVersionBlock", FAKE_NOBLOCK, "fake_isam_noblock", true, FAKE_MANAGER_VERSION, 0, nullptr},
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoadTest : public ::testing::TestWithParam<LoadCase>
{
protected:
    void SetUp() override { rec_clear(); }
};
} // namespace

// A library with the request entry stays loaded, ready or not: every export it
// has is bound, the version request is sent once, and at destruction close-all
// is sent and the library unloaded.
TEST_P(LoadTest, BindsAsksTheVersionAndClosesAllAtExit)
{
    const LoadCase& c = GetParam();
    ASSERT_FALSE(IsLoaded(c.path));
    {
        CIsam binding(c.path);
        EXPECT_TRUE(IsLoaded(c.path));
        ASSERT_NE(binding.Library, nullptr);
        EXPECT_EQ(binding.APIReady(), c.ready);
        EXPECT_EQ(binding.Ready, c.ready);
        EXPECT_EQ(binding.ManagerVersion, c.managerVersion);
        EXPECT_EQ(binding.FileBuild, c.fileBuild);
        EXPECT_FALSE(binding.Trace);
        EXPECT_EQ(binding.PreCallHook, nullptr);
        EXPECT_EQ(binding.PostCallHook, nullptr);

        EXPECT_EQ(reinterpret_cast<void*>(binding.RequestEntry), ExportOf(c.path, "isam_udt"));
        for (const EntryMember& entry : kEntryMembers) {
            if (c.missing != nullptr && std::string(entry.name) == c.missing) {
                EXPECT_EQ(entry.get(binding), nullptr) << entry.name;
            } else {
                EXPECT_NE(entry.get(binding), nullptr) << entry.name;
                EXPECT_EQ(entry.get(binding), ExportOf(c.path, entry.name)) << entry.name;
            }
        }

        ASSERT_EQ(EventsOf(c.library), "LR");
        ExpectRequest(rec_event(1)->request, 26);
    }
    ASSERT_EQ(EventsOf(c.library), "LRRU");
    ExpectRequest(rec_event(2)->request, 28);
    EXPECT_FALSE(IsLoaded(c.path));
}

INSTANTIATE_TEST_SUITE_P(Libraries, LoadTest, ::testing::ValuesIn(kLoadCases),
                         testsupport::CaseName());

namespace
{
// A ready binding over the complete stand-in, for the request paths.
class RequestTest : public BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        binding.reset(new CIsam(FAKE_FULL));
        ASSERT_TRUE(binding->APIReady());
        rec_clear();
    }

    // The requests received since SetUp, as they arrived.
    std::vector<isam_request> Received() const
    {
        std::vector<isam_request> requests;
        for (int i = 0; i < rec_count(); ++i)
            if (rec_event(i)->kind == REC_REQUEST)
                requests.push_back(rec_event(i)->request);
        return requests;
    }

    std::unique_ptr<CIsam> binding;
};
} // namespace

TEST_F(RequestTest, CallSendsTheRequestAsBuilt)
{
    int first = 0;
    int second = 0;
    binding->PreCallHook = PreHook;
    binding->PostCallHook = PostHook;
    CIsam::UDT request(99, 7, &first, -3, &second, 11, 12);

    // Trace off: straight to the entry, no hook asked; the result is the entry's.
    EXPECT_EQ(binding->Call(request), 7);
    EXPECT_EQ(hooks.preCalls, 0);
    EXPECT_EQ(hooks.postCalls, 0);
    // Taken by value: what the library wrote back stays in the copy.
    EXPECT_EQ(request.Word7, 12);

    const std::vector<isam_request> received = Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].OpCode, 99);
    EXPECT_EQ(received[0].Word2, 7);
    EXPECT_EQ(received[0].Word3, &first);
    EXPECT_EQ(received[0].Word4, -3);
    EXPECT_EQ(received[0].Word5, &second);
    EXPECT_EQ(received[0].Word6, 11);
    EXPECT_EQ(received[0].Word7, 12);
}

TEST_F(RequestTest, CallWithTraceGoesThroughBothHooks)
{
    binding->Trace = true;
    binding->PreCallHook = PreHook;
    binding->PostCallHook = PostHook;
    CIsam::UDT request(99, 5, nullptr, 0, nullptr, 0, 0);

    EXPECT_EQ(binding->Call(request), 5);
    EXPECT_EQ(hooks.preCalls, 1);
    EXPECT_EQ(hooks.preOp, 99);
    EXPECT_EQ(hooks.postCalls, 1);
    EXPECT_EQ(hooks.postResult, 5);
    // The post-call hook sees the request as the library left it.
    EXPECT_EQ(hooks.postWord7, FAKE_WRITTEN_BACK);
    EXPECT_EQ(request.Word7, 0);
    EXPECT_EQ(Received().size(), 1u);
}

TEST_F(RequestTest, VetoedRequestIsNotSentAndStillReported)
{
    hooks.answer = false;
    binding->PreCallHook = PreHook;
    binding->PostCallHook = PostHook;
    CIsam::UDT request(99, 5, nullptr, 0, nullptr, 0, 0);

    EXPECT_EQ(binding->TraceCall(request), 18001);
    EXPECT_EQ(hooks.preCalls, 1);
    EXPECT_EQ(hooks.postCalls, 1);
    EXPECT_EQ(hooks.postResult, 18001);
    EXPECT_EQ(hooks.postOp, 99);
    EXPECT_TRUE(Received().empty());
    EXPECT_STREQ(CIsam::GetResult(18001), "Operation canceled");
}

TEST_F(RequestTest, TraceCallWithoutHooksSendsByReference)
{
    CIsam::UDT request(99, 3, nullptr, 0, nullptr, 0, 0);
    EXPECT_EQ(binding->TraceCall(request), 3);
    EXPECT_EQ(request.Word7, FAKE_WRITTEN_BACK);

    // Only the post-call hook set: the request goes and its result is reported.
    binding->PostCallHook = PostHook;
    EXPECT_EQ(binding->TraceCall(request), 3);
    EXPECT_EQ(hooks.postCalls, 1);
    EXPECT_EQ(hooks.postResult, 3);
    EXPECT_EQ(Received().size(), 2u);
}

TEST_F(RequestTest, CloseAllAtExitFollowsTrace)
{
    binding->Trace = true;
    binding->PreCallHook = PreHook;
    binding->PostCallHook = PostHook;
    binding.reset();

    EXPECT_EQ(hooks.preOp, 28);
    EXPECT_EQ(hooks.postOp, 28);
    EXPECT_EQ(hooks.postResult, 0);
    EXPECT_EQ(EventsOf("fake_isam_full"), "RU");
    EXPECT_FALSE(IsLoaded(FAKE_FULL));
}

// A vetoed close-all is not sent, but the library is unloaded all the same.
TEST_F(RequestTest, VetoedCloseAllStillUnloads)
{
    hooks.answer = false;
    binding->Trace = true;
    binding->PreCallHook = PreHook;
    binding->PostCallHook = PostHook;
    binding.reset();

    EXPECT_EQ(hooks.postResult, 18001);
    EXPECT_EQ(EventsOf("fake_isam_full"), "U");
    EXPECT_FALSE(IsLoaded(FAKE_FULL));
}
