// The look-ups into the reference record files and the fills of the dialogs'
// lists. Every record is walked from the first one in a key's order, read
// within the bytes it has, and freed.
#include "AppFrame.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/treectrl.h>

#include "RecordText.h"
#include "ReferenceRecords.h"
#include "StyleRecord.h"
#include "Isam.h"

namespace
{
// One record as the record manager returned it; freed when it goes out of
// scope. A field that lies wholly or partly past the record's end reads as
// zero bytes there, so a short record can never be read past its end.
class Record
{
public:
    explicit Record(BSTR bytes) : m_bytes(bytes), m_length(SysStringByteLen(bytes)) {}
    ~Record() { SysFreeString(m_bytes); }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    int32_t Int(size_t offset) const
    {
        int32_t value = 0;
        Copy(offset, &value, sizeof value);
        return value;
    }

    float Float(size_t offset) const
    {
        float value = 0.0f;
        Copy(offset, &value, sizeof value);
        return value;
    }

    // A text field: up to its NUL, the end of its field or the end of the record.
    wxString Text(size_t offset, size_t width) const
    {
        return ReadRecordText(m_bytes + offset, Available(offset, width));
    }

    // The last text of a record, which runs to the end of the record.
    wxString Tail(size_t offset) const
    {
        return ReadRecordText(m_bytes + offset, Available(offset, m_length));
    }

    // True when a text field holds exactly these bytes (case-sensitive).
    bool TextEquals(size_t offset, size_t width, const char* text) const
    {
        const size_t available = Available(offset, width);
        const void* nul = std::memchr(m_bytes + offset, '\0', available);
        const size_t length =
            nul ? static_cast<size_t>(static_cast<const char*>(nul) - (m_bytes + offset)) : available;
        return std::strlen(text) == length && std::memcmp(m_bytes + offset, text, length) == 0;
    }

private:
    size_t Available(size_t offset, size_t width) const
    {
        if (offset >= m_length)
            return 0;
        return std::min(width, m_length - offset);
    }

    void Copy(size_t offset, void* out, size_t width) const
    {
        std::memcpy(out, m_bytes + offset, Available(offset, width));
    }

    BSTR m_bytes;
    size_t m_length;
};

// Walks a file in the order of a key; visit returns true to stop the walk.
template <class Visit>
void Walk(int handle, int key, Visit visit)
{
    if (!Isam.isam_GetFirst || !Isam.isam_GetNext)
        return;
    int walked = handle;
    int order = key;
    for (BSTR bytes = Isam.isam_GetFirst(&walked, &order); bytes;
         bytes = Isam.isam_GetNext(&walked)) {
        const Record record(bytes);
        if (visit(record))
            return;
    }
}

// What a selector copies into one output.
struct Field
{
    enum Kind { None, Int, Float, Text, Tail };
    Kind kind;
    size_t offset;
    size_t width;
};

struct Selection
{
    Field out1;
    Field out2;
};

// A record layout as the look-ups see it: where Nome lies, which mode finds by
// name, and what each selector copies.
struct Layout
{
    int name_mode;
    size_t name_offset;
    size_t name_width;
    const Selection* selections;
    size_t selection_count;
};

constexpr Field kNone{Field::None, 0, 0};

constexpr Field IntAt(size_t offset)
{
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
    return {Field::Tail, offset, 0};
}

const Selection kHopSelections[] = {
    {FloatAt(offsetof(HopRecord, ALFA_min)), FloatAt(offsetof(HopRecord, ALFA_max))},
    {IntAt(offsetof(HopRecord, ID)), kNone},
    {TextAt(offsetof(HopRecord, Nome), sizeof(HopRecord::Nome)), kNone},
    {TextAt(offsetof(HopRecord, Utilizzo), sizeof(HopRecord::Utilizzo)), kNone},
    {TextAt(offsetof(HopRecord, Origine), sizeof(HopRecord::Origine)), TailFrom(sizeof(HopRecord))},
};

const Selection kMaltSelections[] = {
    {FloatAt(offsetof(MaltRecord, Colore)), FloatAt(offsetof(MaltRecord, Potenziale))},
    {IntAt(offsetof(MaltRecord, ID)), kNone},
    {TextAt(offsetof(MaltRecord, Nome), sizeof(MaltRecord::Nome)), kNone},
    {TextAt(offsetof(MaltRecord, Caratteristiche), sizeof(MaltRecord::Caratteristiche)),
     TailFrom(sizeof(MaltRecord))},
};

const Selection kStyleSelections[] = {
    {FloatAt(offsetof(StyleRecord, OG_min)), FloatAt(offsetof(StyleRecord, OG_max))},
    {FloatAt(offsetof(StyleRecord, FG_min)), FloatAt(offsetof(StyleRecord, FG_max))},
    {FloatAt(offsetof(StyleRecord, ALC_min)), FloatAt(offsetof(StyleRecord, ALC_max))},
    {FloatAt(offsetof(StyleRecord, IBU_min)), FloatAt(offsetof(StyleRecord, IBU_max))},
    {FloatAt(offsetof(StyleRecord, COL_min)), FloatAt(offsetof(StyleRecord, COL_max))},
    {IntAt(offsetof(StyleRecord, ID)), kNone},
    {TextAt(offsetof(StyleRecord, Nome), sizeof(StyleRecord::Nome)),
     TextAt(offsetof(StyleRecord, Stile), sizeof(StyleRecord::Stile))},
    {TextAt(offsetof(StyleRecord, Corpo), sizeof(StyleRecord::Corpo)), kNone},
};

const Selection kYeastSelections[] = {
    {IntAt(offsetof(YeastRecord, ID)), kNone},
    {TextAt(offsetof(YeastRecord, Nome), sizeof(YeastRecord::Nome)), kNone},
    {IntAt(offsetof(YeastRecord, Liquido)), kNone},
    {FloatAt(offsetof(YeastRecord, TEMP_min)), FloatAt(offsetof(YeastRecord, TEMP_max))},
    {FloatAt(offsetof(YeastRecord, ATT_min)), FloatAt(offsetof(YeastRecord, ATT_max))},
};

template <size_t N>
constexpr Layout MakeLayout(int nameMode, size_t nameOffset, size_t nameWidth,
                            const Selection (&selections)[N])
{
    return {nameMode, nameOffset, nameWidth, selections, N};
}

const Layout kHopLayout = MakeLayout(kReferenceKeyNome, offsetof(HopRecord, Nome),
                                     sizeof(HopRecord::Nome), kHopSelections);
const Layout kMaltLayout = MakeLayout(kReferenceKeyNome, offsetof(MaltRecord, Nome),
                                      sizeof(MaltRecord::Nome), kMaltSelections);
const Layout kStyleLayout = MakeLayout(kStyleKeyNome, offsetof(StyleRecord, Nome),
                                       sizeof(StyleRecord::Nome), kStyleSelections);
const Layout kYeastLayout = MakeLayout(kReferenceKeyNome, offsetof(YeastRecord, Nome),
                                       sizeof(YeastRecord::Nome), kYeastSelections);

// Copies one field into an output that the caller may have left null.
void CopyField(const Record& record, const Field& field, void* out)
{
    if (out == nullptr)
        return;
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
        *static_cast<wxString*>(out) = record.Text(field.offset, field.width);
        break;
    case Field::Tail:
        *static_cast<wxString*>(out) = record.Tail(field.offset);
        break;
    }
}

