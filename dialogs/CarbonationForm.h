// The one design of the four carbonation dialogs: the recipe's priming-sugar
// and krausening settings and the two carbonation calculators. Each class
// keeps its own event table and handlers, which call these steps with its
// table of what differs (layout, information text, gyle field and the
// gravities it accepts).
#ifndef TAVROLIX_DIALOGS_CARBONATIONFORM_H
#define TAVROLIX_DIALOGS_CARBONATIONFORM_H

#include <cstdint>

#include <wx/string.h>

#include "BrewFormulas.h"
#include "ResultLines.h"

class wxDialog;
class wxWindow;

// The information text of the priming-sugar method, shown by both recipe
// dialogs and by the priming-sugar calculator.
extern const wchar_t kCarbonationInfo[];
// The same text with the sentence on the gyle, shown by the krausen calculator.
extern const wchar_t kKrausenInfo[];

struct CarbonationForm
{
    // The gyle gravities (thousandths) that OK accepts: above low, or from low
    // when lowIncluded, up to high included; compared in single precision, as
    // the gravity is stored and computed.
    struct GyleRange
    {
        float low;
        bool lowIncluded;
        float high;
    };

    // What the OK checks read from the fields once they all passed. The
    // numbers are those that the recipe stores and the formulas take.
    struct Entry
    {
        int row;       // the chosen row of the carbonation style table
        float volumes; // the desired volumes of CO2, within the row's range
        float gyle;    // the gyle gravity; 0 without a gyle field
        int percent;   // the sugar's fermentable percent; 0 without its spin
        int temp_c;    // the calculators' temperature; 0 in the recipe dialogs
        int litres;    // the calculators' litres; 0 in the recipe dialogs
    };

    const char* layout;  // dialog resource
    const wchar_t* info; // text of "info_carbonazione"
    const char* gyle;    // text control of the gyle gravity, or null (priming sugar)
    GyleRange gyleRange; // read only with a gyle field
    const char* percent; // spin of the fermentable percent, or null (krausening)
    bool batch;          // the calculators' spins "util_temp" and "util_litri"

    // Loads the layout over parent, writes the information text and lists the
    // carbonation styles in row order with none selected; a missing layout
    // leaves the dialog uncreated.
    void Build(wxDialog& dialog, wxWindow* parent) const;

    // The choice handler: the chosen row's minimum, maximum and midpoint into
    // "co2_min", "co2_max" and "co2_vol"; with no row, the three emptied.
    void ShowRow(wxDialog& dialog) const;

    // Opens on stored settings: selects the row when the list holds it (a row
    // it does not hold selects none), shows it as the choice handler does,
    // then writes the stored volumes into "co2_vol".
    void Prefill(wxDialog& dialog, int32_t row, float volumes) const;

    // Selects no row and empties the three volume fields.
    void ClearRow(wxDialog& dialog) const;

    // The OK checks in their order: volumes a number and not zero, the gyle
    // gravity within gyleRange (with a gyle field), a row chosen, the volumes
    // within the row's range, bounds included, and every spin of the form a
    // whole number within its range (ReadSpin). The volumes and the gyle are
    // checked as the single-precision numbers that the recipe stores, so that
    // the bounds that the dialog shows are accepted and the check sees the
    // number that is stored and computed. On the first that fails, shows the
    // invalid-input message and returns false; the fields stay as typed.
    bool Check(wxDialog& dialog, Entry& entry) const;

    // The calculators' amounts of a checked entry, by the form's method
    // (krausening with a gyle field, else priming sugar). False, with the
    // invalid-input message, when they cannot be computed.
    bool Compute(wxDialog& dialog, const Entry& entry, brew::CarbonationAmounts& amounts) const;

    // The calculators' results field, which OK appends lines to and Clear empties.
    static void AppendResults(wxDialog& dialog, const ResultLines& lines);
    static void ClearResults(wxDialog& dialog);
};

#endif
