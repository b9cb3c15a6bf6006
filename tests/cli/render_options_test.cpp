/*
 * Checks ParseRenderOptions, which turns a list of command-line words into an optional options
 * value and, when it refuses them, writes the reason into the QString it is given by reference.
 * The tests cover the default size, the "--name value" and "--name=value" spellings, refusal of
 * bad words with a non-empty reason, "--help" without an output, line breaks in "--text", and the
 * cover and series measures. Where a later check needs the result, it is asserted first.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "cli/render_options.h"

using namespace vm;

TEST(RenderOptions, DefaultsToEightHundredBySixHundred) {
    QString error;
    // With no "--size" the size is 800 x 600.
    const auto options = ParseRenderOptions({"--out", "a.png"}, error);
    ASSERT_TRUE(options) << qPrintable(error);
    EXPECT_EQ(options->width, 800);
    EXPECT_EQ(options->height, 600);
    // Relative paths belong to the folder the command was started in.
    EXPECT_EQ(options->out, QDir::current().absoluteFilePath("a.png"));
}

TEST(RenderOptions, ReadsSizeInBothSpellings) {
    QString error;
    // The value may follow as the next word or after "=", and the upper-case ".BMP" extension is
    // accepted.
    auto options = ParseRenderOptions({"--size", "720x576", "--out=b.BMP"}, error);
    ASSERT_TRUE(options) << qPrintable(error);
    EXPECT_EQ(options->width, 720);
    EXPECT_EQ(options->height, 576);
    // The separator may also be a capital "X".
    options = ParseRenderOptions({"--size=64X32", "--out", "c.png"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->width, 64);
}

TEST(RenderOptions, RefusesBadArgumentsWithAReason) {
    // Each list fails for one reason: a zero width, a size that is not numbers, a width that is
    // too large, a ".gif" output, "--out" with no value, an unknown option, and no words at all.
    const QStringList bad[] = {{"--size", "0x10", "--out", "a.png"},
                               {"--size", "wide", "--out", "a.png"},
                               {"--size", "99999x2", "--out", "a.png"},
                               {"--out", "a.gif"},
                               {"--out"},
                               {"--frobnicate", "--out", "a.png"},
                               {}};
    for (const QStringList& args : bad) {
        QString error;
        EXPECT_FALSE(ParseRenderOptions(args, error)) << qPrintable(args.join(' '));
        // Every refusal must also come with a reason for the user.
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(RenderOptions, HelpNeedsNoOutput) {
    QString error;
    // "--help" alone succeeds even though there is no "--out".
    const auto options = ParseRenderOptions({"--help"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->help);
}

TEST(RenderOptions, TextKeepsLineBreaksAsTheEditBoxStoresThem) {
    QString error;
    // The two characters backslash and n become CR LF in the stored text. The font value keeps its
    // inner space.
    const auto options = ParseRenderOptions({"--text", "Big\\nSale", "--font=DejaVu Serif", "--out", "x.png"}, error);
    ASSERT_TRUE(options) << qPrintable(error);
    ASSERT_TRUE(options->text.has_value());
    EXPECT_EQ(*options->text, QString("Big\r\nSale"));
    EXPECT_EQ(options->font, QString("DejaVu Serif"));
    // The result is dereferenced without a check, so this relies on the parse succeeding.
    EXPECT_FALSE(ParseRenderOptions({"--out", "x.png"}, error)->text.has_value()) << "no text unless asked";
    // A font name that is only blank is refused.
    EXPECT_FALSE(ParseRenderOptions({"--font", " ", "--out", "x.png"}, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(RenderOptions, ReadsTheCoverMeasuresAndRefusesWrongOnes) {
    QString error;
    // Measures may carry mm or in. For example, 152.4 mm / 25.4 = 6.0 in for the trim width, and
    // 3.175 mm gives a bleed of 0.125 in.
    const auto options = ParseRenderOptions({"--cover-wrap", "w.pdf", "--trim", "152.4x228.6mm", "--pages", "320",
                                             "--paper", "cream", "--bleed=3.175mm", "--spine", "0.8in",
                                             "--out", "o.png"},
                                            error);
    ASSERT_TRUE(options) << qPrintable(error);
    EXPECT_TRUE(options->coverWrap.endsWith("w.pdf"));
    EXPECT_NEAR(options->cover.trim.width, 6.0, 1e-9);
    EXPECT_NEAR(options->cover.bleed, 0.125, 1e-9);
    EXPECT_EQ(options->cover.pages, 320);
    // value_or(0) makes a spine that was not stated fail the comparison with 0.8.
    EXPECT_NEAR(options->cover.statedSpine().value_or(0), 0.8, 1e-9);

    // In series form the values are comma lists, one per book. The second trim, 127 x 203.2 mm, is
    // 5 x 8 in, hence the height of 8.0.
    const auto series = ParseRenderOptions(
        {"--series", "a.pdf,b.pdf", "--pages", "220,310", "--trim", "6x9in,127x203.2mm", "--out", "o.png"}, error);
    ASSERT_TRUE(series) << qPrintable(error);
    EXPECT_EQ(series->seriesPages, QList<int>({220, 310}));
    ASSERT_EQ(series->seriesTrims.size(), 2);
    EXPECT_NEAR(series->seriesTrims[1].height, 8.0, 1e-9);

    // These are refused in turn: 3 page counts for 2 books, 3 trims for 2 books, the unit "ft",
    // zero pages, an unknown paper, a negative bleed, and "--cover-wrap" given together with
    // "--series".
    const QStringList wrong[] = {
        {"--series", "a.pdf,b.pdf", "--pages", "220,310,400", "--out", "o.png"},
        {"--series", "a.pdf,b.pdf", "--trim", "6x9in,5x8in,5x8in", "--out", "o.png"},
        {"--trim", "6x9ft", "--out", "o.png"},
        {"--pages", "0", "--out", "o.png"},
        {"--paper", "glossy", "--out", "o.png"},
        {"--bleed", "-1in", "--out", "o.png"},
        {"--cover-wrap", "a.pdf", "--series", "b.pdf,c.pdf", "--out", "o.png"},
    };
    for (const QStringList& args : wrong) {
        // Here error is shared across the loop, so it is cleared first. Otherwise a reason left
        // from an earlier case would satisfy the non-empty check.
        error.clear();
        EXPECT_FALSE(ParseRenderOptions(args, error)) << qPrintable(args.join(' '));
        EXPECT_FALSE(error.isEmpty()) << qPrintable(args.join(' '));
    }
}