// The one look-up of all four files: the first record in the walked order whose
// ID or Nome equals the key.
int32_t Find(int handle, const Layout& layout, const void* key, int mode, int selector, void* out1,
             void* out2)
{
    if (key == nullptr || (mode != kReferenceKeyID && mode != layout.name_mode))
        return 0;

    int32_t id = 0;
    if (mode == kReferenceKeyID)
        std::memcpy(&id, key, sizeof id);
    const char* name = static_cast<const char*>(key);

    int32_t found = 0;
    Walk(handle, mode, [&](const Record& record) {
        const bool match = mode == kReferenceKeyID
                               ? record.Int(0) == id
                               : record.TextEquals(layout.name_offset, layout.name_width, name);
        if (!match)
            return false;
        if (selector >= 0 && static_cast<size_t>(selector) < layout.selection_count) {
            CopyField(record, layout.selections[selector].out1, out1);
            CopyField(record, layout.selections[selector].out2, out2);
        }
        found = 1;
        return true;
    });
    return found;
}

void FillChoice(wxChoice* choice, int handle, size_t nameOffset, size_t nameWidth)
{
    if (choice == nullptr)
        return;
    wxArrayString names;
    Walk(handle, kReferenceKeyNome, [&](const Record& record) {
        names.Add(record.Text(nameOffset, nameWidth));
        return false;
    });
    if (!names.empty())
        choice->Append(names);
}

const char* const kCategoryLabels[] = {"Lagers", "Ales", "Ibridi", "Definiti dall'utente"};
} // namespace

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

wxTreeItemId AppFrame::init_stili(wxTreeCtrl* tree, int handle, int category) const
{
    // No caller passes another category; such a call adds nothing.
    if (tree == nullptr || category < 0 || category > 3)
        return wxTreeItemId();

    wxTreeItemId root = tree->GetRootItem();
    if (!root.IsOk())
        root = tree->AddRoot("Dedez di Birra");
    const wxTreeItemId node = tree->AppendItem(root, kCategoryLabels[category]);

    // The category node is new, so its children are exactly the families made
    // here: keep them beside their labels instead of asking the tree each time.
    std::vector<std::pair<wxString, wxTreeItemId>> families;
    Walk(handle, kStyleKeyStile, [&](const Record& record) {
        const wxString family =
            record.Text(offsetof(StyleRecord, Stile), sizeof(StyleRecord::Stile));
        const wxString name = record.Text(offsetof(StyleRecord, Nome), sizeof(StyleRecord::Nome));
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
        tree->AppendItem(familyNode, name);
        return false;
    });
    return node;
}
