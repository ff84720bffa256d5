// The look-ups into the reference record files and the fills of the dialogs'
// lists. Every record is walked from the first one in a key's order, read
// within the bytes it has, and freed.
#include "AppFrame.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/treectrl.h>

#include "RecordFiles.h"
#include "RecordText.h"
#include "ReferenceRecords.h"
#include "StyleCategories.h"
#include "StyleRecord.h"

namespace
{
// A text field of a record as a text.
wxString Text(const ByteString& record, size_t offset, size_t width)
{
    // The bytes are taken at a fixed offset and width and decoded from Cp1252, so every name
    // reaches the dialogs already converted.
    return FromCp1252(record.Text(offset, width));
}

// What a selector copies into one output.
struct Field
{
    // Int and Float each read four bytes at the offset. Text reads a fixed-width field, and Tail
    // reads from the offset to the end of the record. None leaves its output untouched.
    enum Kind { None, Int, Float, Text, Tail };
    Kind kind;
    size_t offset;
    size_t width;
};

// The two fields fill a look-up's out1 and out2 in that order.
struct Selection
{
    Field out1;
    Field out2;
};

// A record layout as the look-ups see it: where Nome lies, which mode finds by
// name, and what each selector copies.
struct Layout
{
    // The mode value under which the key is a name. Any other mode except kReferenceKeyID makes
    // Find return 0 at once.
    int name_mode;
    size_t name_offset;
    size_t name_width;
    // The table and its length, set together by MakeLayout so that they cannot drift apart.
    const Selection* selections;
    size_t selection_count;
};

constexpr Field kNone{Field::None, 0, 0};

constexpr Field IntAt(size_t offset)
{
    // The width is recorded, but CopyField reads Int and Float fields by offset alone.
    return {Field::Int, offset, 4};
}
constexpr Field FloatAt(size_t offset)
{
    return {Field::Float, offset, 4};
}
constexpr Field TextAt(size_t offset, size_t width)
{
    return {Field::Text, offset, width};
}
constexpr Field TailFrom(size_t offset)
{
    // Width 0 because the text runs to the record's end. The tables start it at sizeof the fixed
    // record, i.e. the bytes stored after it.
    return {Field::Tail, offset, 0};
}

// Each table is indexed by its selectors (ReferenceRecords.h, StyleRecord.h).
const Selection kHopSelections[] = {
    /* kHopAlfa */ {FloatAt(offsetof(HopRecord, ALFA_min)), FloatAt(offsetof(HopRecord, ALFA_max))},
    /* kHopID */ {IntAt(offsetof(HopRecord, ID)), kNone},
    /* kHopNome */ {TextAt(offsetof(HopRecord, Nome), sizeof(HopRecord::Nome)), kNone},
    /* kHopUtilizzo */ {TextAt(offsetof(HopRecord, Utilizzo), sizeof(HopRecord::Utilizzo)), kNone},
    /* kHopOrigineSostituti */
    {TextAt(offsetof(HopRecord, Origine), sizeof(HopRecord::Origine)), TailFrom(sizeof(HopRecord))},
};
// Rows are indexed by selector value, so they must stay in the selectors' order. A selector added
// without a row fails this check at compile time.
static_assert(std::size(kHopSelections) == kHopOrigineSostituti + 1, "one row per hop selector");

const Selection kMaltSelections[] = {
    /* kMaltColorePotenziale */
    {FloatAt(offsetof(MaltRecord, Colore)), FloatAt(offsetof(MaltRecord, Potenziale))},
    /* kMaltID */ {IntAt(offsetof(MaltRecord, ID)), kNone},
    /* kMaltNome */ {TextAt(offsetof(MaltRecord, Nome), sizeof(MaltRecord::Nome)), kNone},
    /* kMaltCaratteristicheStili */
    {TextAt(offsetof(MaltRecord, Caratteristiche), sizeof(MaltRecord::Caratteristiche)),
     TailFrom(sizeof(MaltRecord))},
};
static_assert(std::size(kMaltSelections) == kMaltCaratteristicheStili + 1, "one row per malt selector");

const Selection kStyleSelections[] = {
    /* kStyleOG */ {FloatAt(offsetof(StyleRecord, OG_min)), FloatAt(offsetof(StyleRecord, OG_max))},
    /* kStyleFG */ {FloatAt(offsetof(StyleRecord, FG_min)), FloatAt(offsetof(StyleRecord, FG_max))},
    /* kStyleALC */ {FloatAt(offsetof(StyleRecord, ALC_min)), FloatAt(offsetof(StyleRecord, ALC_max))},
    /* kStyleIBU */ {FloatAt(offsetof(StyleRecord, IBU_min)), FloatAt(offsetof(StyleRecord, IBU_max))},
    /* kStyleCOL */ {FloatAt(offsetof(StyleRecord, COL_min)), FloatAt(offsetof(StyleRecord, COL_max))},
    /* kStyleID */ {IntAt(offsetof(StyleRecord, ID)), kNone},
    /* kStyleNomeStile */
    {TextAt(offsetof(StyleRecord, Nome), sizeof(StyleRecord::Nome)),
     TextAt(offsetof(StyleRecord, Stile), sizeof(StyleRecord::Stile))},
    /* kStyleCorpo */ {TextAt(offsetof(StyleRecord, Corpo), sizeof(StyleRecord::Corpo)), kNone},
};
static_assert(std::size(kStyleSelections) == kStyleCorpo + 1, "one row per style selector");

const Selection kYeastSelections[] = {
    /* kYeastID */ {IntAt(offsetof(YeastRecord, ID)), kNone},
    /* kYeastNome */ {TextAt(offsetof(YeastRecord, Nome), sizeof(YeastRecord::Nome)), kNone},
    /* kYeastLiquido */ {IntAt(offsetof(YeastRecord, Liquido)), kNone},
    /* kYeastTemp */
    {FloatAt(offsetof(YeastRecord, TEMP_min)), FloatAt(offsetof(YeastRecord, TEMP_max))},
    /* kYeastAttenuation */
    {FloatAt(offsetof(YeastRecord, ATT_min)), FloatAt(offsetof(YeastRecord, ATT_max))},
};
static_assert(std::size(kYeastSelections) == kYeastAttenuation + 1, "one row per yeast selector");

// N is deduced from the array itself, so the count always matches the table that is passed.
template <size_t N>
constexpr Layout MakeLayout(int nameMode, size_t nameOffset, size_t nameWidth,
                            const Selection (&selections)[N])
{
    return {nameMode, nameOffset, nameWidth, selections, N};
}

// The hop, malt and yeast files share the reference name mode; only the style file uses its own,
// kStyleKeyNome.
const Layout kHopLayout = MakeLayout(kReferenceKeyNome, offsetof(HopRecord, Nome),
                                     sizeof(HopRecord::Nome), kHopSelections);
const Layout kMaltLayout = MakeLayout(kReferenceKeyNome, offsetof(MaltRecord, Nome),
                                      sizeof(MaltRecord::Nome), kMaltSelections);
const Layout kStyleLayout = MakeLayout(kStyleKeyNome, offsetof(StyleRecord, Nome),
                                       sizeof(StyleRecord::Nome), kStyleSelections);
const Layout kYeastLayout = MakeLayout(kReferenceKeyNome, offsetof(YeastRecord, Nome),
                                       sizeof(YeastRecord::Nome), kYeastSelections);

// Copies one field into an output that the caller may have left null.
void CopyField(const ByteString& record, const Field& field, void* out)
{
    // A null output is skipped, so a caller can ask for just one of the two values.
    if (out == nullptr)
        return;
    // The output must point to the type the field kind implies: int32_t for Int, float for Float,
    // and wxString for Text and Tail.
    switch (field.kind) {
    case Field::None:
        break;
    case Field::Int:
        *static_cast<int32_t*>(out) = record.Int(field.offset);
        break;
    case Field::Float:
        *static_cast<float*>(out) = record.Float(field.offset);
        break;
    case Field::Text:
        *static_cast<wxString*>(out) = Text(record, field.offset, field.width);
        break;
    case Field::Tail:
        *static_cast<wxString*>(out) = FromCp1252(record.Tail(field.offset));
        break;
    }
}

// The one look-up of all four files: the first record in the walked order whose
// ID or Nome equals the key.
int32_t Find(int handle, const Layout& layout, const void* key, int mode, int selector, void* out1,
             void* out2)
{
    // A null key or an unknown mode returns 0 without walking the file.
    if (key == nullptr || (mode != kReferenceKeyID && mode != layout.name_mode))
        return 0;

    int32_t id = 0;
    // The ID key is copied byte by byte, so it need not be aligned. Four bytes are always read
    // from it.
    if (mode == kReferenceKeyID)
        std::memcpy(&id, key, sizeof id);
    // In name mode the key is read as a character string and compared with the Nome bytes as
    // stored, before any Cp1252 decoding.
    const char* name = static_cast<const char*>(key);

    int32_t found = 0;
    WalkRecords(Isam, handle, mode, [&](const ByteString& record) {
        // An ID match compares the four bytes at offset 0 of each record, whatever the layout's ID
        // offset.
        const bool match = mode == kReferenceKeyID
                               ? record.Int(0) == id
                               : record.Text(layout.name_offset, layout.name_width) == name;
        // Returning false moves on to the next record; returning true below ends the walk at the
        // first match.
        if (!match)
            return false;
        // An out-of-range selector, such as -1, still reports a match but copies nothing. It
        // therefore only tests whether the key exists.
        if (selector >= 0 && static_cast<size_t>(selector) < layout.selection_count) {
            CopyField(record, layout.selections[selector].out1, out1);
            CopyField(record, layout.selections[selector].out2, out2);
        }
        found = 1;
        return true;
    });
    return found;
}

// Names are appended in the file's name order to whatever the choice already holds; nothing is
// cleared first.
void FillChoice(wxChoice* choice, int handle, size_t nameOffset, size_t nameWidth)
{
    if (choice == nullptr)
        return;
    wxArrayString names;
    WalkRecords(Isam, handle, kReferenceKeyNome, [&](const ByteString& record) {
        names.Add(Text(record, nameOffset, nameWidth));
        return false;
    });
    // An empty file leaves the choice as it was.
    if (!names.empty())
        choice->Append(names);
}
} // namespace

