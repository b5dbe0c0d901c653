// The window's markup: what the page shows of each control, in which order, and that no text
// from a description can end an element or an attribute early.
#include "window_markup.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

namespace gui::web {
namespace {

using backend::ControlSettings;
using types::ControlKind;

// Bounds are left, top, width and height, so a control left as made here is expected at
// left:10px;top:20px;width:30px;height:40px. An omitted text stays empty.
ControlSettings Control(ControlKind kind, const std::string& name, const std::string& text = {}) {
    ControlSettings settings;
    settings.Kind = kind;
    settings.Name = name;
    settings.Text = text;
    settings.Bounds = {10, 20, 30, 40};
    return settings;
}

// The size and colour here come back digit for digit in the opening markup that the first test
// expects, so they change together.
WindowMarkup Window() {
    backend::WindowSettings settings;
    settings.Caption = "Form1";
    settings.ClientBounds = {0, 0, 762, 744};
    settings.Color = types::TRgb{192, 220, 192};
    return WindowMarkup(settings);
}

// Returns the ids in the order they stand in the markup, which lets a test compare the order of
// whole elements. The space at the start of the pattern keeps out attributes whose names merely
// end in "id".
std::vector<std::string> ElementIds(const std::string& html) {
    std::vector<std::string> ids;
    const std::regex id(" id=\"([^\"]*)\"");
    // The iterator keeps a pointer to the expression, so `id` has to be a named object that
    // outlives the loop.
    for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator(); ++it)
        ids.push_back((*it)[1]);
    return ids;
}

TEST(WindowMarkup, WritesEachKindOfControlAsThePageShowsIt) {
    WindowMarkup window = Window();
    const int label = window.AddControl(Control(ControlKind::Label, "Label1", "Mäso"));
    const int result = window.AddControl(Control(ControlKind::Label, "Label6"));
    const int box = window.AddControl(Control(ControlKind::Edit, "Edit2", "5"));
    const int button = window.AddControl(Control(ControlKind::Button, "Button1", "Výsledok"));
    ControlSettings image = Control(ControlKind::Image, "Image1");
    // The description names a .jpg, but the markup is expected to ask for "meat.svg": the name is
    // kept and the extension changes.
    image.PictureName = "meat.jpg";
    const int picture = window.AddControl(image);
    window.SetFocusOrder(std::vector{box, button});
    // Replaces the bounds given by Control. The width 330 and height 22 must not reach the label's
    // style, which is expected to end after top.
    window.SetBounds(label, {48, 128, 330, 22});
    const std::string html = window.Html();

    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the markup begins with this text.
    EXPECT_EQ(html.rfind("<div class=\"frame\" style=\"--width:762px;--height:744px\"><div class=\"form\" "
                         "style=\"width:762px;height:744px;background:rgb(192,220,192)\">",
                         0),
              0u)
        << html;
    // A label is placed but takes its size from its text, which only the page measures.
    EXPECT_NE(html.find("<div class=\"label\" id=\"Label1\" data-handle=\"" + std::to_string(label) +
                        "\" style=\"left:48px;top:128px\">Mäso</div>"),
              std::string::npos)
        << html;
    // The result is a plain label; what is read out goes to the window's live region, which is
    // there from the start.
    EXPECT_NE(html.find("<div class=\"label\" id=\"Label6\" data-handle=\"" + std::to_string(result) + '"'),
              std::string::npos)
        << html;
    EXPECT_NE(
        html.find(
            "<div class=\"announcement\" aria-live=\"polite\" aria-atomic=\"true\" id=\"announcement\"></div></div>"),
        std::string::npos)
        << html;
    // The box is checked in two pieces, which leaves the attributes between and after them free to
    // change.
    EXPECT_NE(html.find("<input type=\"text\" inputmode=\"numeric\""), std::string::npos) << html;
    EXPECT_NE(html.find("value=\"5\" class=\"raised\" id=\"Edit2\""), std::string::npos) << html;
    EXPECT_NE(html.find("<button type=\"button\" class=\"raised\" id=\"Button1\""), std::string::npos) << html;
    EXPECT_NE(html.find(">Výsledok</button>"), std::string::npos) << html;
    // The picture is the drawing it is rendered from, a file of the page asked for once the window has painted.
    EXPECT_NE(
        html.find("<div class=\"picture\" id=\"Image1\" data-handle=\"" + std::to_string(picture) +
                  "\" style=\"left:10px;top:20px;width:30px;height:40px\"><img alt=\"\" data-src=\"meat.svg\"></div>"),
        std::string::npos)
        << html;
    EXPECT_EQ(html.substr(html.size() - 6), "</div>");
}

TEST(WindowMarkup, EscapesEveryTextThatCouldEndAnElementOrAnAttribute) {
    WindowMarkup window = Window();
    // The text already holds an entity. Its ampersand must be escaped again, giving &amp;amp;, or
    // the page would show "&" where the description says "&amp;".
    ControlSettings label = Control(ControlKind::Label, "a\"b", "<b>&amp;</b>\r\n\"x\"");
    label.AccessibleName = "say \"<this>\" & that";
    window.AddControl(label);
    ControlSettings box = Control(ControlKind::Edit, "Edit1", "\"><script>");
    box.AccessibleDescription = "25% </span><script>";
    window.AddControl(box);
    const std::string html = window.Html();

    EXPECT_NE(html.find(" id=\"a&quot;b\""), std::string::npos) << html;
    // The carriage return is written as a character reference because an HTML parser turns a raw
    // CR LF into a single LF. The line feed can stay as it is.
    EXPECT_NE(html.find(">&lt;b&gt;&amp;amp;&lt;/b&gt;&#13;\n&quot;x&quot;</div>"), std::string::npos) << html;
    EXPECT_NE(html.find(" aria-label=\"say &quot;&lt;this&gt;&quot; &amp; that\""), std::string::npos) << html;
    EXPECT_NE(html.find(" value=\"&quot;&gt;&lt;script&gt;\""), std::string::npos) << html;
    // A description is read from an unseen element that the box points at.
    EXPECT_NE(html.find(" aria-describedby=\"Edit1-description\""), std::string::npos) << html;
    EXPECT_NE(html.find("<span hidden id=\"Edit1-description\">25% &lt;/span&gt;&lt;script&gt;</span>"),
              std::string::npos)
        << html;
    // Searched without the closing bracket, so a script element with attributes would be found
    // too.
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    EXPECT_EQ(html.find("<b>"), std::string::npos) << html;
}

// Controls are added as L1, B1, E1, I1, E2. The focusable ones hold places 2, 3 and 5, which are
// refilled in tab order with E1, E2 and B1, while L1 and I1 keep places 1 and 4.
TEST(WindowMarkup, PutsTheFocusableControlsInTabOrderWhereTheyStand) {
    WindowMarkup window = Window();
    window.AddControl(Control(ControlKind::Label, "L1", "a"));
    const int button = window.AddControl(Control(ControlKind::Button, "B1"));
    const int first = window.AddControl(Control(ControlKind::Edit, "E1"));
    window.AddControl(Control(ControlKind::Image, "I1"));
    const int second = window.AddControl(Control(ControlKind::Edit, "E2"));
    window.SetFocusOrder(std::vector{first, second, button});

    EXPECT_EQ(ElementIds(window.Html()), (std::vector<std::string>{"L1", "E1", "E2", "I1", "B1", "announcement"}));
    // A list that names one handle twice is refused with an exception.
    EXPECT_THROW(window.SetFocusOrder(std::vector{first, first}), std::invalid_argument);
}

TEST(WindowMarkup, GivesARaisedControlOneClassAttributeWithItsOwnClass) {
    WindowMarkup window = Window();
    const int label = window.AddControl(Control(ControlKind::Label, "L1", "a"));
    const int box = window.AddControl(Control(ControlKind::Edit, "E1"));
    // Being in the focus order is what makes the label raised: in the first test the labels are
    // left out of it and have the class "label" alone.
    window.SetFocusOrder(std::vector{label, box});

    const std::string html = window.Html();
    EXPECT_NE(html.find("<div class=\"label raised\" id=\"L1\""), std::string::npos) << html;
    // An HTML parser keeps the first of two attributes with the same name, so a second class
    // attribute would be dropped and its styling lost.
    EXPECT_EQ(html.find("class=\"label\" class="), std::string::npos) << html;
}

TEST(WindowMarkup, KeepsWhatChangesBeforeTheWindowIsShownAndSizesLabelsAfter) {
    WindowMarkup window = Window();
    const int label = window.AddControl(Control(ControlKind::Label, "Label7", "KG"));
    window.SetText(label, "kg");
    window.SetBounds(label, {560, 344, 21, 22});
    EXPECT_EQ(window.Text(label), "kg");
    EXPECT_NE(window.Html().find("style=\"left:560px;top:344px\">kg</div>"), std::string::npos);
    const std::vector<std::pair<int, types::TRect>> sized{{label, {560, 344, 21, 22}}};
    // The width and height that the label's style leaves out are still kept here, paired with its
    // handle.
    EXPECT_EQ(window.LabelBounds(), sized);
    // The window has one control, so the next number belongs to none and is refused.
    EXPECT_THROW(window.SetText(label + 1, "x"), std::out_of_range);
}

}  // namespace
}  // namespace gui::web
