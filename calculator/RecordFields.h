// A field of a recipe file's record and the member of the recipe that it
// carries: the one description from which the save writes the member and the
// open reads it back (RecipeRecords.h). The kinds of record written once are
// described in RecipeRecords.cpp; the kind that carries one row of an
// ingredient list, in that list's table (IngredientLists.h).
#ifndef TAVROLIX_CALCULATOR_RECORDFIELDS_H
#define TAVROLIX_CALCULATOR_RECORDFIELDS_H

#include <cstdint>

#include "AppFrame.h"
#include "SaveRecord.h"

// Made by the functions below, each of which pairs a field of the record with
// a member of its type.
struct RecordField
{
    using IntRows = int32_t (AppFrame::*)[AppFrame::kMaxRows];
    using RealRows = double (AppFrame::*)[AppFrame::kMaxRows];
    using Text = char (AppFrame::*)[AppFrame::kRowBytes];

    // What a real number is to the open.
    enum Value : uint8_t
    {
        // Read back as it stands, also one that could not be computed: the
        // results that the calculations store.
        kAsItStands,
        // A value that only a dialog sets, which takes finite numbers only: a
        // record that holds another is refused, and nothing of it is stored.
        kEntered,
        // An entered value that the file keeps as a whole number: cut toward
        // zero when written (1040.7 is written 1040).
        kEnteredWhole,
    };

    // What the field carries, and so which members below are set.
    enum Carries : uint8_t
    {
        kNothing, // an unused place
        kWholeMember,
        kWholeRows,
        kRealMember,
        kRealRows,
        kText,
    };
    Carries carries = kNothing;

    // The record's field: a whole number (Campo1, Campo5) or a real one
    // (Campo2, Campo3); a text is always in Campo0.
    int32_t SaveRecord::*wholeField = nullptr;
    float SaveRecord::*realField = nullptr;
    // The member that the field carries, one of these: a number of the
    // recipe, the array of a number in each row of an ingredient list, or a
    // text. The doubles of the rows are narrowed to floats when written and
    // widened back when read; a text is written up to its NUL, at most 59
    // bytes and always followed by a NUL, and read up to its NUL, never past
    // the field.
    int32_t AppFrame::*wholeMember = nullptr;
    IntRows wholeRows = nullptr;
    float AppFrame::*realMember = nullptr;
    RealRows realRows = nullptr;
    Text text = nullptr;
    Value value = kAsItStands;
};

// The fields, by what they carry. Whole numbers are identifiers, counts and
// choices, written and read as they stand.
constexpr RecordField WholeNumber(int32_t SaveRecord::*field, int32_t AppFrame::*member)
{
    RecordField result;
    result.carries = RecordField::kWholeMember;
    result.wholeField = field;
    result.wholeMember = member;
    return result;
}

constexpr RecordField WholeNumber(int32_t SaveRecord::*field, RecordField::IntRows rows)
{
    RecordField result;
    result.carries = RecordField::kWholeRows;
    result.wholeField = field;
    result.wholeRows = rows;
    return result;
}

constexpr RecordField Result(float SaveRecord::*field, float AppFrame::*member)
{
    RecordField result;
    result.carries = RecordField::kRealMember;
    result.realField = field;
    result.realMember = member;
    return result;
}

constexpr RecordField Entered(float SaveRecord::*field, float AppFrame::*member)
{
    RecordField result = Result(field, member);
    result.value = RecordField::kEntered;
    return result;
}

constexpr RecordField Entered(float SaveRecord::*field, RecordField::RealRows rows)
{
    RecordField result;
    result.carries = RecordField::kRealRows;
    result.realField = field;
    result.realRows = rows;
    result.value = RecordField::kEntered;
    return result;
}

constexpr RecordField EnteredWholeNumber(float SaveRecord::*field, float AppFrame::*member)
{
    RecordField result = Result(field, member);
    result.value = RecordField::kEnteredWhole;
    return result;
}

constexpr RecordField Text(RecordField::Text member)
{
    RecordField result;
    result.carries = RecordField::kText;
    result.text = member;
    return result;
}

// The most fields that a kind of record carries: a hop row's four.
constexpr int kMaxRecordFields = 4;

// A kind of record and its fields, in no particular order from the first place
// on; the places after the last field are left empty.
struct RecordKind
{
    int32_t tipo;
    RecordField fields[kMaxRecordFields];
};

#endif
