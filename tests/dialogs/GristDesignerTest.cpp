// The grist designer: its command, the sliders kept to 100, the row editor,
// and the chart frame with its total of malts.
#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/time.h>

#include "DialogFixture.h"
#include "DisFrame.h"
#include "NumberText.h"
#include "UtOgDialog.h"

namespace
{
using dlg::DialogTest;
using dlg::Utf8;
using Sliders = std::array<int, grist::kRows>;

// Main window with the previous edition's malt table: four names, and their
// extract in points of 1 kg in 1 litre.
class GristDesignerTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        const char* const names[] = {"41-PaleMalt", "23-Crystal60", "34-Munich", "1025-Saccarosio"};
        const float points[] = {300.0f, 250.0f, 200.0f, 350.0f};
        frame->n_vecchi_malti = 4;
        for (int i = 0; i < 4; ++i) {
            std::snprintf(frame->nomi_vecchi_malti[i], AppFrame::kRowBytes, "%s", names[i]);
            frame->tab_ita[i] = points[i];
        }
    }

    // Opens the designer as its command event does and runs act inside it;
    // more steps may follow for the dialogs that act opens.
    std::vector<gui::ShownDialog> Design(std::function<void(UtOgDialog&)> act,
                                         std::vector<std::function<void(wxDialog&)>> then = {})
    {
        gui::DialogScript script;
        script.Run([&](wxDialog& d) {
            auto* designer = dynamic_cast<UtOgDialog*>(&d);
            ASSERT_NE(designer, nullptr);
            act(*designer);
        });
        for (auto& step : then)
            script.Run(step);
        Command(AppFrame::ID_UTIL_OG);
        EXPECT_TRUE(script.Done());
        return script.Shown();
    }
};

wxSlider& Slider(wxWindow& designer, int k)
{
    return *GristRowSlider(designer, k);
}

Sliders Values(wxWindow& designer)
{
    Sliders values{};
    for (int k = 0; k < grist::kRows; ++k)
        values[k] = Slider(designer, k).GetValue();
    return values;
}

void SetValues(wxWindow& designer, const Sliders& values)
{
    for (int k = 0; k < grist::kRows; ++k)
        Slider(designer, k).SetValue(values[k]);
}

// Moves slider k to value as the user's drag does: the value, then the event.
void Move(wxWindow& designer, int k, int value, wxEventType type = wxEVT_SCROLL_THUMBTRACK)
{
    wxSlider& slider = Slider(designer, k);
    slider.SetValue(value);
    wxScrollEvent event(type, slider.GetId(), value, wxHORIZONTAL);
    event.SetEventObject(&slider);
    slider.GetEventHandler()->ProcessEvent(event);
}

std::string Show(const Sliders& values)
{
    std::string text;
    for (int value : values)
        text += std::to_string(value) + " ";
    return text;
}

TEST_F(GristDesignerTest, OnlyItsCommandEventOpensTheDesigner)
{
    EXPECT_EQ(frame->GetMenuBar()->FindItem(AppFrame::ID_UTIL_OG), nullptr);
    const std::string before = dlg::RecipeSnapshot(*frame);
    const std::vector<gui::ShownDialog> shown = Design([](UtOgDialog& d) {
        for (int k = 0; k < grist::kRows; ++k) {
            EXPECT_EQ(d.tipi_malto[k], -1);
            EXPECT_EQ(d.eff_malti[k], 100);
            EXPECT_EQ(d.perc_malti[k], 0);
            EXPECT_EQ(Slider(d, k).GetValue(), 0);
        }
        EXPECT_EQ(d.grafico, nullptr);
        gui::Click(d, wxID_CANCEL);
    });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, "prova");
    EXPECT_FALSE(shown[0].leftOpen);
    EXPECT_EQ(shown[0].result, wxID_CANCEL);

    // The close box ends it too; neither way touches the recipe.
    const std::vector<gui::ShownDialog> closed = Design([](UtOgDialog& d) { d.Close(); });
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_FALSE(closed[0].leftOpen);
    EXPECT_EQ(closed[0].result, wxID_CANCEL);
    EXPECT_TRUE(dlg::RecipeSnapshot(*frame) == before);
}