// The hop and yeast look-ups use the frame's own file handles. The malt and style look-ups take
// the handle from the caller, one for each file.
int32_t AppFrame::lup_data(const void* key, int mode, int selector, void* out1, void* out2) const
{
    return Find(db_luppoli, kHopLayout, key, mode, selector, out1, out2);
}

int32_t AppFrame::malti_data(const void* key, int mode, int selector, int handle, void* out1,
                             void* out2) const
{
    return Find(handle, kMaltLayout, key, mode, selector, out1, out2);
}

int32_t AppFrame::stili_data(const void* key, int mode, int selector, int handle, void* out1,
                             void* out2) const
{
    return Find(handle, kStyleLayout, key, mode, selector, out1, out2);
}

int32_t AppFrame::liev_data(const void* key, int mode, int selector, void* out1, void* out2) const
{
    return Find(db_lieviti, kYeastLayout, key, mode, selector, out1, out2);
}

void AppFrame::init_lup(wxChoice* choice) const
{
    FillChoice(choice, db_luppoli, offsetof(HopRecord, Nome), sizeof(HopRecord::Nome));
}

void AppFrame::init_malti(wxChoice* choice, int handle) const
{
    FillChoice(choice, handle, offsetof(MaltRecord, Nome), sizeof(MaltRecord::Nome));
}

