// kalmora-mkbase: writes a synthetic normative base into an installation tree
// and lays out the templates of a program folder.
//
//   kalmora-mkbase --out ROOT [--seed N] [--kind G|M|4] [--size demo|large|N]
//                  [--base NB\NAME] [--name TEXT] [--without-optional] [--replace]
//                  [--stored-prices FILE] [--code-2022] [--own-modes] [--adjustments N]
//                  [--zamena-history few|N [--zamena-held-ends]] [--first-grade-machinists]
//                  [--correspondence-from SOURCE_BASE_FOLDER] [--edition-of LATER_BASE_FOLDER]
//                  [--soot-for EXCHANGE_FOLDER] [--tt-print] [--ukrup-variants]
//   kalmora-mkbase --templates PROGRAM_DIR
//   kalmora-mkbase --mds-catalogue PROGRAM_DIR  (after --templates)

#include "corrections/DemoCatalogue.h"
#include "platform/dbf/DbfError.h"
#include "tools/BaseGenerator.h"
#include "tools/CorrespondenceFiles.h"
#include "tools/EditionFiles.h"
#include "tools/ReleaseFiles.h"
#include "tools/SootForExchange.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Prints the reason to stderr under the program's name and answers exit code 1, so main can leave
// a failed check with return fail(...).
int fail(const QString& text)
{
    std::fprintf(stderr, "kalmora-mkbase: %s\n", qPrintable(text));
    return 1;
}

// A replacement history over the norms: "few" records a norm, or about N
// over the base.
QCommandLineOption zamenaHistoryOption()
{
    // The third argument makes the option take a value, which readZamenaHistory interprets; the
    // parser refuses --zamena-history with nothing after it.
    return QCommandLineOption(QStringLiteral("zamena-history"),
                              QStringLiteral("Write ZEN\\r_zamena.dbf with chains of every status over the norms: "
                                             "\"few\" a norm, or about N records over the base."),
                              QStringLiteral("few|N"));
}

// Turns the option into options.zamenaHistory: "few" becomes -1, a positive number stays itself.
// When the option is not given, the field keeps its default and the answer is true. False means
// the text was neither, and main then stops.
bool readZamenaHistory(const QCommandLineParser& parser, const QCommandLineOption& option, basegen::Options& options)
{
    if (!parser.isSet(option))
        return true;
    const QString v = parser.value(option);
    if (v == QLatin1String("few")) {
        options.zamenaHistory = -1;
        return true;
    }
    // Conversion fails on words, trailing letters and values beyond 64 bits. Zero and negatives
    // convert but are refused, so a typed -1 cannot pass for "few".
    bool ok = false;
    options.zamenaHistory = v.toLongLong(&ok);
    return ok && options.zamenaHistory > 0;
}

} // namespace

