/*
 * Finds the technical-part documents that belong to a rate code or a collection, and keeps the
 * scale they are shown at. A lookup walks the index TT\tt.dbf and collects the rows whose OT..DO
 * range holds the code; the file name of such a row is then turned into the path of an .htm file
 * in the TT folder. Names taken from base data and links inside a document are both checked to
 * stay within that folder. The page bytes are decoded separately, by the charset they declare.
 */
#include "calculation/TTechTParts.h"

#include "collections/TForm1Sbornik.h"
#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/TSortCode.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// The ini file stores the position in this array, so reordering the entries changes what saved
// settings mean. ScaleFactor parses these texts, so each must be a whole number followed by one
// character.
const char* const kScales[TTechTParts::kScaleCount] = {"100%", "120%", "140%", "160%", "180%", "200%"};
const QString kScaleSection = QStringLiteral("TTechTDialog1");
const QString kScaleKey = QStringLiteral("Scale");

// The rows of the index in record order, closed on the way out.
template <typename Visit> bool forEachRow(const QString& ttFile, Visit visit)
{
    WDbfFile file;
    WDbfFile::TablePtr table;
    if (!file.Open(table, ttFile, 0))
        return false;
    // LINK is optional: a table without it yields rows with an empty link, while the other fields
    // are fetched by name on each row.
    dbf::Field* link = table->FindField("LINK");
    for (table->First(); !table->Eof(); table->Next()) {
        const auto bound = [&](const char* name) {
            return CodePage::fromOem(table->FieldByName(name).Bytes()).trimmed();
        };
        // The bounds are decoded from OEM and trimmed for comparing; FILENAME and NAME go out as
        // stored bytes, which is why DocumentOfRow does its own OEM decoding.
        visit(bound("OT"), bound("DO"),
              TTechTParts::Param1{table->FieldByName("FILENAME").AsString(), table->FieldByName("NAME").AsString(),
                                  link ? link->AsString() : QByteArray()});
    }
    file.Close(table);
    return true;
}

// A file name from base data that stays in its folder.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
           !StoredPath::isAbsolute(name);
}

std::optional<QString> documentInTT(const QString& pathNB, const QString& name)
{
    // Backslashes are refused as well as slashes, so a name such as ..\x.htm is rejected on every
    // platform.
    if (!isPlainFileName(name))
        return std::nullopt;
    const std::optional<QString> path = StoredPath::resolveInside(TTechTParts::TTFolder(pathNB), name);
    if (!path || !QFileInfo(*path).isFile())
        return std::nullopt;
    return path;
}

} // namespace

QString TTechTParts::ScaleText(int index)
{
    return index >= 0 && index < kScaleCount ? QString::fromLatin1(kScales[index]) : QString();
}

// Drops the percent sign and scales: index 2 gives "140%", then 140, then about 1.4. An index out
// of range has an empty text and gives 0, not 1.
float TTechTParts::ScaleFactor(int index)
{
    return float(ScaleText(index).chopped(1).toInt()) * 0.01f;
}

int TTechTParts::ReadScale(const QString& iniFile)
{
    int index = 0;
    WIniFile().ReadInteger(iniFile, kScaleSection, kScaleKey, index);
    // A stored number outside the table falls back to 0, which is 100%.
    return index >= 0 && index < kScaleCount ? index : 0;
}

void TTechTParts::WriteScale(const QString& iniFile, int index)
{
    WIniFile().WriteInteger(iniFile, kScaleSection, kScaleKey, index);
}

// Returns the number of rows put into parts, which is cleared first, so a code that is blank or
// cannot be split leaves it empty. The alternative-code search needs no library and therefore
// comes before the m_dll check.
int TTechTParts::FindTechParts(const QString& ttFile, const QString& code, const QString& baseType,
                               std::vector<Param1>& parts, bool alt) const
{
    parts.clear();
    if (alt)
        return FindTechPartsByAltKod(ttFile, code, parts);
    if (!m_dll)
        return 0;
    const char kind = baseType.isEmpty() ? '\0' : baseType.at(0).toLatin1();
    const ClGetKod codes(*m_dll, baseType);
    ClGetKod::Parts key;
    if (code.trimmed().isEmpty() || !codes.SplitKod(code, kind, false, key))
        return 0;
    const QByteArray wanted = key.joined();
    forEachRow(ttFile, [&](const QString& from, const QString& to, const Param1& row) {
        ClGetKod::Parts low, high;
        // A row is passed over when either bound cannot be split; the walk goes on with the next
        // one.
        if (!codes.SplitKod(from, kind, false, low) || !codes.SplitKod(to, kind, false, high))
            return;
        // Both ends are inclusive, so a row with equal OT and DO matches that single code. The
        // joined keys compare as bytes, which is why all three are split with the same kind and
        // flag.
        if (low.joined() <= wanted && wanted <= high.joined())
            parts.push_back(row);
    });
    return int(parts.size());
}

