// A label sized to its caption: what one new caption asks of the backend, and the label kept right of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/controls.h"

namespace {

using gui::backend::ControlSettings;

// Gives "left,top widthxheight", so {5, 7, 30, 20} reads "5,7 30x20" in the expected call lists.
std::string Describe(const types::TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width) + "x" +
           std::to_string(r.Height);
}

// Writes down every call the layer makes, and measures a text as `letter` pixels a letter, 20 high.
class RecordingControl : public gui::backend::NativeControl {
public:
    RecordingControl(std::vector<std::string>& calls, const int& letter, std::string name, std::string text)
        : calls_(calls), letter_(letter), name_(std::move(name)), text_(std::move(text)) {}
    void SetBounds(const types::TRect& bounds) override { calls_.push_back(name_ + " placed at " + Describe(bounds)); }
    void SetText(const std::string& text) override {
        text_ = text;
        calls_.push_back(name_ + " shows \"" + text + "\"");
    }
    std::string Text() const override {
        calls_.push_back(name_ + " read back");
        return text_;
    }
    types::TSize TextExtent(const std::string& text) const override {
        calls_.push_back(name_ + " measured \"" + text + "\"");
        return {letter_ * static_cast<int>(text.size()), 20};
    }

private:
    std::vector<std::string>& calls_;
    const int& letter_;
    std::string name_;
    std::string text_;
};

class RecordingWindow : public gui::backend::NativeWindow {
public:
    std::unique_ptr<gui::backend::NativeControl> CreateControl(const ControlSettings& settings,
                                                               gui::backend::EventCallback) override {
        return std::make_unique<RecordingControl>(calls, letter, settings.Name, settings.Text);
    }
    void FinishCreation(std::span<gui::backend::NativeControl* const>) override {}
    void Announce(const std::string&) override {}

    std::vector<std::string> calls;
    int letter = 10;  // how wide its controls measure a letter: another on a screen of another scale
};

ControlSettings LabelSettings(std::string name, std::string text, types::TRect bounds) {
    ControlSettings settings;
    settings.Kind = types::ControlKind::Label;
    settings.Name = std::move(name);
    settings.Bounds = bounds;
    settings.Text = std::move(text);
    return settings;
}

// The whole call list is compared, so an extra measurement, a second placing or a read back fails
// as surely as a missing call.
TEST(LabelCaption, IsShownMeasuredAndPlacedOnceWithoutReadingItBack) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        std::vector<std::string> calls;
    };
    // A backend widens a label for its last letter's ink, so a caption of the same width is placed
    // too: "7,5" after "7,9" may lean out less.
    const Case cases[] = {
        {"a caption as wide as the last, ending in another letter",
         "7,9",
         "7,5",
         {"Label6 shows \"7,5\"", "Label6 measured \"7,5\"", "Label6 placed at 5,7 30x20"}},
        {"a wider caption",
         "7",
         "7,5",
         {"Label6 shows \"7,5\"", "Label6 measured \"7,5\"", "Label6 placed at 5,7 30x20"}},
        {"an empty caption, which keeps the last size", "7,5", "", {"Label6 shows \"\"", "Label6 placed at 5,7 30x20"}},
    };
    // The first caption gives the label its size and is then wiped from the list. That is why the
    // empty caption is expected at 30x20, the size of "7,5", and not at the 1x1 of the settings.
    for (const Case& c : cases) {
        RecordingWindow window;
        gui::TLabel label(window, LabelSettings("Label6", c.before, {5, 7, 1, 1}));
        label.SetCaption(c.before);
        window.calls.clear();
        label.SetCaption(c.after);
        EXPECT_EQ(window.calls, c.calls) << c.name;
        // Asked only after the calls were compared, so the question itself cannot add to the list
        // being checked.
        EXPECT_EQ(label.Caption(), c.after) << c.name;
    }
}

TEST(LabelCaption, MovesTheLabelKeptRightOfItOnlyOnceItGrowsIntoIt) {
    RecordingWindow window;
    gui::TLabel result(window, LabelSettings("Label6", "", {0, 0, 10, 20}));
    gui::TLabel unit(window, LabelSettings("Label7", "KG", {50, 0, 20, 20}));
    unit.KeepRightOf(result);

    window.calls.clear();
    result.SetCaption("7,5");
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Label6 shows \"7,5\"", "Label6 measured \"7,5\"",
                                                      "Label6 placed at 0,0 30x20"}));
    EXPECT_EQ(unit.Left(), 50);

    window.calls.clear();
    result.SetCaption("1234567,5");  // 90 pixels: past the unit's designed place
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Label6 shows \"1234567,5\"", "Label6 measured \"1234567,5\"",
                                                      "Label6 placed at 0,0 90x20", "Label7 placed at 100,0 20x20"}));

    result.SetCaption("7,5");
    EXPECT_EQ(unit.Left(), 50);  // back at its designed place

    result.SetCaption("12345");  // 50 pixels: it ends where the unit starts, touching but not overlapping
    EXPECT_EQ(unit.Left(), 50);
}

// What announces a result to screen readers hears of each caption once it is shown and placed.
TEST(LabelCaption, TellsItsListenerOnceTheCaptionIsPlaced) {
    RecordingWindow window;
    gui::TLabel label(window, LabelSettings("Label6", "", {0, 0, 10, 20}));
    std::vector<std::string> told;
    label.OnCaptionSet = [&] { told.push_back(label.Caption() + " at width " + std::to_string(label.Width())); };
    label.SetCaption("7,5");
    label.SetCaption("7,5");
    EXPECT_EQ(told, (std::vector<std::string>{"7,5 at width 30", "7,5 at width 30"}));
}

}  // namespace

namespace {

// A window moved to a screen of another scale measures its texts anew: each label takes its new
// size, and the one kept right of a result stays one space, as wide as it is there, after it.
TEST(LabelMeasure, SizesTheLabelAnewAndKeepsTheOneRightOfItOneSpaceAfter) {
    struct Case {
        const char* name;
        int letter;
        const char* result;
        int resultWidth;
        int unitLeft;
    };
    const Case cases[] = {
        {"narrower letters: the unit returns to its designed place", 5, "1234567,5", 45, 50},
        {"narrower letters, a result still past the unit's place", 6, "1234567,5", 54, 60},
        {"wider letters: the unit moves on with the result", 12, "1234567,5", 108, 120},
        {"an empty result keeps its size, the unit its place", 12, "", 10, 50},
    };
    for (const Case& c : cases) {
        RecordingWindow window;
        gui::TLabel result(window, LabelSettings("Label6", "", {0, 0, 10, 20}));
        gui::TLabel unit(window, LabelSettings("Label7", "KG", {50, 0, 20, 20}));
        unit.KeepRightOf(result);
        result.SetCaption(c.result);
        window.letter = c.letter;
        result.Measure();
        unit.Measure();
        EXPECT_EQ(result.Width(), c.resultWidth) << c.name;
        EXPECT_EQ(unit.Left(), c.unitLeft) << c.name;
        EXPECT_EQ(unit.Width(), 2 * c.letter) << c.name;
    }
}

}  // namespace