TEST_F(GristDesignerTest, RowButtonsCarryTwelveDifferentSliceColours)
{
    Design([](UtOgDialog& d) {
        std::vector<wxColour> colours;
        for (int k = 0; k < grist::kRows; ++k) {
            wxWindow* button = GristRowButton(d, k);
            ASSERT_NE(button, nullptr) << k;
            const wxColour colour = button->GetBackgroundColour();
            for (const wxColour& other : colours)
                EXPECT_NE(colour, other) << "row " << k;
            colours.push_back(colour);
        }
    });
}

struct MoveCase
{
    const char* name;
    Sliders start;
    int moved, value;
    Sliders expected;
};

const MoveCase kMoves[] = {
    {"the first move from nothing", {}, 0, 30, {30, 70}},
    {"up: the ones after give way", {30, 70}, 0, 50, {50, 50}},
    {"down: the next one takes the shortfall", {50, 50}, 1, 20, {50, 20, 30}},
    {"up over two later ones", {50, 20, 30}, 1, 80, {50, 50, 0}},
    {"held to what the ones above leave", {50, 20, 30}, 2, 90, {50, 20, 30}},
    {"a middle row down", {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 0, 0}, 5, 0,
     {10, 10, 10, 10, 10, 0, 20, 10, 10, 10, 0, 0}},
    {"the next to last row gives to the last", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 40}, 10, 25,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25, 75}},
    // The last row has none after it: it takes its shortfall back, so it
    // cannot go below what keeps the total at 100.
    {"the last row down", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 40}, 11, 10,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 40}},
    {"the last row up", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 40}, 11, 70,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 40}},
    {"the last row from nothing", {}, 11, 20, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100}},
    // Rows that the row editor pushed over 100 are cut at the next move,
    // whichever slider it is.
    {"after the editor pushed two rows", {80, 80}, 5, 10, {80, 20}},
};

TEST_F(GristDesignerTest, SlidersAreKeptToATotalOf100)
{
    Design([](UtOgDialog& d) {
        for (const MoveCase& c : kMoves) {
            SetValues(d, c.start);
            Move(d, c.moved, c.value);
            EXPECT_EQ(Show(Values(d)), Show(c.expected)) << c.name;
        }
    });
}

TEST_F(GristDesignerTest, EveryScrollEventOfEverySliderBalances)
{
    const wxEventType types[] = {wxEVT_SCROLL_TOP,          wxEVT_SCROLL_BOTTOM,
                                 wxEVT_SCROLL_LINEUP,       wxEVT_SCROLL_LINEDOWN,
                                 wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
                                 wxEVT_SCROLL_THUMBTRACK,   wxEVT_SCROLL_THUMBRELEASE,
                                 wxEVT_SCROLL_CHANGED};
    Design([&](UtOgDialog& d) {
        for (int k = 0; k < grist::kRows; ++k) {
            for (wxEventType type : types) {
                SetValues(d, {});
                Move(d, k, 40, type);
                Sliders expected{};
                expected[k] = 40;
                expected[k == grist::kRows - 1 ? k : k + 1] += 60;
                EXPECT_EQ(Show(Values(d)), Show(expected)) << "slider " << k << " event " << type;
            }
        }
    });
}