// Compares whole codes by TSortCode order instead of splitting them, again with inclusive bounds.
// The code is trimmed because forEachRow trims the bounds too.
int TTechTParts::FindTechPartsByAltKod(const QString& ttFile, const QString& code, std::vector<Param1>& parts)
{
    parts.clear();
    const TSortCode key(CodePage::toAnsi(code.trimmed()));
    forEachRow(ttFile, [&](const QString& from, const QString& to, const Param1& row) {
        if (TSortCode(CodePage::toAnsi(from)) <= key && key <= TSortCode(CodePage::toAnsi(to)))
            parts.push_back(row);
    });
    return int(parts.size());
}

QString TTechTParts::TTFile(const QString& pathNB)
{
    // The folder name is appended directly, so pathNB must already end with a separator.
    return pathNB + QStringLiteral("TT\\tt.dbf");
}

std::optional<QString> TTechTParts::DocumentOfRow(const QString& pathNB, const QByteArray& fileName)
{
    QString name = CodePage::fromOem(fileName).trimmed();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension is replaced: 01.02.doc becomes 01.02.htm. A dot in first place is
    // not taken for an extension.
    if (dot > 0)
        name.truncate(dot);
    return documentInTT(pathNB, name + QStringLiteral(".htm"));
}

QString TTechTParts::SbornikFileName(const QString& kodSbornik, const QString& baseType) const
{
    if (kodSbornik.isEmpty() || !m_dll)
        return {};
    QString name = CodePage::fromAnsi(m_dll->TIP_fail(CodePage::toAnsi(kodSbornik.left(1)))) + kodSbornik.mid(1);
    // For such a base only the first dot changes: a name ending in 12.3.4 ends in 12_3.4.
    if (WNormBaseInfo::IsMtsn(baseType)) {
        const qsizetype dot = name.indexOf(u'.');
        if (dot >= 0)
            name[dot] = u'_';
    }
    return name;
}

std::optional<QString> TTechTParts::DocumentOfSbornik(const QString& pathNB, const QString& kodSbornik,
                                                      const QString& baseType) const
{
    return documentInTT(pathNB, SbornikFileName(kodSbornik, baseType) + QStringLiteral(".htm"));
}

QString TTechTParts::TTFolder(const QString& pathNB)
{
    return StoredPath::resolve(pathNB + QStringLiteral("TT"));
}

std::optional<QString> TTechTParts::ResourceInside(const QString& ttFolder, const QString& localPath)
{
    const QString folder = QDir::cleanPath(ttFolder);
    const QString relative = QDir(folder).relativeFilePath(QDir::cleanPath(localPath));
    // The relative path is absolute when the two paths have no common root, as on different
    // Windows drives.
    if (relative.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(relative))
        return std::nullopt;
    const std::optional<QString> path = StoredPath::resolveInside(folder, relative);
    if (!path)
        return std::nullopt;
    const QFileInfo file(*path);
    const QString root = QDir(folder).canonicalPath();
    // Canonical paths follow symbolic links, so a link inside the folder that leads out of it is
    // refused. The added slash keeps a sibling such as TT2 from passing as TT.
    if (!file.isFile() || root.isEmpty() || !file.canonicalFilePath().startsWith(root + u'/'))
        return std::nullopt;
    return path;
}

QString TTechTParts::DecodeHtml(const QByteArray& bytes)
{
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Only the first 2048 bytes are searched for the charset. The two Cyrillic code pages go
    // through CodePage, so they do not depend on the codecs Qt was built with.
    const QString name = charset.match(QString::fromLatin1(bytes.left(2048))).captured(1).toLower();
    if (name == u"windows-1251" || name == u"cp1251")
        return CodePage::fromAnsi(bytes);
    if (name == u"cp866" || name == u"ibm866")
        return CodePage::fromOem(bytes);
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    // Qt gives an invalid decoder for a charset it does not support; the page is then read as
    // UTF-8.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

QList<TTechTParts::Sbornik> TTechTParts::ListSborniki(TForm1& form, const QString& pathNB, const QString& baseType)
{
    QList<Sbornik> list;
    WDbfFile file;
    WDbfFile::TablePtr table;
    if (!file.OpenEx(table, pathNB + QStringLiteral("ZEN\\n_knig.dbf"), 1, false,
                     {{QStringLiteral("TS_IND"), QStringLiteral("TIP+SBOR"), {}}}, QStringLiteral("TS_IND")))
        return list;
    // Encoded to OEM once, since ROST is compared as stored bytes.
    const QByteArray mainRow = CodePage::toOem(u"А");
    const TForm1Sbornik sborniki(form);
    for (table->First(); !table->Eof(); table->Next()) {
        if (table->FieldByName("ROST").AsString() != mainRow)
            continue;
        const QByteArray tip = table->FieldByName("TIP").AsString();
        const QByteArray sbor = TForm1Sbornik::Padded3(table->FieldByName("SBOR").AsString());
        const QByteArray tabl = TForm1Sbornik::Padded3(table->FieldByName("TABL").AsString());
        list.append({sborniki.MakeKodSbornikaByType(tip, sbor, tabl, baseType), TForm1Sbornik::RowName(*table)});
    }
    file.Close(table);
    return list;
}
