/*
 * Checks that LayoutBuilder records, in order, one item per call, each with its page and the kind
 * of control it stands for. Rectangles are given as position and size and come back with right =
 * left + width and bottom = top + height: Background(10, 30, 280, 100) gives {10, 30, 290, 130}.
 */
#include "ui/layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace nf::test {
namespace {

TEST(LayoutBuilder, PlacesEachControlByItsSizeOnThePageLastChosen) {
    CheckBox check;
    Button button;
    Control model;
    LayoutBuilder l;
    l.Background(10, 30, 280, 100);
    // Items added after this call belong to page 3, until Page(0) switches back. Background was
    // called before this, so it stays on page 0.
    l.Page(3);
    l.Add(&check, 20, 60, 330, 17);
    l.Text("plain", 20, 82, 390, 14);
    l.Text("wrapped", 20, 86, 390, 28, TextStyle::kWrap);
    l.Text("bold", 28, 52, 364, 14, TextStyle::kBold);
    l.Frame("Group", 14, 154, 402, 68, &model);
    l.Page(0);
    l.Add(&button, 262, 254, 75, 23);
    const std::vector<LayoutItem> items = l.Take();

    struct Expected {
        Rect rect;
        int page;
    };
    // The items are listed in the order they were added: the background, the check box, the three
    // labels, the frame and the button.
    const Expected expected[] = {{{10, 30, 290, 130}, 0},  {{20, 60, 350, 77}, 3},
                                 {{20, 82, 410, 96}, 3},   {{20, 86, 410, 114}, 3},
                                 {{28, 52, 392, 66}, 3},   {{14, 154, 416, 222}, 3},
                                 {{262, 254, 337, 277}, 0}};
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].rect, expected[i].rect);
        EXPECT_EQ(items[i].page, expected[i].page);
    }

    // The background is stored by value as a Panel in the face grey. The check box and the button
    // are stored as pointers to the caller's objects.
    EXPECT_EQ(std::get<Panel>(items[0].control).color, kFaceGrey);
    EXPECT_EQ(std::get<CheckBox*>(items[1].control), &check);
    struct Style {
        const char* text;
        bool bold, wrap;
    };
    const Style styles[] = {
        {"plain", false, false}, {"wrapped", false, true}, {"bold", true, false}};
    for (std::size_t i = 0; i < std::size(styles); ++i) {
        const Label& label = std::get<Label>(items[2 + i].control);
        EXPECT_EQ(label.text, styles[i].text);
        EXPECT_EQ(label.bold, styles[i].bold) << label.text;
        EXPECT_EQ(label.wrap, styles[i].wrap) << label.text;
        // A label made by Text has no click handler, no font of its own and colour 0. Only its
        // style flags differ.
        EXPECT_FALSE(label.onClick || label.ownFont || label.color != 0) << label.text;
    }
    const GroupFrame& frame = std::get<GroupFrame>(items[5].control);
    EXPECT_EQ(frame.caption, "Group");
    EXPECT_EQ(frame.model, &model);
    EXPECT_EQ(std::get<Button*>(items[6].control), &button);
}

}  // namespace
}  // namespace nf::test
