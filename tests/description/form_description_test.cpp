// Reading window descriptions: the main window's, and each kind of fault with the place it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "description/form_description.h"
#include "rtl/resources.h"

namespace {

using description::EDescriptionError;
using description::ReadFormDescription;
using types::ControlKind;

constexpr std::string_view Form = R"(
[form]
Class = "TForm9"
Name = "Form9"
Caption = "Test"
Left = 1
Top = 2
ClientWidth = 300
ClientHeight = 200
)";

// Turns the outcome of a read into one string, so acceptance and refusal can both be checked with
// a plain EXPECT_EQ, and a mismatch prints the actual message. Only EDescriptionError is caught;
// an exception of another type leaves the function and fails the test that called it.
std::string ErrorOf(const std::string& text) {
    try {
        // The form itself is dropped, as only the outcome counts. The second argument names the
        // source and comes back as the start of the message, which is why the expected errors
        // begin with "test.toml, line".
        ReadFormDescription(text, "test.toml");
    } catch (const EDescriptionError& error) {
        return error.Message();
    }
    // Reached only when nothing was thrown. The brackets keep this word apart from real messages,
    // which start with the name of the source.
    return "(accepted)";
}

// Reads the description built into the program rather than a text written here, so any change to
// the main window's resource must be matched by a change to the values below.
TEST(FormDescription, ReadsTheMainWindow) {
    const auto resource = rtl::FindResource("TForm1");
    // Stops the test when the resource is not found, since the next statement dereferences it.
    ASSERT_TRUE(resource);
    // The resource holds raw bytes and the reader takes characters, hence the cast. The view
    // copies nothing, so the resource has to stay alive during the call. Its length comes from
    // size(), so no terminating zero is needed behind the text.
    const auto form = ReadFormDescription(
        std::string_view(reinterpret_cast<const char*>(resource->data()), resource->size()), "TForm1");

    EXPECT_EQ(form.ClassName, "TForm1");
    EXPECT_EQ(form.Name, "Form1");
    EXPECT_EQ(form.Caption, "Form1");
    // The last two numbers are a width and a height, not a right and bottom edge: they come from
    // ClientWidth and ClientHeight, as the small form read further down shows with 1, 2, 300, 200.
    EXPECT_EQ(form.ClientBounds, (types::TRect{432, 119, 762, 744}));
    // A colour is either three components or the name of a system colour. This one is given by
    // components; the button's, checked near the end of this test, is a system colour.
    EXPECT_EQ(form.Color, types::TColor(types::TRgb{192, 220, 192}));

    // One row for each control, with the properties that every kind is compared on. Fonts,
    // pictures, tab order and links between controls differ by kind and are checked apart from the
    // table.
    struct Expected {
        std::string name;
        ControlKind kind;
        types::TRect bounds;
        std::string text;
    };
    // The rows stand in the order in which the reader returns the controls, not in order of name:
    // Edit2 comes fourth and Button1 last. The checks after the loop use the same positions, and
    // links between controls are stored as positions too, so moving a row means adjusting those
    // numbers as well. Image1, Edit2 and Label6 are expected to have an empty text.
    const Expected expected[] = {
        {"Label1", ControlKind::Label, {48, 128, 351, 24}, "Mäso stratilo varením  25% svojej hmotnosti."},
        {"Label2", ControlKind::Label, {48, 168, 415, 24}, "Akú hmotnosť bude mať mäso po uvarení, ak dáme variť"},
        {"Label3", ControlKind::Label, {552, 168, 141, 24}, "kg surového mäsa?"},
        {"Edit2", ControlKind::Edit, {472, 161, 80, 31}, ""},
        {"Label5", ControlKind::Label, {208, 40, 291, 43}, "Kuchtiklo ;)"},
        {"Image1", ControlKind::Image, {112, 224, 272, 184}, ""},
        {"Label4", ControlKind::Label, {488, 312, 111, 24}, "Mäso bude mať"},
        {"Label6", ControlKind::Label, {520, 344, 1, 1}, ""},
        {"Label7", ControlKind::Label, {560, 344, 17, 24}, "KG"},
        {"Button1", ControlKind::Button, {488, 224, 111, 57}, "Výsledok"},
    };
    // An ASSERT and not an EXPECT, because the loop indexes both lists with the same counter; with
    // fewer controls than rows it would read past the end of form.Controls.
    ASSERT_EQ(form.Controls.size(), std::size(expected));
    // The font shared by all controls that have one, apart from Label5, which differs in height.
    // The values are matched to the fields of TFont by position, so a field added or moved in that
    // type has to be followed here.
    const types::TFont text{
        "Balloon Bd AT", -19, true, true, types::TFontPitch::Variable, 238, types::TFontQuality::Draft,
        "Comic Neue",    90};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& control = form.Controls[i];
        // Adds the control's name to any failure inside this pass of the loop. The checks are the
        // same source lines for all ten controls, so without it a failure would not tell which one
        // was wrong.
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(control.Name, expected[i].name);
        EXPECT_EQ(control.Kind, expected[i].kind);
        EXPECT_EQ(control.Bounds, expected[i].bounds);
        EXPECT_EQ(control.Text, expected[i].text);
        // An image carries a picture and no font, and its Font must be empty rather than filled
        // with defaults. The other two branches compare Font with a complete font; an empty one is
        // unequal to any value, so a lost font fails there without being dereferenced.
        if (control.Kind == ControlKind::Image) {
            EXPECT_FALSE(control.Font);
            EXPECT_EQ(control.Picture, "meat.jpg");
        } else if (control.Name == "Label5") {
            // A copy with only the height changed, so the heading is still held to the same name,
            // style, quality and fallback as the other texts.
            types::TFont heading = text;
            heading.Height = -35;
            EXPECT_EQ(control.Font, heading);
        } else {
            EXPECT_EQ(control.Font, text);
        }
    }
    // Position 3 is Edit2 and position 9 is Button1, so the focus goes to the input box first and
    // to the button after it.
    EXPECT_EQ(form.Controls[3].TabOrder, 0);
    EXPECT_EQ(form.Controls[9].TabOrder, 1);
    EXPECT_EQ(form.Controls[9].Color, types::TColor(types::TSystemColor::Highlight));
    // The handler arrives as a name in text form; this test does not check that a handler of that
    // name exists.
    EXPECT_EQ(form.Controls[9].OnClick, "Button1Click");
    EXPECT_EQ(form.Controls[8].Name, "Label7");
    // The description names the other label, and the reader turns that name into its position in
    // form.Controls. Label7, at position 8, points to 7, which is Label6. The names on both sides
    // are checked as well, so that a changed order shows up as such and not only as a wrong
    // number.
    EXPECT_EQ(form.Controls[8].KeepRightOf, 7u);
    EXPECT_EQ(form.Controls[7].Name, "Label6");
    // The name is put together from the texts of two labels with an ellipsis where the box stands.
    // Label2 ends at 48 + 415 = 463, the box runs from 472 to 472 + 80 = 552, and Label3 starts at
    // 552, so the spoken name follows the line as it is seen.
    EXPECT_EQ(form.Controls[3].AccessibleName,
              "Akú hmotnosť bude mať mäso po uvarení, ak dáme variť \u2026 kg surového mäsa?");
}

