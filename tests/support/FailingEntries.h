// Stand-ins for entries of a binding (CIsam) that fail once, at a chosen
// call, as the record manager fails, and otherwise pass every call on: an
// insert, a deletion, or a commit (which then undoes the transaction, as a
// failed commit of the record manager does).
#ifndef TAVROLIX_TESTS_SUPPORT_FAILINGENTRIES_H
#define TAVROLIX_TESTS_SUPPORT_FAILINGENTRIES_H

#include <utility>

#include "Isam.h"

namespace testsupport
{

// Which call of an entry fails (from 1; 0: none) and the code it returns.
struct Failing
{
    int call = 0;
    int code = 0;
};

// Puts the stand-ins in place of the binding's entries while it lives; one
// at a time.
class FailingEntries
{
public:
    FailingEntries(CIsam& binding, Failing insert, Failing remove, Failing commit)
        : m_binding(binding)
    {
        State& state = Current();
        state = State();
        state.insert.failing = insert;
        state.remove.failing = remove;
        state.commit.failing = commit;
        state.realInsert = std::exchange(binding.isam_Insert, Insert);
        state.realDelete = std::exchange(binding.isam_Delete, Delete);
        state.realRequest = reinterpret_cast<int (*)(isam_request*)>(
            std::exchange(binding.isam_udt, reinterpret_cast<void*>(Request)));
    }
    ~FailingEntries()
    {
        const State& state = Current();
        m_binding.isam_Insert = state.realInsert;
        m_binding.isam_Delete = state.realDelete;
        m_binding.isam_udt = reinterpret_cast<void*>(state.realRequest);
    }
    FailingEntries(const FailingEntries&) = delete;
    FailingEntries& operator=(const FailingEntries&) = delete;

private:
    struct Counted
    {
        Failing failing;
        int calls = 0;
        bool FailsNow() { return ++calls == failing.call; }
    };
    struct State
    {
        Counted insert, remove, commit;
        int (*realInsert)(int*, BSTR*) = nullptr;
        int (*realDelete)(int*) = nullptr;
        int (*realRequest)(isam_request*) = nullptr;
    };
    static State& Current()
    {
        static State state;
        return state;
    }
    static int Insert(int* handle, BSTR* record)
    {
        State& state = Current();
        return state.insert.FailsNow() ? state.insert.failing.code : state.realInsert(handle, record);
    }
    static int Delete(int* handle)
    {
        State& state = Current();
        return state.remove.FailsNow() ? state.remove.failing.code : state.realDelete(handle);
    }
    static int Request(isam_request* request)
    {
        State& state = Current();
        if (request->OpCode == ISAM_OP_COMMIT && state.commit.FailsNow()) {
            isam_request rollback = *request;
            rollback.OpCode = ISAM_OP_ROLLBACK;
            state.realRequest(&rollback);
            return state.commit.failing.code;
        }
        return state.realRequest(request);
    }

    CIsam& m_binding;
};

} // namespace testsupport

#endif
