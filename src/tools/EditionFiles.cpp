#include "tools/EditionFiles.h"

#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "tools/Random.h"

#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace basegen {

namespace {

const QString kEditionOption = QStringLiteral("edition-of");
const QString kEditionList = QStringLiteral("edition.txt");

QByteArray editionKey(dbf::Table& t, bool withPoz = true)
{
    QByteArray key = t.FieldByName("TIP").AsString().leftJustified(1, ' ') +
                     t.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                     t.FieldByName("TABL").AsString().leftJustified(3, ' ');
    if (withPoz)
        key += t.FieldByName("POZ").AsString().leftJustified(3, ' ');
    return key;
}

void copyEditionTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        if (!QFile::copy(source, target))
            throw std::runtime_error(("cannot copy " + source).toStdString());
    }
}

// A name row's text with the mark of the earlier edition, within the field.
QString renamed(const QString& text, int size)
{
    const QString mark = QStringLiteral(" (прежн.)");
    return text.trimmed().left(size - int(mark.size())) + mark;
}

void rename(dbf::Table& t, EditionChange& change)
{
    dbf::Field& oem = t.FieldByName("NAIM");
    change.before = oem.AsString();
    const QString text = renamed(CodePage::fromOem(oem.AsString()), oem.Size());
    t.Edit();
    oem.SetAsString(CodePage::toOem(text));
    if (dbf::Field* ansi = t.FindField("NAIM_W"))
        ansi->SetAsString(CodePage::toAnsi(text));
    t.Post();
    change.after = oem.AsString();
}

// Every price of the rows of the keys times 1.1, in each price file.
void reprice(const QString& zen, const QSet<QByteArray>& keys)
{
    static const QRegularExpression price(QStringLiteral("^(C[2-5]|TN5)_[RX]\\d\\d$"));
    for (const QString& name : QDir(zen).entryList({QStringLiteral("z_poz_*.dbf")}, QDir::Files)) {
        dbf::Table t;
        t.SetTableName(QDir(zen).filePath(name));
        t.Open();
        QList<dbf::Field*> fields;
        for (int i = 0; i < t.FieldCount(); ++i)
            if (price.match(t.Fields(i)->FieldName()).hasMatch())
                fields << t.Fields(i);
        for (t.First(); !fields.isEmpty() && !t.Eof(); t.Next()) {
            if (!keys.contains(editionKey(t)))
                continue;
            t.Edit();
            for (dbf::Field* f : fields) {
                const QByteArray text = commondll::upacksR(f->AsString(), 2 * f->Size()).trimmed();
                bool ok = false;
                const double v = text.toDouble(&ok);
                if (!ok || v <= 0)
                    continue;
                const QByteArray next = QByteArray::number(std::round(v * 110.0) / 100.0, 'f', 2);
                f->SetAsString(commondll::upacksU(commondll::setDlina(next, 2 * f->Size())));
            }
            t.Post();
        }
        t.Close();
    }
}

} // namespace

QList<EditionChange> writeEdition(const QString& baseFolder, const QString& laterFolder, quint64 seed)
{
    copyEditionTree(laterFolder, baseFolder);
    const QString zen = QDir(baseFolder).filePath(QStringLiteral("ZEN"));
    Random rnd = Random::stream(seed, 0xED1);
    QList<EditionChange> changes;
    QSet<QByteArray> deleted, repriced;
    const QByteArray first = CodePage::toOem(u"А");
    {
        dbf::Table t;
        t.SetTableName(QDir(zen).filePath(QStringLiteral("o_poz.dbf")));
        t.Open();
        QList<QByteArray> units;
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray kei = t.FieldByName("KEI").AsString();
            if (!kei.trimmed().isEmpty() && kei != "!" && !units.contains(kei))
                units << kei;
        }
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FieldByName("ROST").AsString() != first)
                continue;
            EditionChange change{EditionChange::Deleted, editionKey(t), {}, {}};
            const double roll = rnd.unit();
            if (roll < 0.025) {
                deleted << change.key;
            } else if (roll < 0.075) {
                change.kind = EditionChange::Renamed;
                rename(t, change);
            } else if (roll < 0.125) {
                dbf::Field& kei = t.FieldByName("KEI");
                change.kind = EditionChange::Unit;
                change.before = kei.AsString();
                QList<QByteArray> others = units;
                others.removeAll(change.before);
                if (others.isEmpty() || change.before.trimmed().isEmpty() || change.before == "!")
                    continue;
                change.after = rnd.pick(others);
                t.Edit();
                kei.SetAsString(change.after);
                t.Post();
            } else if (roll < 0.175) {
                change.kind = EditionChange::Repriced;
                repriced << change.key;
            } else if (roll < 0.2) {
                dbf::Field& status = t.FieldByName("STATUS");
                change.kind = EditionChange::Status;
                change.before = status.AsString();
                change.after = CodePage::toOem(rnd.chance(0.5) ? u"К" : u"З");
                t.Edit();
                status.SetAsString(change.after);
                t.Post();
            } else {
                continue;
            }
            changes << change;
        }
        for (t.First(); !deleted.isEmpty() && !t.Eof();) {
            if (deleted.contains(editionKey(t)))
                t.Delete();
            else
                t.Next();
        }
        t.Close();
    }
    reprice(zen, repriced);
    {
        dbf::Table t;
        t.SetTableName(QDir(zen).filePath(QStringLiteral("n_tabl.dbf")));
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FieldByName("VID").AsString() != "T" || t.FieldByName("ROST").AsString() != first)
                continue;
            if (!rnd.chance(0.05))
                continue;
            EditionChange change{EditionChange::Table, editionKey(t, false), {}, {}};
            rename(t, change);
            changes << change;
        }
        t.Close();
    }

    QFile list(QDir(baseFolder).filePath(kEditionList));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("cannot write " + list.fileName()).toStdString());
    for (const EditionChange& c : changes)
        list.write(QByteArray(1, char(c.kind)) + ' ' + c.key.toHex() + ' ' + c.before.toHex() + ' ' + c.after.toHex() +
                   '\n');
    return changes;
}

QList<EditionChange> readEdition(const QString& baseFolder)
{
    QList<EditionChange> changes;
    QFile list(QDir(baseFolder).filePath(kEditionList));
    if (!list.open(QIODevice::ReadOnly))
        return changes;
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 4 || parts[0].size() != 1)
            continue;
        changes << EditionChange{EditionChange::Kind(parts[0][0]), QByteArray::fromHex(parts[1]),
                                 QByteArray::fromHex(parts[2]), QByteArray::fromHex(parts[3])};
    }
    return changes;
}

void addEditionOptions(QCommandLineParser& parser)
{
    parser.addOption(QCommandLineOption(
        kEditionOption,
        QStringLiteral("Make the base a previous edition of the base at FOLDER: its copy with about 5 % of the "
                       "positions deleted, renamed, with another unit, repriced or with a status, and 5 % of the "
                       "tables renamed; edition.txt lists the changes."),
        QStringLiteral("FOLDER")));
}

void runEditionOptions(const QCommandLineParser& parser, const QString& baseFolder, quint64 seed)
{
    if (!parser.isSet(kEditionOption))
        return;
    const QList<EditionChange> changes = writeEdition(baseFolder, parser.value(kEditionOption), seed);
    std::printf("%s: a previous edition with %d changes\n", qPrintable(baseFolder), int(changes.size()));
}

} // namespace basegen