TEST(FormDescription, ReadsAFormWithoutControls) {
    // The bare form is accepted as it is: neither a [fonts] table nor a [[controls]] entry is
    // required. Tests that append text can therefore blame the appended part for any error.
    const auto form = ReadFormDescription(Form, "test.toml");
    EXPECT_EQ(form.ClassName, "TForm9");
    EXPECT_EQ(form.ClientBounds, (types::TRect{1, 2, 300, 200}));
    // A colour left out stays empty instead of becoming some default colour, so the two cases can
    // be told apart.
    EXPECT_FALSE(form.Color);
    EXPECT_TRUE(form.Controls.empty());
}

// Letters beyond ASCII stay welcome wherever TOML allows them: quoted texts and keys, comments.
TEST(FormDescription, AcceptsLettersInQuotesAndComments) {
    const auto form = ReadFormDescription(std::string(Form) + R"(# Kuchárka
[fonts."Čierna"]
Name = 'Šikmé'
Height = -12

[[controls]]
Kind = "TLabel"
Name = "L"
Left = 1
Top = 1
Width = 1
Height = 1
Caption = """ä\
  bô"""
Font = "Čierna"

[[controls]]
Kind = "TEdit"
Name = "E"
Left = 1
Top = 1
Width = 1
Height = 1
LabelledBy = ["L","Ľavý"]
DescribedBy = [
  "Ľavý", # vľavo
  "L",
]

[[controls]]
Kind = "TLabel"
Name = "Ľavý"
Left = 1
Top = 1
Width = 1
Height = 1
Caption = "ľ"
)",
                                          "test.toml");
    // The checks below index three controls, so a wrong count has to end the test here.
    ASSERT_EQ(form.Controls.size(), 3u);
    // The backslash at the end of the line removes the line break and the blanks that follow it,
    // which joins "ä" and "bô" into one word. The first character after those blanks is the plain
    // "b" on purpose: a letter beyond ASCII in that place is refused, as the cases named
    // LetterAfterLineEndingBackslash show.
    EXPECT_EQ(form.Controls[0].Text, "äbô");
    // Font is dereferenced on the next line, so it must be there first. It also shows that the
    // font was found through a key beyond ASCII.
    ASSERT_TRUE(form.Controls[0].Font);
    EXPECT_EQ(form.Controls[0].Font->Name, "Šikmé");
    // LabelledBy and DescribedBy take the same kind of list but join it differently: a name puts
    // an ellipsis between the texts, a description only a space. The lists here have opposite
    // orders, L then Ľavý and Ľavý then L, and each result follows its own list, not the order of
    // the controls.
    EXPECT_EQ(form.Controls[1].AccessibleName, "äbô \u2026 ľ");
    EXPECT_EQ(form.Controls[1].AccessibleDescription, "ľ äbô");
}

// A byte order mark before a comment, and comments after multi-line texts, right after the closing
// quotes or after a text that ends in quotes of its own (whose last quote opens nothing): none of
// their letters is taken for one outside quotes.
TEST(FormDescription, AcceptsAByteOrderMarkAndCommentsAfterMultiLineTexts) {
    // EF BB BF is the byte order mark in UTF-8. The Name line has five quotes after F: the last
    // three close the text and the two before them belong to it. The comment behind it holds a
    // single quote followed by a letter; if the scan took that quote for an opening one, or
    // miscounted the five, the letters on the lines after it would be judged in the wrong state.
    const auto form = ReadFormDescription(
        "\xEF\xBB\xBF# Kuchárka\n"
        "[form]\n"
        "Class = \"T\"\n"
        "Name = \"\"\"F\"\"\"\"\" # a \"ô\n"
        "# ô\n"
        "Caption = \"\"\"Test\"\"\"# ä\n"
        "Left = 1\nTop = 2\nClientWidth = 3\nClientHeight = 4\n",
        "test.toml");
    // F and two quotes: three of the five closed the text and two remained as content.
    EXPECT_EQ(form.Name, "F\"\"");
    EXPECT_EQ(form.Caption, "Test");
}

