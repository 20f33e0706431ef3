/*
 * Turns an exchange folder into the list of collections a base can take, and compares the settings
 * of two nb.ini files. Scan drives the listing: each data file's stem gives a code, the code names
 * the section to read in the description, and the description is then weighed against the base
 * kind. Nothing is kept between calls; results travel through the arguments. ReadDescription
 * therefore relies on description.Code being filled before the call, as Scan does with
 * CodeFromStem.
 */
#include "import/SbornikFolder.h"

#include "core/WIniFile.h"

#include <QDir>
#include <QFileInfo>

namespace ImpEx::SbornikFolder {

namespace {

struct Pair {
    char16_t latin;
    char16_t cyrillic;
};

// Searched in both directions, so a letter may stand only once on its side or the way back would
// change. Only capitals are held: callers upper-case first. Some pairs do not look alike, such as
// G and Ж or L and З.
constexpr Pair kPairs[] = {{u'E', u'Е'}, {u'G', u'Ж'}, {u'P', u'П'}, {u'R', u'Р'}, {u'K', u'К'},
                           {u'C', u'С'}, {u'L', u'З'}, {u'Y', u'У'}, {u'X', u'Х'}, {u'Z', u'Ц'},
                           {u'M', u'М'}, {u'A', u'Э'}, {u'B', u'Б'}, {u'T', u'Т'}};

QChar toCyrillic(QChar c)
{
    for (const Pair& p : kPairs)
        if (c == QChar(p.latin))
            return QChar(p.cyrillic);
    return QChar();
}

QChar toLatin(QChar c)
{
    for (const Pair& p : kPairs)
        if (c == QChar(p.cyrillic))
            return QChar(p.latin);
    return QChar();
}

} // namespace

// Drops the first character and converts just the second and the last: "OE01A" gives "Е01Э".
// Letters in between are upper-cased but stay in their own alphabet.
QString CodeFromStem(const QString& stem)
{
    if (stem.size() < 2)
        return {};
    const QChar first = toCyrillic(stem.at(1).toUpper());
    if (first.isNull())
        return {};
    QString code = (QString(first) + stem.mid(2)).toUpper();
    const QChar last = code.back();
    if (last.isLetter()) {
        const QChar c = toCyrillic(last);
        // A last letter without a pair, or one that is Cyrillic already, stays as it is.
        if (!c.isNull())
            code.back() = c;
    }
    return code;
}

QString LatinFileName(const QString& name)
{
    QString out = name;
    for (QChar& c : out) {
        // The lookup upper-cases, so a small Cyrillic letter comes out as a Latin capital:
        // "е01.dbf" becomes "E01.dbf". Characters without a pair keep their case.
        const QChar l = toLatin(c.toUpper());
        if (!l.isNull())
            c = l;
    }
    return out;
}

QString DisplayCode(const QString& code)
{
    // The empty test must come first, since back() needs at least one character.
    if (code.isEmpty() || code.back().isDigit())
        return code;
    return code.left(code.size() - 1) + u'-' + code.back();
}

QString BaseKindCaption(const QString& baseKindText)
{
    const QChar k = baseKindText.isEmpty() ? QChar() : baseKindText.at(0);
    if (k == u'4')
        return QStringLiteral("1984");
    if (k == u'1')
        return QStringLiteral("1991");
    if (k == u'M')
        return QStringLiteral("МТСН");
    if (k == u'G')
        return QStringLiteral("ГЭСН");
    return {};
}

bool ReadDescription(const QString& path, INI_SBORNIK& description)
{
    if (path.isEmpty() || !QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
        return false;
    WIniFile ini;
    QString kind;
    QString name;
    ini.ReadString(path, description.Code, QStringLiteral("Тип базы"), kind);
    // The kind alone picks the pair of keys: a section with "Тип базы" but no "Наименование" is
    // refused, not tried again with the Latin keys.
    if (!kind.isEmpty()) {
        ini.ReadString(path, description.Code, QStringLiteral("Наименование"), name);
    } else {
        ini.ReadString(path, description.Code, QStringLiteral("TypBase"), kind);
        ini.ReadString(path, description.Code, QStringLiteral("Naim"), name);
    }
    if (kind.isEmpty() || name.isEmpty())
        return false;
    // Written only once both values are there, so a false return leaves the caller's description
    // untouched.
    description.BaseKind = kind;
    description.Name = name;
    return true;
}

bool Fits(const INI_SBORNIK& description, char baseKind, bool mtsnIntoGesn)
{
    const QChar kind = description.BaseKind.isEmpty() ? QChar() : description.BaseKind.at(0);
    // The flag replaces the ordinary rule, it does not widen it: with it set, a "G" description no
    // longer fits a base 'G'.
    if (!mtsnIntoGesn)
        return kind == QChar::fromLatin1(baseKind);
    return description.Code.startsWith(u'У') && baseKind == 'G' && kind == u'M';
}

bool Scan(const QString& folder, char baseKind, bool mtsnIntoGesn, CMIniSborniki& found,
          const std::function<bool(int)>& beforeFile)
{
    found.clear();
    const QDir dir(folder);
    // The lower-cased key lets "OE01.DBF" find "SBOR_E01.INI" where file names are case-sensitive.
    // Of two names differing only in case, the one listed later wins.
    QMap<QString, QString> descriptions; // lower-cased name -> name
    for (const QString& name : dir.entryList({QStringLiteral("sbor_*.ini")}, QDir::Files))
        descriptions.insert(name.toLower(), name);
    const QStringList files = dir.entryList({QStringLiteral("O*.DBF")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // Called for files that turn out not to fit as well, so the number passed can repeat from
        // one call to the next.
        if (beforeFile && !beforeFile(int(found.size())))
            return false;
        const QString stem = QFileInfo(file).completeBaseName();
        INI_SBORNIK d;
        d.Code = CodeFromStem(stem);
        if (d.Code.isEmpty())
            continue;
        const QString ini =
            descriptions.value((QStringLiteral("sbor_") + stem.mid(1) + QStringLiteral(".ini")).toLower());
        if (!ini.isEmpty() && ReadDescription(dir.filePath(ini), d) && Fits(d, baseKind, mtsnIntoGesn))
            found.insert(d.Code, d);
    }
    return true;
}

bool SameBaseSettings(const QString& baseNbIni, const QString& folderNbIni,
                      const std::function<bool(const QString&)>& ask)
{
    // Each missing file asks its own question, and a Yes does not skip the comparison below, which
    // may ask once more.
    for (const QString& path : {baseNbIni, folderNbIni})
        if (!QFileInfo(path).isFile() &&
            !ask(QStringLiteral("Не найден файл \n") + QDir::toNativeSeparators(path) +
                 QStringLiteral(". Проверка соответствия признаков учета ЗПМ отдельно от ЭМ (параметр "
                                "\"C4IsNotIncludedInC3\") не возможна.\n\nПродолжить загрузку?")))
            return false;
    auto read = [](const QString& path) {
        bool on = false;
        WIniFile().ReadBool(path, QStringLiteral("Calculation"), QStringLiteral("C4IsNotIncludedInC3"), on);
        return on;
    };
    if (read(baseNbIni) == read(folderNbIni))
        return true;
    return ask(QStringLiteral("Несоответствие признаков учета ЗПМ отдельно от ЭМ (параметр \"C4IsNotIncludedInC3\" "
                              "файлов nb.ini) в НБ и в загружаемых сборниках.\n\nПродолжить загрузку?"));
}

} // namespace ImpEx::SbornikFolder