void AppFrame::init_lieviti(wxChoice* choice) const
{
    FillChoice(choice, db_lieviti, offsetof(YeastRecord, Nome), sizeof(YeastRecord::Nome));
}

// Appends one category node with its families and styles, and returns it. A null tree or an
// unknown category returns an invalid item and adds nothing.
wxTreeItemId AppFrame::init_stili(wxTreeCtrl* tree, int handle, int category) const
{
    // No caller passes another category; such a call adds nothing.
    const StyleCategory* const labelled = StyleCategoryOf(category);
    if (tree == nullptr || labelled == nullptr)
        return wxTreeItemId();

    // An existing root is reused, so the categories of successive calls all hang under one root.
    wxTreeItemId root = tree->GetRootItem();
    if (!root.IsOk())
        root = tree->AddRoot("Dedez di Birra");
    const wxTreeItemId node = tree->AppendItem(root, labelled->label);

    // The category node is new, so its children are exactly the families made
    // here: keep them beside their labels instead of asking the tree each time.
    std::vector<std::pair<wxString, wxTreeItemId>> families;
    // The styles are walked in family-key order. The vector is searched linearly, so two records
    // of the same family, for example, share one family node holding both of their names.
    WalkRecords(Isam, handle, kStyleKeyStile, [&](const ByteString& record) {
        const wxString family = Text(record, offsetof(StyleRecord, Stile), sizeof(StyleRecord::Stile));
        const wxString name = Text(record, offsetof(StyleRecord, Nome), sizeof(StyleRecord::Nome));
        wxTreeItemId familyNode;
        for (const auto& known : families) {
            if (known.first == family) {
                familyNode = known.second;
                break;
            }
        }
        if (!familyNode.IsOk()) {
            familyNode = tree->AppendItem(node, family);
            families.emplace_back(family, familyNode);
        }
        // Each record adds exactly one leaf, so a style listed twice in the file appears twice.
        tree->AppendItem(familyNode, name);
        return false;
    });
    return node;
}
