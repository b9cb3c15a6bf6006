// The command-line options of pictures beyond the window: transparency,
// JPEG quality and batches.

#include <QRegularExpression>

#include "cli/render_options.h"
#include "platform/safe_file.h"

namespace vm {

// Follows the same contract as the other option parsers: false when args[i] is not one of its
// options, true otherwise, with any failure left in `error`. --transparent, --fit and --thumbnail
// are matched only as the exact argument; the others go through OptionAt.
bool ParsePictureOption(const QStringList& args, qsizetype& i, RenderOptions& options, QString& error) {
    const QString& arg = args[i];
    const OptionAt option(args, i, error);
    auto value = [&](const QString& name) { return option.value(name); };
    auto is = [&](const char* name) { return option.is(name); };
    if (arg == "--transparent") {
        options.transparent = true;
    } else if (arg == "--fit") {
        options.fit = true;
    } else if (is("--jpeg-quality")) {
        const auto text = value("--jpeg-quality");
        if (!text) return true;
        bool ok = false;
        const int quality = text->toInt(&ok);
        if (!ok || quality < 0 || quality > 100)
            error = "--jpeg-quality wants a number from 0 to 100, not \"" + *text + "\"";
        // The value is stored even when it is rejected; the caller stops at the non-empty error,
        // so a rejected quality is never drawn with.
        options.jpegQuality = quality;
    } else if (arg == "--thumbnail") {
        // --thumbnail SIZE SCENE OUT, as a desktop's thumbnailer entry calls it.
        if (i + 3 >= args.size()) {
            error = "--thumbnail wants SIZE SCENE.VLMK OUT.png";
            return true;
        }
        bool ok = false;
        const int size = args[i + 1].toInt(&ok);
        if (!ok || size < 16 || size > kMaxThumbnailSize) {
            error = QString("--thumbnail wants a size from 16 to %1, not \"%2\"").arg(kMaxThumbnailSize).arg(args[i + 1]);
            return true;
        }
        if (!args[i + 3].endsWith(".png", Qt::CaseInsensitive)) {
            error = "--thumbnail writes a .png, not \"" + args[i + 3] + "\"";
            return true;
        }
        // A thumbnail is a square, fitted picture of the scene. The thumbnail flag makes renderJob
        // skip its own New scene and only prepare the frame, not draw it.
        options.width = options.height = size;
        options.scene = ResolveCommandLinePath(args[i + 2]);
        options.out = ResolveCommandLinePath(args[i + 3]);
        options.fit = true;
        options.thumbnail = true;
        // Steps past the three consumed arguments, so the caller's ++i lands on the next option.
        i += 3;
    } else if (is("--batch")) {
        const auto text = value("--batch");
        if (!text) return true;
        options.batch = ResolveCommandLinePath(*text);
    } else if (is("--shard")) {
        const auto text = value("--shard");
        if (!text) return true;
        // K and N are 1 to 6 digits each; "2/4" gives k = 2 and n = 4. A non-match gives k = -1
        // and n = 0, which the range check rejects.
        static const QRegularExpression pattern("^(\\d{1,6})/(\\d{1,6})$");
        const auto match = pattern.match(*text);
        const int k = match.hasMatch() ? match.captured(1).toInt() : -1;
        const int n = match.hasMatch() ? match.captured(2).toInt() : 0;
        if (n < 1 || k < 0 || k >= n)
            error = "--shard wants K/N with 0 <= K < N, not \"" + *text + "\"";
        options.shard = k;
        options.shards = n;
    } else {
        return false;
    }
    return true;
}

// Runs after parsing. --transparent without a .png output is allowed when there is no --out (a
// video, for instance) or when --spin makes a spin page.
QString CheckPictureOptions(const RenderOptions& options) {
    if (options.transparent && !options.out.isEmpty() && !options.out.endsWith(".png", Qt::CaseInsensitive) &&
        options.spin == 0)
        return "--transparent needs a .png output";
    if (!options.batch.isEmpty() && !options.out.isEmpty())
        return "--batch takes the outputs from its out column; leave --out away";
    if (!options.batch.isEmpty() && !options.saveScene.isEmpty()) return "--batch cannot be used with --save-scene";
    // Only a split into more than one shard needs a batch, so "--shard 0/1" alone passes.
    if (options.shards > 1 && options.batch.isEmpty()) return "--shard needs --batch";
    return {};
}

}  // namespace vm
