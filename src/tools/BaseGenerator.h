#pragma once
// Generator of synthetic, consistent normative bases and of the installation
// tree that lists them (docs/FORMATS.md, "Base layout").
//
// 1. Same options, same bytes: every number comes from the seed, nothing from
//    the clock, nothing from the order of a hash.
// 2. Every resource of a resource part is a position of the base (kind "4":
//    an ABC code of the dictionaries with its prices in ZEN\z_poz_a.dbf);
//    every position hangs under a node of the contents and belongs to a
//    collection of ZEN\n_knig.dbf; every region has its field groups in every
//    price file.
// 3. Tables are written through the dBASE engine from the declared layouts
//    (schema::Table::fieldsFor), with or without the optional fields.

#include "platform/ui/Feedback.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace basegen {

struct Region;

// Stored paths of the installation use this drive letter for the installation
// root (the parent of the program folder): "K:\NB\DEMO_G\". The program maps it
// with StoredPath::setDriveRoot(kInstallDrive, root).
inline constexpr char16_t kInstallDrive = u'K';

struct Size {
    int positions = 0;       // positions of ZEN\o_poz.dbf (norms and resources)
    qint64 resourceRows = 0; // records of ZEN\r_poz_c.dbf, about
    int regions = 0;         // rows of rayon.dbf: pairs of base-price and current-price regions

    static Size demo() { return {400, 1500, 6}; }
    static Size large() { return {100000, 2000000, 80}; }
    // n positions, twenty resource-part rows a position, regions growing with n.
    static Size positionsOnly(int n);
};

struct Options {
    quint64 seed = 1;
    char kind = 'G'; // base type code: 'G', 'M' or '4'
    Size size = Size::demo();
    // False: the layout of an older base, without the optional fields.
    bool withOptional = true;
    // The installation root: SM_R\, the dictionaries folder NB\ and the bases.
    QString installRoot;
    // The base folder under the root, in stored form; empty: "NB\DEMO_<kind>".
    QString baseFolder;
    // The name the base chooser shows; empty: a name after the kind.
    QString baseName;
    // Replace a generated base (a folder holding nb.ini) that is in the way.
    bool replace = false;
    // A file of priced rates (tools/StoredPrices.h): the rates it names get
    // its C1..C5 as their stored figures in its regions. Empty: none.
    QString storedPrices;
    // Kind "G" in the 2022 code mode (nb.ini KodPerevozki2022 = 1): "Т" codes
    // of four groups, the carriage norms "Т03"/"Т04" beside "Х310", the road
    // table "22", and the transport calculations on the "Т" norms.
    bool code2022 = false;
    // nb.ini modes of its own, unlike a base of the defaults beside it: the
    // keys KodRemontSbornik_GESN, KodPerevozki2022 and BUR_MatProchie of
    // [Calculation] are 1. The tables are as without it.
    bool ownModes = false;
    // Faults for the base checks planted after the base is written
    // (tools/PlantFaults.h); kinds "G" and "M". It varies the transport data too.
    bool plantFaults = false;
    // The transport data of the transport tests: the materials' varied over
    // every source of transport costs (docs/FORMATS.md). A base of 10,000
    // positions or more has them too.
    bool variedTransport = false;
    // The resource collections' contents nodes in the old format of
    // identifiers (their own TIP+SBOR), as bases before the current format
    // hold them. False: the current format
    // (docs/FORMATS.md, Generated bases).
    bool oldContents = false;
    // Base adjustments written into Popravki\ (tools/Adjustments.h), three
    // ranges each; 0: none.
    int adjustments = 0;
    // A replacement history with chains of every status over the norms
    // (tools/ZamenaHistory.h): 0 none, -1 a few records a norm, else about
    // that many records over the base.
    qint64 zamenaHistory = 0;
    // With zamenaHistory: chain 1 of each norm ends at the consumption the
    // norm holds its resource with, so the replacement tables list a row a
    // norm (tools/ZamenaHistory.h). Without a history nothing changes.
    bool zamenaHeldEnds = false;
    // Kind "G": the machinists' line of every norm with machines is the
    // first-grade rate "З1000-0001" (otherwise a machinists' grade
    // "З1000-00NN").
    bool firstGradeMachinists = false;
};

struct Result {
    QString baseFolder; // on this machine
    QString storedDir;  // DIR of its row in SM_R\instal.dbf
    int positions = 0;
    qint64 resourceRows = 0;
    int regions = 0;
    bool cancelled = false; // the feedback asked to stop; nothing of the base is left
};

// Writes the base, the dictionaries folder (tables that are missing) and the
// installation table with the work folders. Throws std::runtime_error (bad
// options, a folder in the way, cancelled) or dbf::DbfError.
Result generateBase(const Options& options, ui::Feedback& feedback);

// Writes the transport calculations of a base folder, replacing them:
// TR_CALC\Nadbavki.dbf (extra charges 0, 5, 10 %), TR_CALC\Perevozka.dbf
// (road table "05", tractor table "07") and TR_CALC\ktr.dbf with, in every
// region, `perRegion` calculations numbered from 1, of the representatives in
// turn and classes 1 to 4, each of four elements in two groups with whole
// shares and the tariff their shares give. An element's tariff is the price
// of its carriage norm "Х310-…" in the region (carriageNormPrice). Then one
// calculation for every region ("*" its region codes and its elements'),
// number perRegion + 1, priced in the first region. IDs count up across the
// regions. With code2022 the tables are coded "Т" (and the road table "22" is
// added): the norms are "Т03-…" and "Т04-…", priced as the "Т" positions are.
void writeTransportCalcs(const QString& baseFolder, const QList<Region>& regions, const QStringList& representatives,
                         int perRegion, bool withOptional = true, bool code2022 = false);

// Lays out the templates the program folder holds (every table the schema
// places there), empty, replacing what is there.
void writeTemplates(const QString& programDir);

} // namespace basegen