TEST_F(GristDesignerTest, TheRowEditorStoresItsRowAndAlwaysSetsTheSlider)
{
    Design(
        [](UtOgDialog& d) {
            SetValues(d, {10, 10, 10, 70});
            gui::Click(d, XRCID("i3"));
            // OK stored the row; its percentage went into its slider alone.
            EXPECT_EQ(d.tipi_malto[3], 2);
            EXPECT_EQ(d.perc_malti[3], 40);
            EXPECT_EQ(d.eff_malti[3], 80);
            EXPECT_EQ(Show(Values(d)), Show({10, 10, 10, 40}));

            Slider(d, 3).SetValue(5);
            gui::Click(d, XRCID("i3"));
            // Cancel stored nothing, and the stored percentage still went in.
            EXPECT_EQ(d.tipi_malto[3], 2);
            EXPECT_EQ(d.perc_malti[3], 40);
            EXPECT_EQ(d.eff_malti[3], 80);
            EXPECT_EQ(Slider(d, 3).GetValue(), 40);

            Slider(d, 7).SetValue(33);
            gui::Click(d, XRCID("i7"));
            EXPECT_EQ(Slider(d, 7).GetValue(), 0) << "the close box pushes the row's 0";
            EXPECT_EQ(d.tipi_malto[7], -1);
        },
        {
            [](wxDialog& e) {
                EXPECT_EQ(e.GetName(), "prova1");
                const std::vector<wxString> names = {"41-PaleMalt", "23-Crystal60", "34-Munich",
                                                     "1025-Saccarosio"};
                EXPECT_EQ(dlg::Entries(e, "tipo_malto"), names);
                EXPECT_EQ(dlg::Selected(e, "tipo_malto"), "");
                EXPECT_EQ(dlg::GetSpin(e, "perc_malto"), 0);
                EXPECT_EQ(dlg::GetSpin(e, "eff_malto"), 100);
                dlg::ChooseIndex(e, "tipo_malto", 2);
                dlg::SetSpin(e, "perc_malto", 40);
                dlg::SetSpin(e, "eff_malto", 80);
                gui::Click(e, wxID_OK);
            },
            [](wxDialog& e) {
                EXPECT_EQ(dlg::Selected(e, "tipo_malto"), "34-Munich");
                EXPECT_EQ(dlg::GetSpin(e, "perc_malto"), 40);
                EXPECT_EQ(dlg::GetSpin(e, "eff_malto"), 80);
                dlg::ChooseIndex(e, "tipo_malto", 0);
                dlg::SetSpin(e, "perc_malto", 90);
                gui::Click(e, wxID_CANCEL);
            },
            [](wxDialog& e) {
                dlg::SetSpin(e, "perc_malto", 90);
                e.Close();
            },
        });
}

TEST_F(GristDesignerTest, TheRowEditorListsOnlyTheNamesTheTableHolds)
{
    frame->n_vecchi_malti = 0;
    Design([](UtOgDialog& d) { gui::Click(d, XRCID("i0")); },
           {[](wxDialog& e) {
               EXPECT_TRUE(dlg::Entries(e, "tipo_malto").empty());
               gui::Click(e, wxID_OK);
           }});
}

