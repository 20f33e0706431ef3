/*
 * Runs technical-part lookup, document resolution, collection naming, scale storage and HTML
 * decoding against a demo base on disk. The fixture builds the base, then individual tests write
 * their own range table and document files under its TT folder. Range tests write the table first
 * and query it through the form's shared state, comparing file names in record order. Path tests
 * plant real files both inside and outside TT, so a refusal can be told apart from a missing file.
 */
#include "calculation/TTechTParts.h"

#include "collections/TForm1Sbornik.h"
#include "core/DeclaredTable.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "support/DemoBaseFixture.h"

#include <QFile>

namespace {

using core_test::oem;
using Param1 = TTechTParts::Param1;

// Creates the parent directories first, since QFile does not make them when opening for writing.
// The ASSERT leaves just this helper on failure; the calling test carries on.
void save(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class TechTParts : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        folder = root + QStringLiteral("/NB/DEMO_G");
        pathNB = QStringLiteral("K:\\NB\\DEMO_G\\");
        StoredPath::setDriveRoot(u'K', root);
        // norms holds pointers into plan.positions, so the plan must not be rebuilt or resized
        // while a test uses them.
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm)
                norms.push_back(&p);
        // Sorting by key lets tests treat indices as range order: norms[1] falls between norms[0]
        // and norms.back().
        std::sort(norms.begin(), norms.end(), [](auto* a, auto* b) { return a->key < b->key; });
    }

    // Replaces any earlier table. Rows are taken by value, so dropping LINK from them leaves the
    // caller's rows intact.
    void writeTT(QList<core_test::Row> rows, bool withLink = true)
    {
        QFile::remove(folder + QStringLiteral("/TT/tt.dbf"));
        for (core_test::Row& r : rows)
            if (!withLink)
                r.remove("LINK");
        core_test::makeDeclaredTable(folder + QStringLiteral("/TT/tt.dbf"), schema::TableId::TechT, rows, withLink);
    }
    // OT and DO are the two ends of the code range and are stored in the OEM code page, as is
    // NAME, which is derived from the file: "wide" gives "Часть wide". FILENAME and LINK go in as
    // raw bytes.
    static core_test::Row row(const QString& from, const QString& to, const QByteArray& file,
                              const QByteArray& link = {})
    {
        return {{"OT", oem(from)},
                {"DO", oem(to)},
                {"FILENAME", file},
                {"NAME", oem(QStringLiteral("Часть ") + QString::fromLatin1(file))},
                {"LINK", link}};
    }
    // Each lookup also checks that the returned count equals the number of parts filled in. alt
    // switches to the comparison by numeric digit runs.
    std::vector<Param1> find(const QString& code, bool alt = false) const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        std::vector<Param1> parts;
        const int n =
            TTechTParts(state.CommonDll.get()).FindTechParts(TTechTParts::TTFile(pathNB), code, "G", parts, alt);
        EXPECT_EQ(n, int(parts.size()));
        return parts;
    }
    // Keeps the order of the parts, so comparing lists checks record order as well as content.
    static QList<QByteArray> files(const std::vector<Param1>& parts)
    {
        QList<QByteArray> list;
        for (const Param1& p : parts)
            list.append(p.FILENAME);
        return list;
    }

    QString folder, pathNB;
    std::vector<const basegen::Position*> norms;
};

TEST_F(TechTParts, RangesHoldingTheCodeAreFoundInRecordOrder)
{
    // Six norms are the minimum that keeps c (index 4) and z (the last) distinct; with five, z
    // would also fall inside "wide".
    ASSERT_GE(norms.size(), 6u);
    const QString a = norms[0]->code, b = norms[2]->code, c = norms[4]->code, z = norms.back()->code;
    // Both ends of a range are inclusive: c closes "wide" and opens "tail", so it finds both. The
    // "bad" rows have one end that is not a norm code, and no lookup may return them.
    writeTT({row(a, c, "wide", "p2"), row(b, b, "one"), row(QStringLiteral("не код"), z, "bad"),
             row(a, QStringLiteral("Q"), "bad2"), row(c, z, "tail")});
    struct Case {
        QString code;
        QList<QByteArray> files;
    };
    const Case cases[] = {
        {a, {"wide"}}, {b, {"wide", "one"}}, {c, {"wide", "tail"}},         {norms[3]->code, {"wide"}},
        {z, {"tail"}}, {QString(), {}},      {QStringLiteral("мусор"), {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code.toStdString());
        EXPECT_EQ(files(find(k.code)), k.files);
    }
    EXPECT_EQ(find(a).front().LINK, "p2");
    EXPECT_EQ(find(a).front().NAME, oem(QStringLiteral("Часть wide")));
}

TEST_F(TechTParts, ATableWithoutLinksOrWithoutAFileFindsNoAnchorOrNothing)
{
    writeTT({row(norms[0]->code, norms.back()->code, "all")}, false);
    const std::vector<Param1> parts = find(norms[1]->code);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].LINK.isEmpty());
    // With the table file gone, the same code that matched a moment ago must give an empty result
    // and a zero count.
    QFile::remove(folder + QStringLiteral("/TT/tt.dbf"));
    EXPECT_TRUE(find(norms[1]->code).empty());
}

