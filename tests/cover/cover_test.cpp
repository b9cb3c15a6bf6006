// Full-wrap covers: reading PDFs and images, cutting the faces at the
// right places, the preflight's findings and the files it refuses.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "cover/cover_folder.h"
#include "cover/preflight.h"
#include "cover/prepare_cover.h"
#include "cover_support.h"

using namespace vm;
using namespace vm::cover;

namespace {

CoverMeasures novel(int pages = 320) {
    CoverMeasures m;
    m.trim = {6, 9};
    m.pages = pages;
    m.paper = Paper::Cream;
    return m;
}

bool near(const QColor& c, const QColor& colour) {
    return std::abs(c.red() - colour.red()) <= 12 && std::abs(c.green() - colour.green()) <= 12 &&
           std::abs(c.blue() - colour.blue()) <= 12;
}

// Whether the pixels of `image`'s column x (or row y) are near `colour`,
// but for the first and last, which may share the neighbour's.
bool columnIs(const QImage& image, int x, const QColor& colour) {
    for (int y = 1; y < image.height() - 1; y += 7)
        if (!near(image.pixelColor(x, y), colour)) return false;
    return true;
}
bool rowIs(const QImage& image, int y, const QColor& colour) {
    for (int x = 1; x < image.width() - 1; x += 7)
        if (!near(image.pixelColor(x, y), colour)) return false;
    return true;
}

// Every face is its own colour up to one pixel from each of its edges.
void expectCleanFace(const QImage& face, const QColor& colour, const char* name) {
    ASSERT_FALSE(face.isNull()) << name;
    EXPECT_TRUE(columnIs(face, 1, colour)) << name << " left edge";
    EXPECT_TRUE(columnIs(face, face.width() - 2, colour)) << name << " right edge";
    EXPECT_TRUE(rowIs(face, 1, colour)) << name << " top edge";
    EXPECT_TRUE(rowIs(face, face.height() - 2, colour)) << name << " bottom edge";
}

class CoverFileKinds : public ::testing::TestWithParam<bool> {};

// 6 x 9 in, 320 pages of cream paper: a 0.8 in spine; at 300 dpi the front
// and back are 1800 x 2700 pixels and the spine 240 wide.
TEST_P(CoverFileKinds, CutsTheFacesWithinOnePixel) {
    QTemporaryDir dir;
    const bool pdf = GetParam();
    const QString path = dir.filePath(pdf ? "wrap.pdf" : "wrap.png");
    if (pdf) ASSERT_TRUE(test::WriteWrapPdf(path, 6, 9, 0.8));
    else ASSERT_TRUE(test::WrapImage(6, 9, 0.8).save(path));

    QString error;
    const std::optional<PreparedCover> cover = PrepareCover(path, novel(), error);
    ASSERT_TRUE(cover) << error.toStdString();
    EXPECT_NEAR(cover->layout.dpi, 300.0, 0.5);
    EXPECT_NEAR(cover->layout.bookSpine, 0.8, 1e-9);
    const CoverFaces faces = CutFaces(cover->picture.image, cover->layout);
    for (const QImage* face : {&faces.front, &faces.back}) {
        EXPECT_NEAR(face->width(), 1800, 1);
        EXPECT_NEAR(face->height(), 2700, 1);
    }
    EXPECT_NEAR(faces.spine.width(), 240, 1);
    expectCleanFace(faces.front, test::kFrontBlue, "front");
    expectCleanFace(faces.back, test::kBackRed, "back");
    expectCleanFace(faces.spine, test::kSpineGreen, "spine");
    // A cover made for its page count raises nothing.
    for (const Finding& f : cover->findings) ADD_FAILURE() << f.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(PdfAndImage, CoverFileKinds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Pdf" : "Png"; });

// A file made for another page count: the spine is measured from the file
// and compared; beyond the tolerance it is a problem, within it a note.
TEST(CoverPreflight, SpineAgainstThePageCount) {
    const struct {
        int madeFor, given;
        bool finding, problem;
    } cases[] = {
        {320, 320, false, false},
        {300, 320, true, false},  // 0.05 in: within 0.0625 in, but told
        {250, 320, true, true},   // 0.175 in
        {400, 320, true, true},
    };
    for (const auto& c : cases) {
        WrapPicture picture{test::WrapImage(6, 9, c.madeFor * 0.0025), {}, false, 0};
        QString error;
        const auto layout = LayOut(picture.image.size(), novel(c.given), error);
        ASSERT_TRUE(layout);
        const QList<Finding> findings = Preflight(picture, novel(c.given), *layout);
        const auto spine = std::find_if(findings.begin(), findings.end(),
                                        [](const Finding& f) { return f.kind == Finding::Spine; });
        EXPECT_EQ(spine != findings.end(), c.finding) << c.madeFor << " for " << c.given;
        if (spine != findings.end()) {
            EXPECT_EQ(spine->problem, c.problem) << c.madeFor;
            EXPECT_TRUE(spine->text.contains("cream")) << spine->text.toStdString();
        }
        // The book is as thick as its page count says, whatever the file has room for.
        EXPECT_NEAR(layout->bookSpine, c.given * 0.0025, 1e-9);
    }
}

TEST(CoverPreflight, LowResolutionAndDetailInTheBleed) {
    // 150 dpi art: said, with the size that prints sharp.
    WrapPicture low{test::WrapImage(6, 9, 0.8, 0.125, 150), {}, false, 0};
    QString error;
    auto layout = LayOut(low.image.size(), novel(), error);
    ASSERT_TRUE(layout);
    QList<Finding> findings = Preflight(low, novel(), *layout);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].kind, Finding::Resolution);
    EXPECT_TRUE(findings[0].text.contains("150 dpi")) << findings[0].text.toStdString();

    // Lettering run out into the bottom bleed and across the front's fold.
    WrapPicture busy{test::WrapImage(6, 9, 0.8), {}, false, 0};
    {
        QPainter p(&busy.image);
        p.setPen(Qt::white);
        for (int x = 0; x < busy.image.width(); x += 6) p.drawLine(x, busy.image.height() - 30, x, busy.image.height());
        const int fold = int(layout->spine.right());
        for (int y = 300; y < 2400; y += 6) p.drawLine(fold - 15, y, fold + 15, y);
    }
    findings = Preflight(busy, novel(), *layout);
    QStringList kinds;
    for (const Finding& f : findings) kinds << QString::number(f.kind);
    EXPECT_TRUE(kinds.contains(QString::number(Finding::Bleed))) << kinds.join(',').toStdString();
    EXPECT_TRUE(kinds.contains(QString::number(Finding::Fold))) << kinds.join(',').toStdString();
}

// A PDF whose trailer names a standard security handler with a user
// password: readers cannot open it without the password.
QByteArray encryptedPdf() {
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
        "<< /Filter /Standard /V 1 /R 2 /P -44 /O <" + QByteArray(64, '1') + "> /U <" + QByteArray(64, '2') + "> >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << int(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = int(pdf.size());
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (int offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 5 /Root 1 0 R /Encrypt 4 0 R /ID [<" + QByteArray(32, 'a') + "> <" +
           QByteArray(32, 'a') + ">] >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

TEST(CoverFiles, RefusesWhatCannotBeACoverWithAMessage) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.pdf");
    ASSERT_TRUE(test::WriteWrapPdf(good, 6, 9, 0.8));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray whole = in.readAll();

    const QString huge = dir.filePath("huge.pdf");
    ASSERT_TRUE(test::WriteWrapPdf(huge, 60, 90, 1));
    const struct {
        const char* name;
        QByteArray bytes;  // empty: the file is written by the case itself
        const char* said;
    } cases[] = {
        {"damaged.pdf", whole.left(whole.size() * 6 / 10), "damaged"},
        {"encrypted.pdf", encryptedPdf(), "password"},
        {"empty.pdf", QByteArray(), "damaged"},
        {"huge.pdf", {}, "larger than a book"},
        {"noise.png", QByteArray("\x89PNG\r\n\x1a\nrubbish"), "could not be read"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        if (QByteArray(c.name) != "huge.pdf") {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
        }
        QString error;
        EXPECT_FALSE(ReadWrapFile(path, error)) << c.name;
        EXPECT_TRUE(error.contains(c.said)) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(c.name)) << c.name << ": " << error.toStdString();
    }
    // The sound file next to them reads.
    QString error;
    EXPECT_TRUE(ReadWrapFile(good, error)) << error.toStdString();

    // A wrap too narrow for two covers of the trim is no book of that trim.
    const auto layout = LayOut(QSize(3000, 2775), novel(), error);
    EXPECT_FALSE(layout);
    EXPECT_TRUE(error.contains("trim size")) << error.toStdString();
}

// A series names wraps or fronts; a front gets the plain back and a spine as
// wide as the page count makes it.
TEST(CoverFiles, SeriesBooksFromWrapsOrFronts) {
    QTemporaryDir dir;
    QImage front(600, 900, QImage::Format_RGB32);
    front.fill(test::kFrontBlue);
    ASSERT_TRUE(front.save(dir.filePath("front.png")));
    ASSERT_TRUE(test::WrapImage(6, 9, 0.8, 0.125, 100).save(dir.filePath("wrap.png")));
    QImage plain(100, 768, QImage::Format_RGB32);
    plain.fill(Qt::white);

    QList<Finding> findings;
    QString error;
    const auto fromFront = PrepareSeriesBook(dir.filePath("front.png"), novel(), plain, plain, findings, error,
                                             dir.filePath("one"));
    ASSERT_TRUE(fromFront) << error.toStdString();
    EXPECT_EQ(QImage(fromFront->spine).size(), QSize(80, 900));  // 0.8 in of 9 in
    EXPECT_EQ(QImage(fromFront->back).size(), plain.size());
    const auto fromWrap = PrepareSeriesBook(dir.filePath("wrap.png"), novel(), plain, plain, findings, error,
                                            dir.filePath("two"));
    ASSERT_TRUE(fromWrap) << error.toStdString();
    EXPECT_NEAR(QImage(fromWrap->front).width(), 600, 1);
    EXPECT_TRUE(IsCoverFace(fromWrap->front));
    EXPECT_EQ(findings.size(), 1);  // 100 dpi art
}

TEST(CoverMeasures, ReadsTrimsLengthsAndTheRecord) {
    QString error;
    const struct {
        const char* text;
        double w, h;  // 0: refused
    } trims[] = {{"6x9in", 6, 9},      {"5.25 x 8", 5.25, 8}, {"152.4x228.6mm", 6, 9},
                 {"6 × 9 in", 6, 9},   {"6x9ft", 0, 0},       {"0.5x9in", 0, 0}, {"nine", 0, 0}};
    for (const auto& t : trims) {
        const auto trim = ParseTrim(t.text, error);
        EXPECT_EQ(trim.has_value(), t.w > 0) << t.text;
        if (trim && t.w > 0) {
            EXPECT_NEAR(trim->width, t.w, 1e-9) << t.text;
            EXPECT_NEAR(trim->height, t.h, 1e-9) << t.text;
        }
    }
    EXPECT_NEAR(*ParseLength("3.175mm", error), 0.125, 1e-9);
    EXPECT_FALSE(ParseLength("-1in", error));
    EXPECT_EQ(ParsePaper("Premium color"), Paper::PremiumColour);

    CoverRecord record{"/books/wrap.pdf", novel(300)};
    record.measures.trim = {5.5, 8.5};
    record.measures.paper = Paper::White;
    record.measures.inchesPerPage = 0.0024;  // an edited figure is kept
    record.measures.spine = 0.7;
    const std::optional<CoverRecord> back = ParseRecord(RecordText(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->wrapPath, record.wrapPath);
    EXPECT_EQ(back->measures.pages, 300);
    EXPECT_EQ(back->measures.paper, Paper::White);
    EXPECT_DOUBLE_EQ(back->measures.trim.width, 5.5);
    EXPECT_DOUBLE_EQ(back->measures.perPage(), 0.0024);
    EXPECT_DOUBLE_EQ(*back->measures.spine, 0.7);
    EXPECT_FALSE(ParseRecord("just some text"));
}

}  // namespace