// The row editor refuses a percentage or efficiency that is not a whole number
// of its spin's range: the row keeps what it had, and the field what was
// typed. The bounds themselves are stored.
TEST_F(GristDesignerTest, TheRowEditorRefusesASpinOutsideItsWholeNumbers)
{
    size_t refused = 0;
    int highest_perc = -1, lowest_eff = -1;
    const std::vector<gui::ShownDialog> shown = Design(
        [&](UtOgDialog& d) {
            gui::Click(d, XRCID("i0"));
            EXPECT_EQ(d.tipi_malto[0], 2);
            EXPECT_EQ(d.perc_malti[0], highest_perc);
            EXPECT_EQ(d.eff_malti[0], lowest_eff);
        },
        {[&](wxDialog& e) {
            EXPECT_FALSE(dlg::TakesFocusOnClick(*e.FindWindow(wxID_OK)));
            auto& designer = *static_cast<UtOgDialog*>(e.GetParent());
            dlg::ChooseIndex(e, "tipo_malto", 2);
            for (const char* name : {"perc_malto", "eff_malto"}) {
                wxSpinCtrl& spin = *gui::Find<wxSpinCtrl>(e, name);
                for (const wxString& text : dlg::RefusedSpinTexts(spin)) {
                    dlg::SetSpin(e, "perc_malto", 40);
                    dlg::SetSpin(e, "eff_malto", 80);
                    gui::TypeInSpin(spin, text);
                    const wxString typed = spin.GetTextValue();
                    gui::Click(e, wxID_OK);
                    ++refused;
                    const std::string where = std::string(name) + " \"" + Utf8(text) + "\"";
                    ASSERT_TRUE(e.IsModal()) << where;
                    EXPECT_EQ(Utf8(spin.GetTextValue()), Utf8(typed)) << where;
                    EXPECT_EQ(designer.tipi_malto[0], -1) << where;
                    EXPECT_EQ(designer.perc_malti[0], 0) << where;
                    EXPECT_EQ(designer.eff_malti[0], 100) << where;
                }
            }
            wxSpinCtrl& perc = *gui::Find<wxSpinCtrl>(e, "perc_malto");
            wxSpinCtrl& eff = *gui::Find<wxSpinCtrl>(e, "eff_malto");
            highest_perc = perc.GetMax();
            lowest_eff = eff.GetMin();
            gui::TypeInSpin(perc, wxString::Format("%d", highest_perc));
            gui::TypeInSpin(eff, wxString::Format("%d", lowest_eff));
            gui::Click(e, wxID_OK);
        }});
    ASSERT_EQ(shown.size(), 2 + refused);
    EXPECT_EQ(shown[1].name, "prova1");
    EXPECT_EQ(shown[1].result, wxID_OK);
    for (size_t i = 2; i < shown.size(); ++i)
        dlg::ExpectMessage(shown[i], dlg::kInvalidInput, "Attenzione", wxOK, wxICON_INFORMATION);
}

// Sets a row as its editor would, and its slider.
void SetRow(UtOgDialog& d, int k, int malt, int percent, int efficiency)
{
    d.tipi_malto[k] = malt;
    d.perc_malti[k] = percent;
    d.eff_malti[k] = efficiency;
    Slider(d, k).SetValue(percent);
}

void Draw(UtOgDialog& d, int litres, int og)
{
    dlg::SetSpin(d, "lt_des", litres);
    dlg::SetSpin(d, "og_des", og);
    gui::Click(d, wxID_OK);
}