// Runs up to three jobs in a fixed order: templates, corrections catalogue, base. The first two
// come before the checks of the base options, so a wrong --seed or --size ends with code 1 after
// the templates have already been written. The follow-up steps at the end work on the finished
// base.
int main(int argc, char** argv)
{
    // The application object must exist before parser.process(app), which takes the arguments from
    // it.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a synthetic normative base and the templates."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Installation root to write the base into."),
                                 QStringLiteral("root"));
    const QCommandLineOption templates(QStringLiteral("templates"),
                                       QStringLiteral("Program folder to lay the templates out in."),
                                       QStringLiteral("folder"));
    const QCommandLineOption mds(
        QStringLiteral("mds-catalogue"),
        QStringLiteral(
            "Program folder whose installation gets the demo corrections catalogue (replacing the one there)."),
        QStringLiteral("folder"));
    // The last argument is the default text. parser.value gives it when the option is absent, so
    // the number check further down accepts a command line without --seed.
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the base (default 1)."),
                                  QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption kind(QStringLiteral("kind"), QStringLiteral("Base type code: G, M or 4 (default G)."),
                                  QStringLiteral("kind"), QStringLiteral("G"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("demo, large or a number of positions (default demo)."),
                                  QStringLiteral("size"), QStringLiteral("demo"));
    const QCommandLineOption base(QStringLiteral("base"),
                                  QStringLiteral("Base folder under the root, stored form (default NB\\DEMO_<kind>)."),
                                  QStringLiteral("folder"));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Name the base chooser shows."),
                                  QStringLiteral("text"));
    // Having no value name makes this a plain switch, read with isSet.
    const QCommandLineOption old(QStringLiteral("without-optional"),
                                 QStringLiteral("Write the layout of an older base, without the optional fields."));
    const QCommandLineOption replace(QStringLiteral("replace"),
                                     QStringLiteral("Replace a generated base already in the folder."));
    const QCommandLineOption storedPrices(
        QStringLiteral("stored-prices"),
        QStringLiteral("File of priced rates whose C1..C5 the rates it names store in its regions."),
        QStringLiteral("file"));
    const QCommandLineOption code2022(
        QStringLiteral("code-2022"),
        QStringLiteral("Kind G in the 2022 code mode: \"Т\" codes of four groups, the carriage norms \"Т03\"/\"Т04\" "
                       "and the road table \"22\"."));
    const QCommandLineOption ownModes(
        QStringLiteral("own-modes"),
        QStringLiteral("nb.ini with code modes of its own (KodRemontSbornik_GESN, KodPerevozki2022 and "
                       "BUR_MatProchie of [Calculation] set), for a second base beside a first one."));
    const QCommandLineOption plant(QStringLiteral("plant-faults"),
                                   QStringLiteral("Plant the faults the base checks find (kinds G and M)."));
    const QCommandLineOption oldContents(
        QStringLiteral("old-contents"),
        QStringLiteral("The resource collections' contents nodes in the old format of identifiers."));
    const QCommandLineOption adjustments(QStringLiteral("adjustments"),
                                         QStringLiteral("Write N base adjustments into Popravki\\."),
                                         QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption zamena = zamenaHistoryOption();
    const QCommandLineOption heldEnds(
        QStringLiteral("zamena-held-ends"),
        QStringLiteral("With --zamena-history: chain 1 of each norm ends at the consumption the norm holds its "
                       "resource with, so the replacement tables list a row a norm."));
    const QCommandLineOption firstGrade(
        QStringLiteral("first-grade-machinists"),
        QStringLiteral("Kind G: the machinists' line of every norm with machines is the rate З1000-0001."));
    // The option objects are kept because isSet and value look options up through them later. One
    // declared above but left out of this list would be rejected on the command line as unknown.
    parser.addOptions({out, templates, mds, seed, kind, size, base, name, old, replace, storedPrices, code2022,
                       ownModes, plant, oldContents, adjustments, zamena, heldEnds, firstGrade});
    // These modules register their own options on the same parser, which the run calls at the end
    // receive again. Registration must precede process, which ends the program on an unknown
    // option.
    basegen::addCorrespondenceOptions(parser);
    basegen::addEditionOptions(parser);
    basegen::addSootForOptions(parser);
    basegen::addReleaseOptions(parser);
    parser.process(app);

    if (!parser.isSet(out) && !parser.isSet(templates) && !parser.isSet(mds))
        return fail(QStringLiteral("nothing to do: give --out, --templates or --mds-catalogue"));
    try {
        if (parser.isSet(templates))
            basegen::writeTemplates(parser.value(templates));
        // The catalogue is made only when asked for; a false answer stops the run before a base is
        // begun.
        if (parser.isSet(mds) && !corrections::WriteDemoCatalogue(parser.value(mds)))
            return fail(QStringLiteral("the demo corrections catalogue could not be made"));
        if (!parser.isSet(out))
            return 0;

        basegen::Options options;
        // Shared by the conversions below, each of which sets it anew, so it has to be tested
        // before the next one.
        bool ok = false;
        options.seed = parser.value(seed).toULongLong(&ok);
        if (!ok)
            return fail(QStringLiteral("--seed takes a number"));
        const QString k = parser.value(kind);
        // The length is tested first because contains looks for a substring: it is true for an
        // empty text and for GM as well. The match is case-sensitive, so g is refused.
        if (k.size() != 1 || !QStringLiteral("GM4").contains(k))
            return fail(QStringLiteral("--kind takes G, M or 4"));
        // Only G, M and 4 get here, so narrowing to char loses nothing.
        options.kind = char(k[0].unicode());
        const QString s = parser.value(size);
        if (s == QLatin1String("demo"))
            options.size = basegen::Size::demo();
        else if (s == QLatin1String("large"))
            options.size = basegen::Size::large();
        else {
            // Anything but the two words must be a whole number of 1 or more: 500 gives
            // positionsOnly(500), while 0, 2.5 and Demo fail.
            const int n = s.toInt(&ok);
            if (!ok || n < 1)
                return fail(QStringLiteral("--size takes demo, large or a positive number"));
            options.size = basegen::Size::positionsOnly(n);
        }
        options.installRoot = parser.value(out);
        // Texts of options not given are empty here, and the generator receives them so. The
        // folder to work on afterwards comes back in r.baseFolder.
        options.baseFolder = parser.value(base);
        options.baseName = parser.value(name);
        options.withOptional = !parser.isSet(old);
        options.replace = parser.isSet(replace);
        options.storedPrices = parser.value(storedPrices);
        options.code2022 = parser.isSet(code2022);
        options.ownModes = parser.isSet(ownModes);
        options.plantFaults = parser.isSet(plant);
        options.oldContents = parser.isSet(oldContents);
        options.firstGradeMachinists = parser.isSet(firstGrade);
        // The default text 0 passes the check. A failed conversion also yields 0, so ok has to be
        // looked at too.
        options.adjustments = parser.value(adjustments).toInt(&ok);
        if (!ok || options.adjustments < 0)
            return fail(QStringLiteral("--adjustments takes a number"));
        if (!readZamenaHistory(parser, zamena, options))
            return fail(QStringLiteral("--zamena-history takes \"few\" or a number of records"));
        options.zamenaHeldEnds = parser.isSet(heldEnds);
        // Must follow readZamenaHistory, since 0 stands for no history; -1 and positive totals
        // pass.
        if (options.zamenaHeldEnds && options.zamenaHistory == 0)
            return fail(QStringLiteral("--zamena-held-ends needs --zamena-history"));

        QElapsedTimer timer;
        // Times the generation alone: elapsed is read before the follow-up steps run.
        timer.start();
        ui::SilentFeedback feedback;
        const basegen::Result r = basegen::generateBase(options, feedback);
        std::printf("%s: %d positions, %lld resource-part rows, %d regions in %.1f s\n", qPrintable(r.baseFolder),
                    r.positions, static_cast<long long>(r.resourceRows), r.regions, double(timer.elapsed()) / 1000.0);
        // The follow-up steps take r.baseFolder, as options.baseFolder may be empty. They run
        // after the summary is printed, so an exception in one ends with code 1 although the base
        // has been generated.
        basegen::runCorrespondenceOptions(parser, r.baseFolder,
                                          QDir(options.installRoot).filePath(QStringLiteral("NB")));
        basegen::runEditionOptions(parser, r.baseFolder, options.seed);
        basegen::runSootForOptions(parser, r.baseFolder);
        basegen::runReleaseOptions(parser, r.baseFolder, options);
        return 0;
    } catch (const dbf::DbfError& e) {
        return fail(e.Message());
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
}
