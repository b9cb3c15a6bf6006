// The command-line options of books dressed from their full-wrap cover.

#include "cli/render_options.h"
#include "platform/safe_file.h"

namespace vm {

// The help for the cover options; RenderUsage appends it last, after the web options' text, so it
// opens with a blank line to set it apart.
QString CoverUsage() {
    return QStringLiteral(
        "\n"
        "Books from their print-ready cover (back | spine | front, with bleed):\n"
        "  --cover-wrap FILE     cut the wrap (PDF, JPEG, PNG or TIFF) into front, back and spine\n"
        "                        and dress the paperback with them (or the slim paperback or\n"
        "                        hard-back when --package names it); the preflight's findings\n"
        "                        go to stderr\n"
        "  --series A,B,C        one wrap (or front image) per book of a Multi Book line-up\n"
        "  --trim WxH[in|mm]     the trim size, e.g. 6x9in or 152x229mm (default 6x9in); with\n"
        "                        --series one for all or one for each book, e.g. 6x9in,5x8in\n"
        "  --pages N             the page count; with --paper it gives the spine's width (with\n"
        "                        --series one count for all, or N1,N2,... one for each book)\n"
        "  --paper KIND          white, cream (default), standard-colour or premium-colour\n"
        "  --bleed LENGTH        the bleed on every side (default 0.125in)\n"
        "  --spine LENGTH        the spine's width, instead of the one from the pages\n"
        "  --spine-tolerance LENGTH  how far the file's spine may be off (default 0.0625in)\n"
        "  --hardback-wrap LENGTH  the hard-back case wrap's allowance (default 0.75in)\n"
        "                        without --pages and --spine the file's own spine is taken\n");
}

// Returns false only when args[i] is none of the cover options, so the caller can try elsewhere or
// report an unknown argument. A recognised option always returns true, even when it fails; the
// failure travels in `error`, which the caller checks after each claimed argument. When
// option.value gives nothing, the function returns without setting `error` itself.
bool ParseCoverOption(const QStringList& args, qsizetype& i, RenderOptions& options, QString& error) {
    const OptionAt option(args, i, error);
    cover::CoverMeasures& m = options.cover;
    // Shared by the four length options. It parses the value with cover::ParseLength into inches
    // and hands the number to `apply`. On a bad length, `error` gets the option's name and the
    // parser's reason, and the measure keeps its earlier value.
    const auto length = [&](const char* name, auto&& apply) {
        const auto text = option.value(name);
        if (!text) return;
        QString why;
        if (const auto inches = cover::ParseLength(*text, why)) apply(*inches);
        else error = QString(name) + ": " + why;
    };
    if (option.is("--cover-wrap")) {
        const auto text = option.value("--cover-wrap");
        if (text) options.coverWrap = ResolveCommandLinePath(*text);
    } else if (option.is("--series")) {
        const auto text = option.value("--series");
        if (!text) return true;
        // Empty parts between commas are skipped, so "a.pdf,,b.pdf" names two books. Repeated
        // --series options add to the same list. A value of only commas leaves the list empty and
        // sets the error below.
        for (const QString& path : text->split(',', Qt::SkipEmptyParts))
            options.series << ResolveCommandLinePath(path.trimmed());
        if (options.series.isEmpty()) error = "--series wants a comma-separated list of cover files";
    } else if (option.is("--trim")) {
        const auto text = option.value("--trim");
        if (!text) return true;
        // One trim, or one for each book of a series.
        QList<cover::TrimSize> trims;
        // Unlike --series, no part is skipped here. Each part goes to cover::ParseTrim, and the
        // first that fails ends the option with the parser's reason.
        for (const QString& part : text->split(',')) {
            QString why;
            const auto trim = cover::ParseTrim(part, why);
            if (!trim) {
                error = "--trim: " + why;
                return true;
            }
            trims << *trim;
        }
        // A single trim sets the measure shared by every book. Two or more, e.g. 6x9in,5x8in, go
        // to seriesTrims, whose length CheckCoverOptions later compares with the number of series
        // books.
        if (trims.size() == 1) m.trim = trims.front();
        else options.seriesTrims = trims;
    } else if (option.is("--pages")) {
        const auto text = option.value("--pages");
        if (!text) return true;
        // One count, or one for each book of a series.
        const QStringList counts = text->split(',');
        QList<int> pages;
        for (const QString& count : counts) {
            bool ok = false;
            // Each count is trimmed, so "220, 310" reads as 220 and 310. One count outside 1..2000
            // rejects the whole value.
            const int n = count.trimmed().toInt(&ok);
            if (!ok || n < 1 || n > 2000) {
                error = "--pages wants a page count from 1 to 2000 (or one for each book of --series), not \"" +
                        *text + "\"";
                return true;
            }
            pages << n;
        }
        // As with --trim, one count is shared and several become the per-book list, which
        // lineUpSeries applies by position.
        if (pages.size() == 1) m.pages = pages.front();
        else options.seriesPages = pages;
    } else if (option.is("--paper")) {
        const auto text = option.value("--paper");
        if (!text) return true;
        if (const auto paper = cover::ParsePaper(*text)) m.paper = *paper;
        else error = "--paper wants white, cream, standard-colour or premium-colour, not \"" + *text + "\"";
    } else if (option.is("--bleed")) {
        length("--bleed", [&](double v) { m.bleed = v; });
    } else if (option.is("--spine-tolerance")) {
        length("--spine-tolerance", [&](double v) { m.spineTolerance = v; });
    } else if (option.is("--spine")) {
        length("--spine", [&](double v) { m.spine = v; });
    } else if (option.is("--hardback-wrap")) {
        length("--hardback-wrap", [&](double v) { m.hardBackWrap = v; });
    } else {
        return false;
    }
    return true;
}

// Runs after every argument is parsed, so it judges the final values. It returns the first problem
// found, or an empty string when the combination is usable. Example: --series a,b,c with --pages
// 220,310 gives "--pages names 2 page counts for 3 books of --series".
QString CheckCoverOptions(const RenderOptions& options) {
    if (!options.coverWrap.isEmpty() && !options.series.isEmpty())
        return "--cover-wrap dresses one book, --series a line-up: give one of them";
    // A --spine given on the command line must be positive; without it the spine comes from the
    // pages or from the file.
    if (options.cover.spine && *options.cover.spine <= 0.0) return "--spine wants a width above 0";
    // Per-book lists are checked only when given; an empty list means the shared measure serves
    // each book. A list with no --series compares against 0 books, so --trim 6x9in,5x8in alone is
    // refused.
    if (!options.seriesTrims.isEmpty() && options.seriesTrims.size() != options.series.size())
        return QString("--trim names %1 trim sizes for %2 books of --series")
            .arg(options.seriesTrims.size())
            .arg(options.series.size());
    if (!options.seriesPages.isEmpty() && options.seriesPages.size() != options.series.size())
        return QString("--pages names %1 page counts for %2 books of --series")
            .arg(options.seriesPages.size())
            .arg(options.series.size());
    return {};
}

}  // namespace vm