// Disegna with a litres or OG field that is not a whole number of its range
// shows the invalid-input message and draws nothing: no chart when none was
// drawn, and the chart drawn before stays as it was.
TEST_F(GristDesignerTest, DrawRefusesLitresOrGravityOutsideTheSpinsWholeNumbers)
{
    size_t refused = 0;
    const std::vector<gui::ShownDialog> shown = Design([&](UtOgDialog& d) {
        EXPECT_FALSE(dlg::TakesFocusOnClick(*d.FindWindow(wxID_OK)));
        SetRow(d, 0, 0, 100, 75);
        gui::TypeInSpin(*gui::Find<wxSpinCtrl>(d, "lt_des"), "");
        gui::Click(d, wxID_OK);
        ++refused;
        EXPECT_EQ(d.grafico, nullptr);

        Draw(d, 20, 1050);
        DisFrame* const drawn = d.grafico;
        ASSERT_NE(drawn, nullptr);
        const double total = drawn->totale_malti;
        for (const char* name : {"lt_des", "og_des"}) {
            wxSpinCtrl& spin = *gui::Find<wxSpinCtrl>(d, name);
            for (const wxString& text : dlg::RefusedSpinTexts(spin)) {
                dlg::SetSpin(d, "lt_des", 30);
                dlg::SetSpin(d, "og_des", 1060);
                gui::TypeInSpin(spin, text);
                const wxString typed = spin.GetTextValue();
                gui::Click(d, wxID_OK);
                ++refused;
                const std::string where = std::string(name) + " \"" + Utf8(text) + "\"";
                EXPECT_EQ(Utf8(spin.GetTextValue()), Utf8(typed)) << where;
                EXPECT_EQ(d.grafico, drawn) << where;
                EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(drawn)) << where;
                EXPECT_EQ(drawn->litri_desiderati, 20) << where;
                EXPECT_EQ(drawn->og_desiderata, 1050) << where;
                EXPECT_EQ(drawn->totale_malti, total) << where;
            }
        }
        // The bounds themselves draw.
        for (const char* name : {"lt_des", "og_des"}) {
            wxSpinCtrl& spin = *gui::Find<wxSpinCtrl>(d, name);
            for (const int bound : {spin.GetMin(), spin.GetMax()}) {
                DisFrame* const before = d.grafico;
                dlg::SetSpin(d, "lt_des", 30);
                dlg::SetSpin(d, "og_des", 1060);
                gui::TypeInSpin(spin, wxString::Format("%d", bound));
                gui::Click(d, wxID_OK);
                ASSERT_NE(d.grafico, before) << name << " " << bound;
                EXPECT_EQ(std::string(name) == "lt_des" ? d.grafico->litri_desiderati
                                                        : d.grafico->og_desiderata,
                          bound);
            }
        }
    });
    ASSERT_EQ(shown.size(), 1 + refused);
    for (size_t i = 1; i < shown.size(); ++i)
        dlg::ExpectMessage(shown[i], dlg::kInvalidInput, "Attenzione", wxOK, wxICON_INFORMATION);
}

TEST_F(GristDesignerTest, TheChartShowsTheMaltsThatTheGristNeeds)
{
    struct TotalCase
    {
        const char* name;
        std::function<void(AppFrame&, UtOgDialog&)> rows;
        const char* line;
    };
    // 80 % of PaleMalt (300 points) at 75 % and 20 % of Crystal60 (250) at 80 %:
    // 1 kg of the grist gives 0.8*0.75*300 + 0.2*0.8*250 = 220 points in a litre,
    // and 50 points in 20 litres take 1000 / 220 = 4.545455 kg.
    const TotalCase cases[] = {
        {"two malts",
         [](AppFrame&, UtOgDialog& d) {
             SetRow(d, 0, 0, 80, 75);
             SetRow(d, 1, 1, 20, 80);
         },
         "Totale malti: 4.545455Kg"},
        {"a row with a share and no malt",
         [](AppFrame&, UtOgDialog& d) {
             SetRow(d, 0, 0, 80, 75);
             SetRow(d, 1, -1, 20, 80);
         },
         "Totale malti: non calcolabile"},
        {"the extract table was not read",
         [](AppFrame& main, UtOgDialog& d) {
             for (float& points : main.tab_ita)
                 points = 0.0f;
             SetRow(d, 0, 0, 80, 75);
             SetRow(d, 1, 1, 20, 80);
         },
         "Totale malti: non calcolabile"},
        {"no shares", [](AppFrame&, UtOgDialog&) {}, "Totale malti: non calcolabile"},
    };
    Design([&](UtOgDialog& d) {
        const std::vector<float> points(std::begin(frame->tab_ita), std::end(frame->tab_ita));
        for (const TotalCase& c : cases) {
            std::copy(points.begin(), points.end(), std::begin(frame->tab_ita));
            for (int k = 0; k < grist::kRows; ++k)
                SetRow(d, k, -1, 0, 100);
            c.rows(*frame, d);
            Draw(d, 20, 1050);
            ASSERT_NE(d.grafico, nullptr) << c.name;
            DisFrame& chart = *d.grafico;
            EXPECT_EQ(Utf8(chart.GetTitle()), "Prova grafica");
            EXPECT_EQ(chart.GetClientSize(), wxSize(400, 500));
            EXPECT_TRUE(chart.IsShown());
            EXPECT_EQ(chart.GetParent(), &d);
            EXPECT_EQ(chart.litri_desiderati, 20);
            EXPECT_EQ(chart.og_desiderata, 1050);
            EXPECT_EQ(Utf8(TotalMaltsLine(chart.totale_malti)), c.line) << c.name;
            if (std::string(c.name) == "two malts") {
                EXPECT_NEAR(chart.totale_malti, 1000.0 / 220.0, 1e-12);
            } else {
                EXPECT_TRUE(std::isnan(chart.totale_malti)) << c.name;
            }
        }
    });
}