// Where TOML allows letters beyond ASCII, the reader takes them, wherever they stand in the text.
TEST(FormDescription, AcceptsLettersWhereverTomlAllowsThem) {
    // Each pair is a description for the failure message and a complete text. Where the position
    // matters, the extra part comes before Form: a dotted key such as fonts."Čierna".Name placed
    // after it would belong to the [form] table. The others follow Form and open a table of their
    // own, or add a Color to the form. None of these fonts is used by a control, and that is
    // accepted too.
    const std::pair<const char*, std::string> cases[] = {
        {"a table header with a quoted key, first in the text",
         "[fonts.\"Čierna\"]\nName = \"A\"\nHeight = 1\n" + std::string(Form)},
        {"a dotted key with a quoted part",
         "fonts.\"Čierna\".Name = \"A\"\nfonts.\"Čierna\".Height = 1\n" + std::string(Form)},
        {"a literal text", std::string(Form) + "[fonts.Body]\nName = 'ä'\nHeight = 1\n"},
        {"a multi-line literal text", std::string(Form) + "[fonts.Body]\nName = '''ä\nô'''\nHeight = 1\n"},
        {"multi-line texts that start with quotes of their own",
         std::string(Form) + "[fonts.Body]\nName = \"\"\"\"\"ä\"\"\"\nFallback = '''''ô'''\nHeight = 1\n"},
        {"an escape and a letter in a multi-line text",
         std::string(Form) + "[fonts.Body]\nName = \"\"\"a\\tä\"\"\"\nHeight = 1\n"},
        {"a comment inside a list",
         std::string(Form) + "[fonts.Body]\nName = \"A\"\nHeight = 1\nStyle = [\"Bold\", # ä\n\"Italic\"]\n"},
        {"a comment after an inline table", std::string(Form) + "Color = { Red = 1, Green = 2, Blue = 3 } # ä\n"},
        {"an escaped quote inside a text", std::string(Form) + "[fonts.Body]\nName = \"a\\\"ä\"\nHeight = 1\n"},
    };
    // All cases run even if one fails, and the streamed name tells which it was. Since ErrorOf
    // returns the message of a refusal, the failure also shows why the text was turned down.
    for (const auto& [name, text] : cases) EXPECT_EQ(ErrorOf(text), "(accepted)") << name;
}

// The reader looks at its text and at nothing past its end, even where the text stops inside a
// multi-line text, right after a backslash or the blanks after one.
TEST(FormDescription, ReadsNothingPastTheEndOfItsText) {
    // The two bytes are "ä" in UTF-8, placed directly behind the part that is handed over. Outside
    // quotes they would be refused, so a reader that looked even one byte too far would throw
    // instead of accepting.
    const std::string text = std::string(Form) + "\xC3\xA4";
    // The view is cut, not the string: taking substr of a std::string would make a copy with its
    // own end, and the bytes behind it would no longer be the ones planted here.
    EXPECT_NO_THROW(ReadFormDescription(std::string_view(text).substr(0, Form.size()), "test.toml"));
    // Both texts stop inside an open multi-line text, one right after the backslash and one after
    // the backslash and two blanks. These are the places where the scan has to look ahead to
    // decide whether the backslash ends a line, so it has to check for the end of the text before
    // each look.
    for (const std::string& cut :
         {std::string(Form) + "Caption = \"\"\"a\\", std::string(Form) + "Caption = \"\"\"a\\  "}) {
        const std::string followed = cut + "\xC3\xA4";
        try {
            ReadFormDescription(std::string_view(followed).substr(0, cut.size()), "test.toml");
            // The text has no closing quotes, so acceptance is a failure as well, whatever the
            // reader did with the bytes behind it.
            ADD_FAILURE() << "accepted an unfinished text";
        } catch (const EDescriptionError& error) {
            // Some error is due here because the text is unfinished, and its wording is left open.
            // Only the complaint about a letter outside quotes is ruled out, since the letter lies
            // beyond the end and could be noticed only by reading past it. The message is printed
            // on failure to show which letter complaint came.
            EXPECT_EQ(error.Message().find("a character outside quotes"), std::string::npos) << error.Message();
        }
    }
}

// Optional settings, when left out, take the values that change nothing.
TEST(FormDescription, OptionalFontAndEditSettings) {
    // Two boxes and two labels, at positions 0 to 3: Plain, Backed, Before, After. Plain leaves
    // out everything optional; Backed gives a Fallback but no FallbackStretch. Plain and Backed
    // are names of fonts and of controls at once, which is no clash, as a name has to be unique
    // only among the controls.
    const auto form = ReadFormDescription(std::string(Form) + R"(
[fonts.Plain]
Name = "Arial"
Height = -12

[fonts.Backed]
Name = "Arial"
Height = -12
Fallback = "Liberation Sans"

[[controls]]
Kind = "TEdit"
Name = "Plain"
Left = 1
Top = 1
Width = 1
Height = 1
Font = "Plain"

[[controls]]
Kind = "TEdit"
Name = "Backed"
Left = 1
Top = 1
Width = 1
Height = 1
Font = "Backed"
LabelledBy = ["Before", "After", "Before"]
DescribedBy = ["After"]

[[controls]]
Kind = "TLabel"
Name = "Before"
Left = 1
Top = 1
Width = 1
Height = 1
Caption = "Pred"
Announce = ["After", "Before"]

[[controls]]
Kind = "TLabel"
Name = "After"
Left = 1
Top = 1
Width = 1
Height = 1
Caption = "po"
)",
                                          "test.toml");
    ASSERT_EQ(form.Controls.size(), 4u);
    EXPECT_EQ(form.Controls[0].Font->Fallback, "");
    // 100 stands for an unchanged width, and it is the value both without a fallback and, four
    // lines on, with one. Writing FallbackStretch without a Fallback is refused, which the case
    // StretchWithoutFallback covers.
    EXPECT_EQ(form.Controls[0].Font->FallbackStretch, 100);
    // Left out means empty, not an empty text, so a box without LabelledBy can be told from one
    // whose labels have no text.
    EXPECT_FALSE(form.Controls[0].AccessibleName);
    EXPECT_FALSE(form.Controls[0].AccessibleDescription);
    EXPECT_EQ(form.Controls[1].Font->Fallback, "Liberation Sans");
    EXPECT_EQ(form.Controls[1].Font->FallbackStretch, 100);
    // Labels may come after the box and be named more than once; the order is kept.
    EXPECT_EQ(form.Controls[1].AccessibleName, "Pred \u2026 po \u2026 Pred");
    // A list of one gives that label's text alone, with no separator before or after it.
    EXPECT_EQ(form.Controls[1].AccessibleDescription, "po");
    // A label announces a sentence of labels, its own text among them.
    EXPECT_EQ(form.Controls[2].Announce, (std::vector<std::size_t>{3, 2}));
}