TEST_F(TechTParts, TheAlternativeLookUpComparesDigitRunsAsNumbers)
{
    // As text, "10" sorts before "2"; as numbers, 10 lies in 2..10 and 10..20 but not in 2..9.
    // Likewise А1-10 is past А1-9, although plain text order would place it inside the range.
    // Spaces around " 3 " are ignored.
    writeTT({row("2", "9", "low"), row("10", "20", "high"), row("2", "10", "both"),
             row(QStringLiteral("А1-1"), QStringLiteral("А1-9"), "letters")});
    struct Case {
        QString code;
        QList<QByteArray> files;
    };
    const Case cases[] = {{" 3 ", {"low", "both"}},
                          {"10", {"high", "both"}},
                          {"15", {"high"}},
                          {"1", {}},
                          {QStringLiteral("А1-5"), {"letters"}},
                          {QStringLiteral("А1-10"), {}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code.toStdString());
        EXPECT_EQ(files(find(k.code, true)), k.files);
    }
}

TEST_F(TechTParts, OnlyPlainFileNamesInsideTheFolderAreDocuments)
{
    save(folder + QStringLiteral("/TT/Part_A.HTM"), "<html>a</html>");
    // This file and sub/b.htm exist, so names such as "../x.htm" and "sub/b.htm" must be refused
    // for their form, not because nothing is there.
    save(folder + QStringLiteral("/x.htm"), "<html>outside</html>");
    save(folder + QStringLiteral("/TT/sub/b.htm"), "<html>b</html>");
    struct Case {
        QByteArray fileName;
        bool found;
    };
    // The accepted names show that the extension is replaced, case is ignored and trailing spaces
    // are dropped: "part_a.doc" leads to Part_A.HTM.
    const Case cases[] = {{"part_a.doc", true}, {"PART_A", true},      {"part_a.htm  ", true}, {"missing.doc", false},
                          {"..\\x.htm", false}, {"../x.htm", false},   {"/etc/x", false},      {"a\\b.htm", false},
                          {"sub/b.htm", false}, {"sub\\b.htm", false}, {"K:x.htm", false},     {"", false},
                          {"..", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fileName.toStdString());
        const std::optional<QString> doc = TTechTParts::DocumentOfRow(pathNB, k.fileName);
        // Must be an ASSERT, as doc is dereferenced only after its presence matches the
        // expectation.
        ASSERT_EQ(doc.has_value(), k.found);
        if (doc) {
            EXPECT_EQ(QFileInfo(*doc).canonicalFilePath(),
                      QFileInfo(folder + QStringLiteral("/TT/Part_A.HTM")).canonicalFilePath());
        }
    }
}

TEST_F(TechTParts, ResourcesLoadOnlyFromInsideTheFolder)
{
    const QString tt = folder + QStringLiteral("/TT");
    save(tt + QStringLiteral("/doc.files/Image.PNG"), "png");
    save(folder + QStringLiteral("/secret.txt"), "secret");
    // The link sits inside TT but its target does not, so containment has to be judged on the
    // resolved path.
    QFile::link(folder + QStringLiteral("/secret.txt"), tt + QStringLiteral("/link.txt"));
    EXPECT_TRUE(TTechTParts::ResourceInside(tt, tt + QStringLiteral("/doc.files/image.png")).has_value());
    // "/../secret.txt" begins with the TT path as text, so a bare prefix comparison would accept
    // it. The last entry exists inside TT but is a directory, not a file.
    for (const QString& path : {tt + QStringLiteral("/../secret.txt"), folder + QStringLiteral("/secret.txt"),
                                tt + QStringLiteral("/link.txt"), QStringLiteral("/etc/passwd"),
                                tt + QStringLiteral("/doc.files/none.png"), tt + QStringLiteral("/doc.files")})
        EXPECT_FALSE(TTechTParts::ResourceInside(tt, path).has_value()) << path.toStdString();
}