// The colour of a pixel of the chart drawn on a white bitmap.
class DrawnChart
{
public:
    explicit DrawnChart(const DisFrame& chart) : m_bitmap(400, 500)
    {
        wxMemoryDC dc(m_bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        chart.Disegna(dc);
        dc.SelectObject(wxNullBitmap);
        m_image = m_bitmap.ConvertToImage();
    }
    wxColour At(int x, int y) const
    {
        return wxColour(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y));
    }

private:
    wxBitmap m_bitmap;
    wxImage m_image;
};

TEST_F(GristDesignerTest, TheChartDrawsTheSlicesAndLegendInTheRowColours)
{
    Design([](UtOgDialog& d) {
        // 60 % PaleMalt, 30 % with no malt (an empty sector), 10 % Munich.
        SetRow(d, 0, 0, 60, 75);
        SetRow(d, 1, -1, 30, 100);
        SetRow(d, 2, 2, 10, 90);
        Draw(d, 23, 1048);
        ASSERT_NE(d.grafico, nullptr);
        const wxColour first = GristRowButton(d, 0)->GetBackgroundColour();
        const wxColour third = GristRowButton(d, 2)->GetBackgroundColour();
        {
            const DrawnChart drawn(*d.grafico);
            // Half way out along the middle of each sector.
            EXPECT_EQ(drawn.At(184, 72), first);   // 30 % round
            EXPECT_EQ(drawn.At(200, 170), *wxWHITE); // 75 %: the row without a malt
            EXPECT_EQ(drawn.At(247, 135), third);  // 95 %
            // The legend swatches: row 0 on the first line, row 2 on the second.
            EXPECT_EQ(drawn.At(37, 247), first);
            EXPECT_EQ(drawn.At(37, 264), third);
            EXPECT_EQ(drawn.At(52, 264), *wxWHITE);
        }
        // A later move gives the chart the rows as moved, and its drawing shows them.
        Move(d, 0, 20);
        {
            const DrawnChart drawn(*d.grafico);
            EXPECT_EQ(drawn.At(184, 72), *wxWHITE) << "now the row without a malt";
            EXPECT_EQ(drawn.At(240, 91), first); // 10 % round
        }
    });
}

// What a shown window's own paint handler drew, each time the toolkit has it
// paint: pushed in front of the window's handlers, it lets the window paint and
// then copies the painted client area.
class PaintCopier : public wxEvtHandler
{
public:
    explicit PaintCopier(wxWindow& window) : m_window(window) { m_window.PushEventHandler(this); }
    ~PaintCopier() override { m_window.PopEventHandler(); }

    // Has the toolkit paint the whole window, and returns what it painted. A
    // paint that the screen asks for covers only what other windows leave
    // visible; the one that Update makes once the window is on the screen
    // covers all of it. A window that never appears gives an empty image.
    wxImage Repaint()
    {
        const wxLongLong deadline = wxGetLocalTimeMillis() + 5000;
        while (wxGetLocalTimeMillis() < deadline) {
            const int before = m_paints;
            m_window.Refresh();
            m_window.Update();
            if (m_paints > before)
                return m_painted;
            gui::Flush();
            wxMilliSleep(5);
        }
        ADD_FAILURE() << "the window did not paint";
        return wxImage();
    }

private:
    void OnPaint(wxPaintEvent& event)
    {
        GetNextHandler()->ProcessEvent(event);
        wxPaintDC painted(&m_window);
        const wxSize size = m_window.GetClientSize();
        wxBitmap copy(size.x, size.y, 24);
        wxMemoryDC dc(copy);
        dc.Blit(0, 0, size.x, size.y, &painted, 0, 0);
        dc.SelectObject(wxNullBitmap);
        m_painted = copy.ConvertToImage();
        ++m_paints;
    }