// Each range's ends are legal values, and arrive as written.
TEST(FormDescription, TakesEveryRangeToItsEnds) {
    // The limits are spread over one form, two fonts and two controls: -32767 to 32767 for
    // positions, 0 to 32767 for sizes and tab order, -1000 to 1000 for a font's height, 0 to 255
    // for CharSet and colour components, 50 to 200 for FallbackStretch. The form's Caption is
    // empty, which is allowed, while an empty Class or Name is not. When a limit changes, change
    // it here and in the rejected cases that lie one step beyond it.
    const auto form = ReadFormDescription(R"(
[form]
Class = "T"
Name = "F"
Caption = ""
Left = -32767
Top = -32767
ClientWidth = 0
ClientHeight = 32767
Color = { Red = 255, Green = 0, Blue = 255 }

[fonts.Least]
Name = "A"
Height = -1000
CharSet = 0
Fallback = "B"
FallbackStretch = 50

[fonts.Most]
Name = "A"
Height = 1000
CharSet = 255
Fallback = "B"
FallbackStretch = 200

[[controls]]
Kind = "TEdit"
Name = "Least"
Left = 32767
Top = 32767
Width = 32767
Height = 0
TabOrder = 0
Font = "Least"

[[controls]]
Kind = "TButton"
Name = "Most"
Left = 0
Top = -1
Width = 0
Height = 32767
TabOrder = 32767
Font = "Most"
Color = { Red = 0, Green = 255, Blue = 0 }
)",
                                          "test.toml");
    // The lowest position appears on both axes together with the lowest and the highest size, so a
    // reader that applied the range of sizes to positions, or the reverse, would fail here.
    EXPECT_EQ(form.ClientBounds, (types::TRect{-32767, -32767, 0, 32767}));
    EXPECT_EQ(form.Color, types::TColor(types::TRgb{255, 0, 255}));
    ASSERT_EQ(form.Controls.size(), 2u);
    EXPECT_EQ(form.Controls[0].Bounds, (types::TRect{32767, 32767, 32767, 0}));
    // A top of -1 is an ordinary position above the parent's edge and must not be confused with a
    // value that was not set.
    EXPECT_EQ(form.Controls[1].Bounds, (types::TRect{0, -1, 0, 32767}));
    // Zero is a real tab order. It has to arrive as 0 and must not be treated like a setting that
    // was left out.
    EXPECT_EQ(form.Controls[0].TabOrder, 0);
    EXPECT_EQ(form.Controls[1].TabOrder, 32767);
    EXPECT_EQ(form.Controls[1].Color, types::TColor(types::TRgb{0, 255, 0}));
    // Both fonts are dereferenced in the next two lines, so the test ends here if either is
    // missing.
    ASSERT_TRUE(form.Controls[0].Font && form.Controls[1].Font);
    // References into form.Controls, not copies; they hold as long as form exists and its list of
    // controls is not changed.
    const types::TFont& least = *form.Controls[0].Font;
    const types::TFont& most = *form.Controls[1].Font;
    EXPECT_EQ(least.Height, -1000);
    EXPECT_EQ(most.Height, 1000);
    EXPECT_EQ(least.CharSet, 0);
    EXPECT_EQ(most.CharSet, 255);
    EXPECT_EQ(least.FallbackStretch, 50);
    EXPECT_EQ(most.FallbackStretch, 200);
}

// One text that must be refused, with the message it must be refused by. Many of the texts have
// more than one thing wrong, and the message then also fixes which is reported first:
// FormEmptyClass lacks Caption and all sizes, yet the empty Class is named. Changing the order of
// checks in the reader can therefore fail cases whose single checks still work.
struct Fault {
    // Becomes part of the test's name through the lambda at the end of the list. GoogleTest
    // accepts only letters, digits and underscores there and needs each name to be unique, so a
    // new case cannot use blanks or hyphens or repeat a name.
    const char* name;
    std::string text;
    // The whole message, compared character by character, including source, line and path.
    // Rewording an error in the reader means changing it in every case that expects it.
    std::string error;
};

// GoogleTest finds this overload through the namespace of Fault, so it has to stay in the same
// one. Without it a parameter would be printed as the raw bytes of the struct; with it, the case
// is shown by its name.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

// Carries no state of its own; it only ties the parameter type to the test below, which gets its
// case from GetParam.
class FormDescriptionRejects : public testing::TestWithParam<Fault> {};

// Every error names the source, the line, and the control and property at fault.
TEST_P(FormDescriptionRejects, NamingWhereTheFaultIs) { EXPECT_EQ(ErrorOf(GetParam().text), GetParam().error); }

