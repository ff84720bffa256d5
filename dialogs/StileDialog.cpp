// The style chooser.
#include "StileDialog.h"

#include <array>
#include <cstdint>
#include <string>

#include <wx/msgdlg.h>
#include <wx/treectrl.h>
#include <wx/xrc/xmlres.h>

#include "AppFrame.h"
#include "DialogSupport.h"
#include "StyleCategories.h"
#include "StyleRecord.h"

namespace
{
// The style file of a category number, which must be 0 to 3.
int32_t StyleFile(const AppFrame& frame, int category)
{
    return frame.*kStyleCategories[category].handle;
}

wxTreeCtrl* Styles(wxWindow& dialog)
{
    return XRCCTRL(dialog, "nomi_stili", wxTreeCtrl);
}

// The category nodes of the tree, by category number.
using CategoryNodes = std::array<wxTreeItemId, kStyleCategoryCount>;

// Loads the layout and fills the tree with the four style files; with the
// layout missing the dialog stays uncreated and no node is made.
CategoryNodes LoadAndFill(wxDialog& dialog, wxWindow* parent)
{
    CategoryNodes nodes;
    if (!wxXmlResource::Get()->LoadDialog(&dialog, parent, "stile"))
        return nodes;
    const AppFrame& frame = MainWindowOf(dialog);
    wxTreeCtrl* tree = Styles(dialog);
    for (int category = 0; category < kStyleCategoryCount; ++category)
        nodes[category] = frame.init_stili(tree, StyleFile(frame, category), category);
    tree->Expand(tree->GetRootItem());
    return nodes;
}

// The first child of node whose label is exactly label.
wxTreeItemId ChildLabelled(const wxTreeCtrl& tree, const wxTreeItemId& node, const wxString& label)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(node, cookie); child.IsOk();
         child = tree.GetNextChild(node, cookie)) {
        if (tree.GetItemText(child) == label)
            return child;
    }
    return wxTreeItemId();
}

// The selected style and the category it belongs to.
struct Selection
{
    wxString name;          // the leaf's label, a style's Nome
    wxString categoryLabel; // its grandparent's label; empty without a grandparent
    int category;
};

// False when nothing is selected or the selected item has children (the
// root, a category with styles, a family). The category is the one its
// grandparent names; a grandparent that names none (an empty category has
// the root as parent and no grandparent) leaves the recipe's own.
bool SelectedStyle(const wxTreeCtrl& tree, const AppFrame& frame, Selection& selection)
{
    const wxTreeItemId item = tree.GetSelection();
    if (!item.IsOk() || tree.GetChildrenCount(item, false) > 0)
        return false;
    const wxTreeItemId parent = tree.GetItemParent(item);
    const wxTreeItemId grandparent = parent.IsOk() ? tree.GetItemParent(parent) : wxTreeItemId();

    selection.name = tree.GetItemText(item);
    selection.categoryLabel = grandparent.IsOk() ? tree.GetItemText(grandparent) : wxString();
    selection.category = frame.stile_categoria;
    for (int category = 0; category < kStyleCategoryCount; ++category) {
        if (selection.categoryLabel == kStyleCategories[category].label) {
            selection.category = category;
            break;
        }
    }
    return true;
}

// The text of the information box. A maximum colour of 1000 or more means no
// upper limit: only the lower end is shown.
wxString StyleInformation(int category, const wxString& nome, const wxString& stile,
                          const wxString& corpo, const float og[2], const float fg[2],
                          const float col[2], const float ibu[2], const float alc[2])
{
    const wxString colour =
        col[1] < 1000.0f ? FormatText(u8"Colore (min-max): %f \u00b0lov - %f \u00b0lov", col[0], col[1])
                         : FormatText(u8"Colore (min-max): >%f \u00b0lov", col[0]);
    return FormatText("Nome: %s\n\nFamiglia: %s\n\nClassificazione generale: %s\n\n"
                      "OG (min-max): %f - %f\n\nFG (min-max): %f - %f\n\n%s\n\n"
                      "IBU (min-max): %f - %f\n\nAlcool %c vol.(min-max): %f%c - %f%c\n\nCorpo: %s",
                      nome.utf8_str().data(), stile.utf8_str().data(), kStyleCategories[category].label, og[0],
                      og[1], fg[0], fg[1], colour.utf8_str().data(), ibu[0], ibu[1], '%', alc[0],
                      '%', alc[1], '%', corpo.utf8_str().data());
}
} // namespace