    wxWindow& m_window;
    int m_paints = 0;
    wxImage m_painted;
    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(PaintCopier, wxEvtHandler)
    EVT_PAINT(PaintCopier::OnPaint)
wxEND_EVENT_TABLE()

// A line of text and where a window draws it.
struct TextAt
{
    wxString text;
    wxPoint at;
};

// A frame of the chart's size that paints only the given lines, in the paint
// context's default font and colour as the chart does: what the chart's
// legend and total lines must look like.
class TextFrame : public wxFrame
{
public:
    explicit TextFrame(std::vector<TextAt> lines)
        : wxFrame(nullptr, wxID_ANY, "lines"), m_lines(std::move(lines))
    {
        SetClientSize(400, 500);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            for (const TextAt& line : m_lines)
                dc.DrawText(line.text, line.at);
        });
    }

private:
    std::vector<TextAt> m_lines;
};

// The number of pixels in the rectangle where two images differ.
int Differences(const wxImage& a, const wxImage& b, const wxRect& rect)
{
    int differences = 0;
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
        for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                ++differences;
    return differences;
}

// The point half way out along the radius at a running percentage.
wxPoint AtPercent(double percent)
{
    const double angle = percent * 2.0 * M_PI / 100.0;
    return wxPoint(static_cast<int>(200 + std::cos(angle) * 50),
                   static_cast<int>(120 - std::sin(angle) * 50));
}

