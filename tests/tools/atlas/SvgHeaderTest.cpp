/*
 * Runs the pivot parser and the SVG header reader over tables of input text, with a group of rows
 * for each rule. A row gives the text, whether it must be accepted, and the values to expect; the
 * loop hands it over with a fresh error string. Accepted rows are compared value by value, refused
 * ones must leave a message behind.
 */
#include "tools/atlas/SvgHeader.h"

#include <gtest/gtest.h>

namespace atlas {
namespace {

// x and y are compared only when ok is true; refused rows hold zeros as filler.
struct PivotCase {
    const char* text;
    bool ok;
    double x;
    double y;
};

TEST(SvgHeader, ParsesPivots) {
    const PivotCase cases[] = {
        {"0.5 0.1", true, 0.5, 0.1},
        {"0,1", true, 0, 1},
        {"  1 ,  0.25 ", true, 1, 0.25},
        {"1e-1 .5", true, 0.1, 0.5},
        {"0.5", false, 0, 0},
        {"0.5 0.5 0.5", false, 0, 0},
        {"", false, 0, 0},
        {"half 0.5", false, 0, 0},
        {"0.5 0.5px", false, 0, 0},
        {"1.5 0", false, 0, 0},
        {"0 -0.1", false, 0, 0},
        {"nan 0", false, 0, 0},
    };
    for (const PivotCase& c : cases) {
        std::string error;
        std::optional<Pivot> pivot = ParsePivot(c.text, error);
        // ASSERT ends the test at the first wrong verdict, since the lines below would otherwise
        // read through an empty optional.
        ASSERT_EQ(pivot.has_value(), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_DOUBLE_EQ(pivot->x, c.x) << c.text;
            EXPECT_DOUBLE_EQ(pivot->y, c.y) << c.text;
        } else {
            EXPECT_NE(error.find("data-pivot"), std::string::npos) << error;
        }
    }
}

// A pivotY of 0.5 is what a header without data-pivot must give.
struct HeaderCase {
    const char* text;
    bool ok;
    double width;
    double height;
    double pivotY;
};

TEST(SvgHeader, ReadsSizeAndPivotFromTheRootElement) {
    // width and height win over the viewBox: 40 by 30 against a box of 80 by 60. One row hides a
    // decoy svg of width 1 in a comment, so reading 7 by 5 shows that the comment was skipped.
    const HeaderCase cases[] = {
        {R"(<svg width="40" height="30" viewBox="0 0 80 60">)", true, 40, 30, 0.5},
        {R"(<svg viewBox="0 0 80 60"/>)", true, 80, 60, 0.5},
        {R"(<svg width='12px' height="8px" data-pivot="0.5 0.1">)", true, 12, 8, 0.1},
        {"<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\"> -->\n<svg\n  height=\"5\"\n  width=\"7\" a=\">\">", true, 7,
         5, 0.5},
        {R"(<svg width="50%" height="10">)", false, 0, 0, 0},
        {R"(<svg width="10" height="10mm">)", false, 0, 0, 0},
        {R"(<svg xmlns="http://www.w3.org/2000/svg">)", false, 0, 0, 0},
        {R"(<svg viewBox="0 0 ten 10">)", false, 0, 0, 0},
        {R"(<html width="10" height="10">)", false, 0, 0, 0},
        {R"(<svg width="10" height="10" data-pivot="2 2">)", false, 0, 0, 0},
        {R"(<svg width="10)", false, 0, 0, 0},
        {"just text", false, 0, 0, 0},
    };
    for (const HeaderCase& c : cases) {
        std::string error;
        std::optional<SvgHeader> header = ReadSvgHeader(c.text, error);
        ASSERT_EQ(header.has_value(), c.ok) << c.text << " -> " << error;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(header->width, c.width) << c.text;
            EXPECT_DOUBLE_EQ(header->height, c.height) << c.text;
            EXPECT_DOUBLE_EQ(header->pivot.y, c.pivotY) << c.text;
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
}

} // namespace
} // namespace atlas