wxBEGIN_EVENT_TABLE(StileDialog, wxDialog)
    EVT_CUSTOM(wxEVT_CLOSE_WINDOW, wxID_ANY, StileDialog::OnAnnulla)
    EVT_CUSTOM(wxEVT_BUTTON, wxID_CANCEL, StileDialog::OnAnnulla)
    EVT_BUTTON(wxID_OK, StileDialog::OnOK)
    EVT_BUTTON(wxID_MORE, StileDialog::OnInfo)
wxEND_EVENT_TABLE()

StileDialog::StileDialog(wxWindow* parent)
{
    LoadAndFill(*this, parent);
}

StileDialog::StileDialog(wxWindow* parent, int categoria, int id)
{
    const CategoryNodes nodes = LoadAndFill(*this, parent);
    if (!LayoutLoaded(*this) || !StyleCategoryOf(categoria))
        return;
    const AppFrame& frame = MainWindowOf(*this);
    wxTreeCtrl* tree = Styles(*this);
    const wxTreeItemId& node = nodes[categoria];

    wxString nome, stile;
    const int32_t style_id = id;
    frame.stili_data(&style_id, kStyleKeyID, kStyleNomeStile, StyleFile(frame, categoria), &nome,
                     &stile);
    if (tree->GetChildrenCount(node, false) == 0 || id <= 0)
        return;
    const wxTreeItemId family = ChildLabelled(*tree, node, stile);
    if (!family.IsOk())
        return;
    const wxTreeItemId leaf = ChildLabelled(*tree, family, nome);
    if (!leaf.IsOk())
        return;
    tree->SelectItem(leaf);
    tree->EnsureVisible(leaf);
}

StileDialog::~StileDialog() = default;

void StileDialog::OnAnnulla(wxEvent&)
{
    FinishDialog(*this, wxID_CANCEL);
}

void StileDialog::OnOK(wxCommandEvent&)
{
    AppFrame& frame = MainWindowOf(*this);
    Selection selection;
    if (!SelectedStyle(*Styles(*this), frame, selection)) {
        wxMessageBox("Scegli il nome di uno stile per continuare,\no premi annulla per uscire",
                     "Attenzione", wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (!StyleCategoryOf(selection.category)) {
        FinishDialog(*this, wxID_OK);
        return;
    }
    const std::string key = RecordKey(selection.name);
    int32_t id = 0;
    if (frame.stili_data(key.c_str(), kStyleKeyNome, kStyleID, StyleFile(frame, selection.category),
                         &id, nullptr) == 1) {
        frame.stile_categoria = selection.category;
        frame.stile_id = id;
    } else {
        // The file changed after the tree was filled.
        wxMessageBox(wxString::FromUTF8("Lo stile ") + selection.name +
                         wxString::FromUTF8("\nnon \u00e8 stato trovato nel database\ndegli stili ") +
                         selection.categoryLabel,
                     "Errore nel database", wxOK | wxICON_INFORMATION, this);
    }
    FinishDialog(*this, wxID_OK);
}

void StileDialog::OnInfo(wxCommandEvent&)
{
    const AppFrame& frame = MainWindowOf(*this);
    Selection selection;
    if (!SelectedStyle(*Styles(*this), frame, selection)) {
        wxMessageBox(
            "Scegli il nome di uno stile per visualizzare le informazioni,\no premi annulla per "
            "uscire",
            "Attenzione", wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (!StyleCategoryOf(selection.category))
        return;

    const std::string key = RecordKey(selection.name);
    const int32_t handle = StyleFile(frame, selection.category);
    wxString nome, stile, corpo;
    float og[2] = {0, 0}, fg[2] = {0, 0}, alc[2] = {0, 0}, ibu[2] = {0, 0}, col[2] = {0, 0};
    frame.stili_data(key.c_str(), kStyleKeyNome, kStyleNomeStile, handle, &nome, &stile);
    frame.stili_data(key.c_str(), kStyleKeyNome, kStyleCorpo, handle, &corpo, nullptr);
    frame.stili_data(key.c_str(), kStyleKeyNome, kStyleOG, handle, &og[0], &og[1]);
    frame.stili_data(key.c_str(), kStyleKeyNome, kStyleALC, handle, &alc[0], &alc[1]);
    frame.stili_data(key.c_str(), kStyleKeyNome, kStyleIBU, handle, &ibu[0], &ibu[1]);
    frame.stili_data(key.c_str(), kStyleKeyNome, kStyleCOL, handle, &col[0], &col[1]);
    frame.stili_data(key.c_str(), kStyleKeyNome, kStyleFG, handle, &fg[0], &fg[1]);
    wxMessageBox(StyleInformation(selection.category, nome, stile, corpo, og, fg, col, ibu, alc),
                 "Informazioni sugli stili", wxOK | wxICON_INFORMATION, this);
}
