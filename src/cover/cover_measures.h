#pragma once
// A printed book's measures as its full-wrap cover is made for them: the trim
// size, the bleed, the paper and page count that give the spine its width,
// and where back, spine and front lie on the wrap. Lengths are in inches.

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vm::cover {

constexpr double kMillimetresPerInch = 25.4;
// The resolution print shops ask of cover art, and at which a PDF is drawn.
constexpr double kPrintDpi = 300.0;

struct TrimSize {
    double width = 6.0, height = 9.0;
};

// The common trim sizes, "5 x 8 in" first.
struct TrimPreset {
    const char* label;
    TrimSize size;
};
const std::vector<TrimPreset>& TrimPresets();

// "6x9in", "6 x 9 in", "152x229mm", "5.25x8" (inches when no unit is given).
std::optional<TrimSize> ParseTrim(const QString& text, QString& error);
// "0.125in", "3mm", "0.8" (inches when no unit is given); never negative.
std::optional<double> ParseLength(const QString& text, QString& error);

enum class Paper { White, Cream, StandardColour, PremiumColour };
struct PaperKind {
    Paper paper;
    const char* key;    // as the command line and the cover file name it: "cream"
    const char* label;  // as the dialog shows it: "Cream"
    double inchesPerPage;
};
const std::vector<PaperKind>& PaperKinds();
std::optional<Paper> ParsePaper(const QString& key);
const PaperKind& KindOf(Paper paper);

// Which package the cover goes on decides the margin around the printed
// faces: a paperback's cover has the bleed, a hard-back's case wrap the
// allowance that is folded over its boards.
enum class Binding { Paperback, HardBack };

struct CoverMeasures {
    TrimSize trim;
    double bleed = 0.125;
    Binding binding = Binding::Paperback;
    double hardBackWrap = 0.75;  // the case wrap's allowance on every side
    Paper paper = Paper::Cream;
    // Inches per page of the paper; 0 takes the paper's usual figure.
    double inchesPerPage = 0.0;
    int pages = 0;
    // A spine width given directly; otherwise the page count's, otherwise
    // the file's own.
    std::optional<double> spine;
    // How far the file's spine may be from the stated one before the
    // preflight says so as a problem.
    double spineTolerance = 0.0625;

    double margin() const { return binding == Binding::HardBack ? hardBackWrap : bleed; }
    double perPage() const;
    // The spine the book is stated to have (given, or from the pages); none
    // when neither is known and the file's spine is taken.
    std::optional<double> statedSpine() const;
    // The whole wrap for a spine of `spineWidth`.
    double wrapWidth(double spineWidth) const { return 2 * trim.width + spineWidth + 2 * margin(); }
    double wrapHeight() const { return trim.height + 2 * margin(); }
};

// Where the faces lie on a wrap image, in its pixels; each without the bleed.
struct WrapLayout {
    double dpi = 0;           // pixels per inch, from the image's height
    double fileSpine = 0;     // the spine the file has room for, in inches
    double bookSpine = 0;     // the spine the book is given (stated, or the file's)
    QRectF back, spine, front;
};

// Lays the measures over an image of `pixels` that covers the whole wrap.
// The back and the front are each a trim width in from the outer bleed; the
// spine is what lies between. Nothing when the image has no room for a
// spine; `error` says what the file and the measures need.
std::optional<WrapLayout> LayOut(QSize pixels, const CoverMeasures& measures, QString& error);

struct CoverFaces {
    QImage front, back, spine;
};

// The three faces cut out of `wrap`. The spine is drawn at the book's spine
// width, so that its proportions give the book its thickness.
CoverFaces CutFaces(const QImage& wrap, const WrapLayout& layout);

// "6 x 9 in", "0.80 in (203 mm)" and the like for messages.
QString InchText(double inches);

}  // namespace vm::cover