const std::string Label =
    "\n[[controls]]\nKind = \"TLabel\"\nName = \"Label1\"\nLeft = 1\nTop = 2\nWidth = 3\nHeight = 4\n";
const std::string Edit =
    "\n[[controls]]\nKind = \"TEdit\"\nName = \"Edit1\"\nLeft = 1\nTop = 2\nWidth = 3\nHeight = 4\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, FormDescriptionRejects,
    testing::Values(
        Fault{"Malformed", "[form\nClass = 1\n",
              "test.toml, line 1: Error while parsing table header: expected ']', saw '\\n'"},
        Fault{"NoForm", "[fonts]\n", "test.toml, line 1: form: missing"},
        Fault{"UnknownSection", std::string(Form) + "[colours]\n", "test.toml, line 10: colours: unknown property"},
        Fault{"FormMissingSetting",
              "[form]\nClass = \"T\"\nName = \"F\"\nLeft = 1\nTop = 1\nClientWidth = 1\nClientHeight = 1\n",
              "test.toml, line 1: form.Caption: missing"},
        Fault{"FormEmptyClass", "[form]\nClass = \"\"\nName = \"F\"\n",
              "test.toml, line 2: form.Class: must not be empty"},
        Fault{"FormEmptyName", "[form]\nClass = \"T\"\nName = \"\"\n",
              "test.toml, line 3: form.Name: must not be empty"},
        // Letters outside quotes, and first after a line-ending backslash (valid TOML, but there
        // toml++ 3.3 would ask whether the letter is a blank, which is undefined behaviour).
        Fault{"UnquotedLetter", std::string(Form) + "Color = \u00e4\n",
              "test.toml, line 10: a character outside quotes or a comment that TOML does not allow"},
        Fault{"QuoteInsideBareValue", std::string(Form) + "Color =0\"\u00e4\"\n",
              "test.toml, line 10: a character outside quotes or a comment that TOML does not allow"},
        Fault{"QuoteAfterBracketInsideBareValue", std::string(Form) + "Color = 0[\"\u0263\"\n",
              "test.toml, line 10: a character outside quotes or a comment that TOML does not allow"},
        // Inside a list the bare values start after the bracket and after each comma, on any of its lines.
        Fault{"QuoteAfterBracketInsideBareValueInAList", std::string(Form) + "[fonts.Body]\nStyle = [0[\"\u00e4\"]]\n",
              "test.toml, line 11: a character outside quotes or a comment that TOML does not allow"},
        Fault{"QuoteAfterBracketInsideBareValueOnALaterLineOfAList",
              std::string(Form) + "[fonts.Body]\nStyle = [\n  \"Bold\",\n  0[\"\u00e4\"],\n]\n",
              "test.toml, line 13: a character outside quotes or a comment that TOML does not allow"},
        Fault{"QuoteInsideBareKey", std::string(Form) + "Colo\"\u00e4\"r = 1\n",
              "test.toml, line 10: a character outside quotes or a comment that TOML does not allow"},
        // A value ends with its line, or its list's closing bracket, comment or not: the quoted part of
        // a dotted key on the next line is a key's, and the reader names it.
        Fault{"QuotedKeyPartAfterAList",
              std::string(Form) + "[fonts.Body]\nStyle = [\"Bold\"]\nName.\"\u00e4\" = 1\nHeight = 1\n",
              "test.toml, line 12: fonts.Body.Name: expected a text in quotes"},
        Fault{"QuotedKeyPartAfterAComment",
              std::string(Form) + "[fonts.Body]\nHeight = 1 # n\u00e1zov\nName.\"\u00e4\" = 1\n",
              "test.toml, line 12: fonts.Body.Name: expected a text in quotes"},
        Fault{"LetterAfterLineEndingBackslash", std::string(Form) + "Caption = \"\"\"a\\\n  \u00e4\"\"\"\n",
              "test.toml, line 11: a character outside quotes or a comment that TOML does not allow"},
        Fault{"LetterRightAfterAMultiLineText", std::string(Form) + "[fonts.Body]\nName = \"\"\"A\"\"\"\u00e4\n",
              "test.toml, line 11: a character outside quotes or a comment that TOML does not allow"},
        Fault{"LetterAfterAMultiLineTextEndingInQuotes",
              std::string(Form) + "[fonts.Body]\nName = \"\"\"A\"\"\"\"\"\nHeight = \u00e4\n",
              "test.toml, line 12: a character outside quotes or a comment that TOML does not allow"},
        Fault{"QuotedKeyFirstInTheText", "\"Kuchárka\" = 1\n" + std::string(Form),
              "test.toml, line 1: Kuchárka: unknown property"},
        Fault{"AContinuationByteOutsideQuotes", std::string(Form) + "Color = \x80\n",
              "test.toml, line 10: a character outside quotes or a comment that TOML does not allow"},
        Fault{"LetterAfterALiteralText", std::string(Form) + "[fonts.Body]\nName = 'a'\u00e4\n",
              "test.toml, line 11: a character outside quotes or a comment that TOML does not allow"},
        Fault{"LetterAfterAMultiLineLiteralText", std::string(Form) + "[fonts.Body]\nName = '''a'''\u00e4\n",
              "test.toml, line 11: a character outside quotes or a comment that TOML does not allow"},
        Fault{"LetterInAList", std::string(Form) + "[fonts.Body]\nStyle = [\u00e4]\n",
              "test.toml, line 11: a character outside quotes or a comment that TOML does not allow"},
        Fault{"QuoteInsideTheFirstBareValueOfAList", std::string(Form) + "[fonts.Body]\nStyle = [0\"\u00e4\"]\n",
              "test.toml, line 11: a character outside quotes or a comment that TOML does not allow"},
        Fault{"QuoteInsideABareValueAfterAComma", std::string(Form) + "[fonts.Body]\nStyle = [\"Bold\",0\"\u00e4\"]\n",
              "test.toml, line 11: a character outside quotes or a comment that TOML does not allow"},
        Fault{"LetterInAnInlineTable", std::string(Form) + "Color = { Red = \u00e4 }\n",
              "test.toml, line 10: a character outside quotes or a comment that TOML does not allow"},
        Fault{"LetterAfterAnEscapedQuote", std::string(Form) + "[fonts.Body]\nName = \"a\\\"\" \u00e4\n",
              "test.toml, line 11: a character outside quotes or a comment that TOML does not allow"},
        Fault{"LetterAfterAnEmptyMultiLineText",
              std::string(Form) + "[fonts.Body]\nName = \"\"\"\"\"\"\nHeight = \u00e4\n",
              "test.toml, line 12: a character outside quotes or a comment that TOML does not allow"},
        Fault{"LetterAfterAnEmptyMultiLineLiteralText",
              std::string(Form) + "[fonts.Body]\nName = ''''''\nHeight = \u00e4\n",
              "test.toml, line 12: a character outside quotes or a comment that TOML does not allow"},
        Fault{"LetterAfterLineEndingBackslashAndTab", std::string(Form) + "Caption = \"\"\"a\\\t\n\t\u00e4\"\"\"\n",
              "test.toml, line 11: a character outside quotes or a comment that TOML does not allow"},
        Fault{"LetterAfterLineEndingBackslashAndCarriageReturn",
              std::string(Form) + "Caption = \"\"\"a\\\r\n  \u00e4\"\"\"\n",
              "test.toml, line 11: a character outside quotes or a comment that TOML does not allow"},
        Fault{"LetterAfterLineEndingBackslashAndBlankLines",
              std::string(Form) + "Caption = \"\"\"a\\ \n\n \u00e4\"\"\"\n",
              "test.toml, line 12: a character outside quotes or a comment that TOML does not allow"},
        Fault{"ContinuationByteAfterLineEndingBackslash", std::string(Form) + "Caption = \"\"\"a\\\n\x80\"\"\"\n",
              "test.toml, line 11: a character outside quotes or a comment that TOML does not allow"},
        Fault{"LetterEscapedInAMultiLineText", std::string(Form) + "Caption = \"\"\"a\\\u00e4\"\"\"\n",
              "test.toml, line 10: a character outside quotes or a comment that TOML does not allow"},
        Fault{"ContinuationByteEscapedInAMultiLineText", std::string(Form) + "Caption = \"\"\"a\\\x80\"\"\"\n",
              "test.toml, line 10: a character outside quotes or a comment that TOML does not allow"},
        // The text ending right after what the scan must look at.
        Fault{"ContinuationByteEscapedAtTheEnd", std::string(Form) + "Caption = \"\"\"a\\\x80",
              "test.toml, line 10: a character outside quotes or a comment that TOML does not allow"},
        Fault{"ContinuationByteAfterLineEndingBackslashAtTheEnd", std::string(Form) + "Caption = \"\"\"a\\\n\x80",
              "test.toml, line 11: a character outside quotes or a comment that TOML does not allow"},
        Fault{"FormUnknownProperty", std::string(Form) + "Colour = \"Window\"\n",
              "test.toml, line 10: form.Colour: unknown property"},
        Fault{"UnknownKind", std::string(Form) + "\n[[controls]]\nKind = \"TCheckBox\"\nName = \"Box1\"\n",
              "test.toml, line 12: Box1.Kind: unknown control kind \"TCheckBox\""},
        Fault{"PropertyOfAnotherKind", std::string(Form) + Label + "TabOrder = 0\n",
              "test.toml, line 18: Label1.TabOrder: unknown property of a TLabel"},
        Fault{"MisspeltProperty", std::string(Form) + Label + "Captoin = \"x\"\n",
              "test.toml, line 18: Label1.Captoin: unknown property of a TLabel"},
        Fault{"ControlWithoutName", std::string(Form) + "\n[[controls]]\nKind = \"TLabel\"\n",
              "test.toml, line 11: controls[1].Name: missing"},
        Fault{"ControlMissingSize",
              std::string(Form) + "\n[[controls]]\nKind = \"TEdit\"\nName = \"Edit1\"\nLeft = 1\nTop = 2\nWidth = 3\n",
              "test.toml, line 11: Edit1.Height: missing"},
        Fault{"DuplicateName", std::string(Form) + Label + Label,
              "test.toml, line 21: Label1.Name: a control of this name exists already"},
        Fault{"TextForNumber", std::string(Form) + "\n[[controls]]\nKind = \"TLabel\"\nName = \"L\"\nLeft = \"48\"\n",
              "test.toml, line 14: L.Left: expected a whole number"},
        // Floats, which the page's copy of toml++ does not read: refused there at the same line, in the same words.
        Fault{"FractionForNumber", std::string(Form) + "\n[[controls]]\nKind = \"TLabel\"\nName = \"L\"\nLeft = 7.5\n",
              "test.toml, line 14: L.Left: expected a whole number"},
        Fault{"NegativeFractionWithExponentForAFontHeight",
              std::string(Form) + "[fonts.Body]\nName = \"Arial\"\nHeight = -1.5e3\n",
              "test.toml, line 12: fonts.Body.Height: expected a whole number"},
        Fault{"InfinityForAColourComponent", std::string(Form) + "Color = { Red = inf, Green = 0, Blue = 0 }\n",
              "test.toml, line 10: form.Color.Red: expected a whole number"},
        Fault{"NotANumberForAColourComponent", std::string(Form) + "Color = { Red = 0, Green = -nan, Blue = 0 }\n",
              "test.toml, line 10: form.Color.Green: expected a whole number"},
        Fault{"NegativeWidth",
              std::string(Form) +
                  "\n[[controls]]\nKind = \"TLabel\"\nName = \"L\"\nLeft = 1\nTop = 1\nWidth = -1\nHeight = 1\n",
              "test.toml, line 16: L.Width: -1 is outside 0..32767"},
        Fault{"HugeCoordinate",
              std::string(Form) + "\n[[controls]]\nKind = \"TLabel\"\nName = \"L\"\nLeft = 99999999999\n",
              "test.toml, line 14: L.Left: 99999999999 is outside -32767..32767"},
        Fault{"ColourComponent", std::string(Form) + "Color = { Red = 256, Green = 0, Blue = 0 }\n",
              "test.toml, line 10: form.Color.Red: 256 is outside 0..255"},
        Fault{"ColourMissingComponent", std::string(Form) + "Color = { Red = 1, Green = 0 }\n",
              "test.toml, line 10: form.Color.Blue: missing"},
        Fault{"UnknownSystemColour", std::string(Form) + "Color = \"Hilite\"\n",
              "test.toml, line 10: form.Color: unknown system colour \"Hilite\""},
        Fault{"UnknownFont", std::string(Form) + Label + "Font = \"Body\"\n",
              "test.toml, line 18: Label1.Font: no font \"Body\" under [fonts]"},
        Fault{"FontWithoutHeight", std::string(Form) + "[fonts.Body]\nName = \"Arial\"\n",
              "test.toml, line 10: fonts.Body.Height: missing"},
        Fault{"FontStyle",
              std::string(Form) + "[fonts.Body]\nName = \"Arial\"\nHeight = -12\nStyle = [\"Bold\", \"Wavy\"]\n",
              "test.toml, line 13: fonts.Body.Style: expected \"Bold\" or \"Italic\""},
        Fault{"FontQuality", std::string(Form) + "[fonts.Body]\nName = \"Arial\"\nHeight = -12\nQuality = \"Best\"\n",
              "test.toml, line 13: fonts.Body.Quality: unknown value \"Best\""},
        Fault{"AnchorMissing", std::string(Form) + Label + "KeepRightOf = \"Label9\"\n",
              "test.toml, line 18: Label1.KeepRightOf: \"Label9\" is not another label of this form"},
        Fault{"AnchorItself", std::string(Form) + Label + "KeepRightOf = \"Label1\"\n",
              "test.toml, line 18: Label1.KeepRightOf: \"Label1\" is not another label of this form"},
        Fault{"FallbackEmpty", std::string(Form) + "[fonts.Body]\nName = \"Arial\"\nHeight = -12\nFallback = \"\"\n",
              "test.toml, line 13: fonts.Body.Fallback: must not be empty"},
        Fault{"FallbackNotText",
              std::string(Form) + "[fonts.Body]\nName = \"Arial\"\nHeight = -12\nFallback = [\"A\"]\n",
              "test.toml, line 13: fonts.Body.Fallback: expected a text in quotes"},
        Fault{"StretchWithoutFallback",
              std::string(Form) + "[fonts.Body]\nName = \"Arial\"\nHeight = -12\nFallbackStretch = 90\n",
              "test.toml, line 13: fonts.Body.FallbackStretch: needs a Fallback"},
        Fault{"StretchTooNarrow",
              std::string(Form) +
                  "[fonts.Body]\nName = \"Arial\"\nHeight = -12\nFallback = \"B\"\nFallbackStretch = 49\n",
              "test.toml, line 14: fonts.Body.FallbackStretch: 49 is outside 50..200"},
        Fault{"LabelledByUnknownLabel", std::string(Form) + Label + Edit + "LabelledBy = [\"Label1\", \"Label9\"]\n",
              "test.toml, line 26: Edit1.LabelledBy: \"Label9\" is not a label of this form"},
        Fault{"LabelledByNotALabel", std::string(Form) + Edit + "LabelledBy = [\"Edit1\"]\n",
              "test.toml, line 18: Edit1.LabelledBy: \"Edit1\" is not a label of this form"},
        Fault{"LabelledByText", std::string(Form) + Edit + "LabelledBy = \"Label1\"\n",
              "test.toml, line 18: Edit1.LabelledBy: expected a list of names such as [\"Label1\"]"},
        Fault{"LabelledByEmpty", std::string(Form) + Edit + "LabelledBy = []\n",
              "test.toml, line 18: Edit1.LabelledBy: expected a list of names such as [\"Label1\"]"},
        Fault{"LabelledByNumber", std::string(Form) + Edit + "LabelledBy = [\"L\",\n  2]\n",
              "test.toml, line 19: Edit1.LabelledBy: expected a name in quotes"},
        Fault{"LabelledByOnALabel", std::string(Form) + Label + "LabelledBy = [\"Label1\"]\n",
              "test.toml, line 18: Label1.LabelledBy: unknown property of a TLabel"},
        Fault{"DescribedByNotALabel", std::string(Form) + Edit + "DescribedBy = [\"Edit1\"]\n",
              "test.toml, line 18: Edit1.DescribedBy: \"Edit1\" is not a label of this form"},
        Fault{"AnnounceUnknownLabel", std::string(Form) + Label + "Announce = [\"Label1\", \"Label9\"]\n",
              "test.toml, line 18: Label1.Announce: \"Label9\" is not a label of this form"},
        Fault{"AnnounceOnAnInputBox", std::string(Form) + Edit + "Announce = [\"Edit1\"]\n",
              "test.toml, line 18: Edit1.Announce: unknown property of a TEdit"},
        Fault{"ControlsNotTables", "controls = [1, 2]\n" + std::string(Form),
              "test.toml, line 1: controls: expected [[controls]] tables"},
        // A description of the wrong shape is named, not followed into.
        Fault{"FormNotATable", "form = 5\n", "test.toml, line 1: form: expected a table"},
        Fault{"FontsNotATable", "fonts = 5\n" + std::string(Form),
              "test.toml, line 1: fonts: expected a table of fonts"},
        Fault{"FontNotATable", "fonts = { Body = 5 }\n" + std::string(Form),
              "test.toml, line 1: fonts.Body: expected a table"},
        Fault{"FontStyleNotAList",
              std::string(Form) + "[fonts.Body]\nName = \"Arial\"\nHeight = -12\nStyle = \"Bold\"\n",
              "test.toml, line 13: fonts.Body.Style: expected a list such as [\"Bold\"]"},
        Fault{"ColourNeitherNameNorComponents", std::string(Form) + "Color = 5\n",
              "test.toml, line 10: form.Color: expected a system colour name or { Red, Green, Blue }"},
        Fault{"ControlsATable", std::string(Form) + "[controls]\nKind = \"TLabel\"\n",
              "test.toml, line 10: controls: expected [[controls]] tables"},
        // Each setting that must be there, missing.
        Fault{"FormWithoutClass", "[form]\nName = \"F\"\n", "test.toml, line 1: form.Class: missing"},
        Fault{"FormWithoutName", "[form]\nClass = \"T\"\n", "test.toml, line 1: form.Name: missing"},
        Fault{"ControlWithoutLeft", std::string(Form) + "\n[[controls]]\nKind = \"TLabel\"\nName = \"L\"\n",
              "test.toml, line 11: L.Left: missing"},
        Fault{"ControlWithoutTop", std::string(Form) + "\n[[controls]]\nKind = \"TLabel\"\nName = \"L\"\nLeft = 1\n",
              "test.toml, line 11: L.Top: missing"},
        Fault{"ControlWithoutWidth",
              std::string(Form) + "\n[[controls]]\nKind = \"TLabel\"\nName = \"L\"\nLeft = 1\nTop = 1\n",
              "test.toml, line 11: L.Width: missing"},
        Fault{"ColourWithoutRed", std::string(Form) + "Color = { Green = 0, Blue = 0 }\n",
              "test.toml, line 10: form.Color.Red: missing"},
        Fault{"ColourWithoutGreen", std::string(Form) + "Color = { Red = 0, Blue = 0 }\n",
              "test.toml, line 10: form.Color.Green: missing"},
        Fault{"FontWithoutName", std::string(Form) + "[fonts.Body]\nHeight = -12\n",
              "test.toml, line 10: fonts.Body.Name: missing"},
        Fault{"ControlWithoutKind", std::string(Form) + "\n[[controls]]\nName = \"L\"\n",
              "test.toml, line 11: L.Kind: missing"},
        Fault{"ControlWithEmptyName", std::string(Form) + "\n[[controls]]\nKind = \"TLabel\"\nName = \"\"\n",
              "test.toml, line 13: controls[1].Name: must not be empty"},
        // An empty name is no name of a choice.
        Fault{"EmptySystemColour", std::string(Form) + "Color = \"\"\n",
              "test.toml, line 10: form.Color: unknown system colour \"\""},
        Fault{"EmptyPitch", std::string(Form) + "[fonts.Body]\nName = \"Arial\"\nHeight = -12\nPitch = \"\"\n",
              "test.toml, line 13: fonts.Body.Pitch: unknown value \"\""},
        Fault{"EmptyQuality", std::string(Form) + "[fonts.Body]\nName = \"Arial\"\nHeight = -12\nQuality = \"\"\n",
              "test.toml, line 13: fonts.Body.Quality: unknown value \"\""},
        // One past each end of a range.
        Fault{"BlueAboveRange", std::string(Form) + "Color = { Red = 0, Green = 0, Blue = 256 }\n",
              "test.toml, line 10: form.Color.Blue: 256 is outside 0..255"},
        Fault{"ColourBelowZero", std::string(Form) + "Color = { Red = 0, Green = -1, Blue = 0 }\n",
              "test.toml, line 10: form.Color.Green: -1 is outside 0..255"},
        Fault{"LeftBelowRange", std::string(Form) + Label.substr(0, Label.find("Left")) + "Left = -32768\n",
              "test.toml, line 14: Label1.Left: -32768 is outside -32767..32767"},
        Fault{"HeightAboveRange", std::string(Form) + Label.substr(0, Label.find("Height")) + "Height = 32768\n",
              "test.toml, line 17: Label1.Height: 32768 is outside 0..32767"},
        Fault{"TabOrderNegative", std::string(Form) + Edit + "TabOrder = -1\n",
              "test.toml, line 18: Edit1.TabOrder: -1 is outside 0..32767"},
        Fault{"FontHeightBeyondRange", std::string(Form) + "[fonts.Body]\nName = \"Arial\"\nHeight = -1001\n",
              "test.toml, line 12: fonts.Body.Height: -1001 is outside -1000..1000"},
        Fault{"CharSetBeyondRange", std::string(Form) + "[fonts.Body]\nName = \"Arial\"\nHeight = 1\nCharSet = 256\n",
              "test.toml, line 13: fonts.Body.CharSet: 256 is outside 0..255"},
        Fault{"StretchTooWide",
              std::string(Form) +
                  "[fonts.Body]\nName = \"Arial\"\nHeight = -12\nFallback = \"B\"\nFallbackStretch = 201\n",
              "test.toml, line 14: fonts.Body.FallbackStretch: 201 is outside 50..200"}),
    [](const testing::TestParamInfo<Fault>& fault) { return fault.param.name; });

}  // namespace
