// The one design of the four carbonation dialogs: the recipe's priming-sugar
// and krausening settings and the two carbonation calculators. Each class
// keeps its own event table and handlers, which call these steps with its
// table of what differs (layout, information text, gyle field and the
// gravities it accepts).
#ifndef TAVROLIX_DIALOGS_CARBONATIONFORM_H
#define TAVROLIX_DIALOGS_CARBONATIONFORM_H

#include <cstdint>

#include <wx/string.h>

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
    // when lowIncluded, up to high included.
    struct GyleRange
    {
        double low;
        bool lowIncluded;
        double high;
    };

    // What the OK checks read from the fields once they all passed.
    struct Entry
    {
        int row;        // the chosen row of the carbonation style table
        double volumes; // the desired volumes of CO2, within the row's range
        double gyle;    // the gyle gravity; 0 without a gyle field
    };

    const char* layout;  // dialog resource
    const wchar_t* info; // text of "info_carbonazione"
    const char* gyle;    // text control of the gyle gravity, or null (priming sugar)
    GyleRange gyleRange; // read only with a gyle field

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
    // within the row's range. On the first that fails, shows the invalid-input
    // message and returns false; the fields stay as typed.
    bool Check(wxDialog& dialog, Entry& entry) const;

    // The calculators' own fields: the whole temperature, the litres of the
    // batch, and the results field that OK appends lines to and Clear empties.
    static int Temperature(wxDialog& dialog);
    static int Litres(wxDialog& dialog);
    static void AppendResults(wxDialog& dialog, const ResultLines& lines);
    static void ClearResults(wxDialog& dialog);
};

#endif