// After the chart is drawn from 80 % PaleMalt (300 points) at 75 % and 20 %
// Crystal60 (250) at 80 %, for 20 litres of 1050, a change of the rows is
// painted whole: the sectors, the legend and the total all describe the rows
// as they now are. The total is 50 points in 20 litres over the points that
// 1 kg of the grist gives in a litre.
TEST_F(GristDesignerTest, ThePaintedChartDescribesOneSetOfRowsAfterAChange)
{
    struct Row
    {
        const char* name;
        int share;
    };
    struct ChangeCase
    {
        const char* name;
        std::function<void(UtOgDialog&)> change;
        std::function<void(wxDialog&)> editor; // the row editor that the change opens, if any
        Row rows[2];
        double points_per_kg; // of the grist as changed
    };
    const ChangeCase cases[] = {
        {"the first slider moved to 50, the second taking the rest",
         [](UtOgDialog& d) { Move(d, 0, 50); }, nullptr,
         {{"41-PaleMalt", 50}, {"23-Crystal60", 50}},
         0.5 * 0.75 * 300 + 0.5 * 0.80 * 250},
        {"the second row's malt changed to Munich (200)",
         [](UtOgDialog& d) { gui::Click(d, XRCID("i1")); },
         [](wxDialog& e) {
             dlg::ChooseIndex(e, "tipo_malto", 2);
             gui::Click(e, wxID_OK);
         },
         {{"41-PaleMalt", 80}, {"34-Munich", 20}},
         0.8 * 0.75 * 300 + 0.2 * 0.80 * 200},
        {"the second row's efficiency changed to 40",
         [](UtOgDialog& d) { gui::Click(d, XRCID("i1")); },
         [](wxDialog& e) {
             dlg::SetSpin(e, "eff_malto", 40);
             gui::Click(e, wxID_OK);
         },
         {{"41-PaleMalt", 80}, {"23-Crystal60", 20}},
         0.8 * 0.75 * 300 + 0.2 * 0.40 * 250},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double total_kg = 50.0 * 20.0 / c.points_per_kg;
        std::vector<std::function<void(wxDialog&)>> editors;
        if (c.editor)
            editors.push_back(c.editor);
        Design(
            [&](UtOgDialog& d) {
                SetRow(d, 0, 0, 80, 75);
                SetRow(d, 1, 1, 20, 80);
                Draw(d, 20, 1050);
                ASSERT_NE(d.grafico, nullptr);
                DisFrame& chart = *d.grafico;
                PaintCopier copier(chart);
                ASSERT_TRUE(copier.Repaint().IsOk());

                c.change(d);
                const wxImage painted = copier.Repaint();
                ASSERT_TRUE(painted.IsOk());
                EXPECT_NEAR(chart.totale_malti, total_kg, 1e-9);

                // The sectors: row 0 up to its share, row 1 after it.
                const wxColour first = GristRowButton(d, 0)->GetBackgroundColour();
                const wxColour second = GristRowButton(d, 1)->GetBackgroundColour();
                for (const double percent : {5.0, 45.0, 55.0, 75.0, 95.0}) {
                    const wxPoint at = AtPercent(percent);
                    const wxColour expected = percent < c.rows[0].share ? first : second;
                    EXPECT_EQ(wxColour(painted.GetRed(at.x, at.y), painted.GetGreen(at.x, at.y),
                                       painted.GetBlue(at.x, at.y)),
                              expected)
                        << percent << " %";
                }

                // The legend and the totals, drawn apart in the same font.
                const std::vector<TextAt> lines = {
                    {FormatText("%s %d %%", c.rows[0].name, c.rows[0].share), {45, 240}},
                    {FormatText("%s %d %%", c.rows[1].name, c.rows[1].share), {60, 257}},
                    {"Litri desiderati: 20", {30, 274}},
                    {"Og desiderata: 1050", {30, 294}},
                    {FormatText("Totale malti: %fKg", total_kg), {30, 314}},
                };
                auto* expected = new TextFrame(lines);
                expected->Show();
                wxImage drawn;
                {
                    PaintCopier expectedCopier(*expected);
                    drawn = expectedCopier.Repaint();
                }
                expected->Destroy();
                ASSERT_TRUE(drawn.IsOk());
                for (size_t i = 0; i < lines.size(); ++i) {
                    const int height = i < 2 ? 17 : 20;
                    const wxRect rect(lines[i].at, wxSize(400 - lines[i].at.x, height));
                    EXPECT_EQ(Differences(painted, drawn, rect), 0) << Utf8(lines[i].text);
                }
            },
            editors);
    }
}

TEST_F(GristDesignerTest, TheChartIgnoresItsCloseBoxAndADrawReplacesIt)
{
    auto charts = [] {
        int count = 0;
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<DisFrame*>(window) != nullptr &&
                !wxTheApp->IsScheduledForDestruction(window))
                ++count;
        return count;
    };
    Design([&](UtOgDialog& d) {
        SetRow(d, 0, 0, 100, 75);
        Draw(d, 20, 1050);
        DisFrame* first = d.grafico;
        ASSERT_NE(first, nullptr);

        first->Close();
        gui::Flush();
        EXPECT_EQ(charts(), 1);
        EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(first));
        EXPECT_TRUE(first->IsShown());
        EXPECT_EQ(d.grafico, first);

        Draw(d, 30, 1060);
        ASSERT_NE(d.grafico, nullptr);
        EXPECT_NE(d.grafico, first);
        EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(first));
        gui::Flush();
        EXPECT_EQ(charts(), 1);
        EXPECT_EQ(d.grafico->litri_desiderati, 30);
        EXPECT_EQ(d.grafico->og_desiderata, 1060);
        EXPECT_TRUE(d.grafico->IsShown());
    });
    // The chart goes with the designer.
    gui::Flush();
    EXPECT_EQ(charts(), 0);
}
} // namespace