TEST_F(TechTParts, CollectionDocumentsAreNamedByThePriceFileLetter)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const TTechTParts parts(state.CommonDll.get());
    struct Case {
        QString code, type, name;
    };
    // The leading Cyrillic letter becomes Latin, Е to e and Ц to z, while later letters stay, as
    // in "e1-Б". For type M the first dot alone turns into an underscore: Е3.1.5 gives e3_1.5.
    // Type G keeps its dots.
    const Case cases[] = {{QStringLiteral("Е01"), "G", "e01"},
                          {QStringLiteral("Ц12"), "G", "z12"},
                          {QStringLiteral("Е3.1"), "M", "e3_1"},
                          {QStringLiteral("Е3.1.5"), "M", "e3_1.5"},
                          {QStringLiteral("Е1-Б"), "4", QStringLiteral("e1-Б")},
                          {QStringLiteral("Е3.1"), "G", "e3.1"},
                          {QString(), "G", QString()}};
    for (const Case& k : cases)
        EXPECT_EQ(parts.SbornikFileName(k.code, k.type), k.name) << k.code.toStdString();
    // The derived name is e01, so finding E01.htm also shows that case is ignored.
    save(folder + QStringLiteral("/TT/E01.htm"), "<html/>");
    EXPECT_TRUE(parts.DocumentOfSbornik(pathNB, QStringLiteral("Е01"), "G").has_value());
    EXPECT_FALSE(parts.DocumentOfSbornik(pathNB, QStringLiteral("Е02"), "G").has_value());
}

TEST_F(TechTParts, CollectionsAreListedWithTheirCodesAndTheCurrentOneStays)
{
    SbornikState& sbornik = PartOf<SbornikState>(*form);
    // Marker values that no listing step may leave changed; they are read back after the loop.
    sbornik.CurSbornik.TIP = "x";
    sbornik.CurSbornik.SBOR = "yyy";
    const QList<TTechTParts::Sbornik> list = TTechTParts::ListSborniki(*form, pathNB, "G");
    ASSERT_EQ(list.size(), plan.collections.size());
    for (int i = 0; i < list.size(); ++i) {
        const basegen::Collection& c = plan.collections[i];
        EXPECT_EQ(list[i].Kod, TForm1Sbornik(*form).MakeKodSbornikaByType(c.tip, c.sbor, c.tabl, "G"));
        // Needed beside the next check, because every string starts with an empty one. The prefix
        // test allows a listed name to be shorter than the planned one.
        EXPECT_FALSE(list[i].Naim.isEmpty());
        EXPECT_TRUE(c.name.startsWith(list[i].Naim)) << list[i].Naim.toStdString();
        EXPECT_EQ(list[i].Item(), list[i].Kod + ": \"" + list[i].Naim + "\"");
    }
    EXPECT_EQ(sbornik.CurSbornik.TIP, "x");
    EXPECT_EQ(sbornik.CurSbornik.SBOR, "yyy");
}

TEST_F(TechTParts, TheStoredScaleOutsideTheListIsTheFirstItem)
{
    const QString ini = dir.file(QStringLiteral("k.ini"));
    EXPECT_EQ(TTechTParts::ReadScale(ini), 0);
    // Indices 0 to 5 are the accepted range; 6 is the first value past it and falls back to 0, as
    // do -1 and 9.
    for (const auto& [stored, index] : std::vector<std::pair<int, int>>{{3, 3}, {5, 5}, {9, 0}, {-1, 0}, {6, 0}}) {
        WIniFile().WriteInteger(ini, "TTechTDialog1", "Scale", stored);
        EXPECT_EQ(TTechTParts::ReadScale(ini), index) << stored;
    }
    EXPECT_FLOAT_EQ(TTechTParts::ScaleFactor(3), 1.6f);
    EXPECT_EQ(TTechTParts::ScaleText(5), "200%");
}

TEST_F(TechTParts, DocumentsInWindowsTextAreDecodedByTheirCharset)
{
    // Cyrillic text has different bytes in all three encodings, so decoding with the wrong charset
    // would not yield this string.
    const QString text = QStringLiteral("Общие положения");
    const QByteArray head = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
    EXPECT_TRUE(TTechTParts::DecodeHtml(head + "windows-1251\"></head><body>" + CodePage::toAnsi(text)).contains(text));
    EXPECT_TRUE(TTechTParts::DecodeHtml(head + "utf-8\"></head><body>" + text.toUtf8()).contains(text));
    EXPECT_TRUE(TTechTParts::DecodeHtml(head + "cp866\"></head><body>" + CodePage::toOem(text)).contains(text));
}

} // namespace
