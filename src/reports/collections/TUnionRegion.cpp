/*
 * Unites the region files in one pass made wholly by the constructor, so a caller only asks Ok and
 * UnitedPath afterwards. The files are listed, then each is merged into two maps: the held lines
 * by norm code, and the codes to insert by the code they follow. Writing then reads the first
 * region's file again as a template and fills in the held lines. The first region has to be merged
 * first, because its codes decide which later ones count as new.
 */
#include "reports/collections/TUnionRegion.h"

#include "platform/base/StoredPath.h"
#include "platform/ui/MessageService.h"
#include "reportengine/RayonsFromFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <set>

namespace nsPrintSbor {

namespace {

void tell(const QString& text)
{
    ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information);
}

QStringList fieldsOf(Str::CStr line)
{
    QStringList fields;
    // An empty result ends the loop, so an empty field has to arrive as a lone tab; it is kept as
    // an empty string so that the fields after it hold their index.
    for (Str::CStr f = TWorkWithFile::CutField(line); !f.isEmpty(); f = TWorkWithFile::CutField(line))
        fields << (f == u"\t" ? QString() : f.trimmed());
    return fields;
}

bool isHeading(char16_t letter)
{
    return letter >= u'A' && letter <= u'K';
}

// The region number of a file name: its digits before the first ".", or -1.
int numberOf(const QString& name)
{
    const QString stem = name.section(u'.', 0, 0);
    QString digits;
    for (QChar c : stem)
        if (c >= u'0' && c <= u'9')
            digits += c;
    // "T77.txt" gives 77, while "T.txt" has no digits and gives -1, which keeps the united file
    // itself out of the input.
    if (digits.isEmpty() || name.size() < 2)
        return -1;
    const QChar second = name[1];
    if ((second >= u'A' && second <= u'Z') || (second >= u'a' && second <= u'z'))
        return -1;
    return digits.toInt();
}

} // namespace

TUnionRegion::TUnionRegion(const QString& folder, bool converted, bool uniteEqual, const RayonsFromFile* rayons)
    : m_folder(StoredPath::resolve(folder)), m_converted(converted), m_uniteEqual(uniteEqual), m_rayons(rayons)
{
    // Removed before anything can fail, so that the early returns below do not leave an old union
    // behind.
    QFile::remove(UnitedPath());
    std::vector<Region> regions;
    if (!collect(regions))
        return;
    for (size_t i = 0; i < regions.size(); ++i)
        if (!merge(regions[i], i == 0))
            return;
    // The list has at least one region here, since collect returns false for an empty one.
    m_ok = write(regions.front().path);
    if (!m_ok)
        QFile::remove(UnitedPath());
}

QString TUnionRegion::UnitedPath() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(UnitedFileName));
}

bool TUnionRegion::collect(std::vector<Region>& regions)
{
    const QDir dir(m_folder);
    if (m_rayons && !m_rayons->IsEmpty()) {
        for (const SRayons& r : m_rayons->List()) {
            const Str::CStr name = RegionFileName(r.Rayon);
            if (name.isEmpty()) {
                tell(QStringLiteral("Недопустимый код района для имени файла: ") + r.Rayon.trimmed() + u' ' +
                     r.KodRayon);
                return false;
            }
            // The file of the region, found without regard to letter case.
            const QStringList found = dir.entryList({name}, QDir::Files);
            const auto match = std::find_if(found.begin(), found.end(), [&](const QString& f) {
                return f.compare(name, Qt::CaseInsensitive) == 0;
            });
            // A region without a file is passed over; the union stops only when no region has one.
            if (match != found.end())
                regions.push_back({dir.filePath(*match), r.KodRayon});
        }
    } else {
        // The map orders the regions by number, not by name, so 5 comes before 50. Of two names
        // with the same number, such as "T5.txt" and "T05.txt", the one listed later replaces the
        // other.
        std::map<int, QString> byNumber;
        for (const QString& f : dir.entryList({QStringLiteral("T*.txt")}, QDir::Files, QDir::Name)) {
            const int n = numberOf(f);
            if (n >= 0)
                byNumber[n] = dir.filePath(f);
        }
        for (const auto& [n, path] : byNumber)
            regions.push_back({path, QString::number(n)});
    }
    if (regions.empty()) {
        tell(QStringLiteral("Нет файлов, соответствующих шаблону"));
        return false;
    }
    return true;
}

bool TUnionRegion::readLines(const QString& path, QStringList& lines) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        tell(QStringLiteral("Не могу открыть файл: ") + path);
        return false;
    }
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        tell(QStringLiteral("Не могу открыть файл: ") + path);
        return false;
    }
    for (QByteArray line : all.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines << (m_converted ? QString(Str::CStr::fromAnsi(line)) : ConvertReleaseLine(line));
    }
    // A file ending in a line break splits into one extra empty piece; without this, write would
    // add an empty line to the union.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return true;
}

bool TUnionRegion::merge(const Region& region, bool first)
{
    QStringList lines;
    if (!readLines(region.path, lines))
        return false;
    QString previous;
    for (const QString& line : lines) {
        if (GetLineLetter(line) != u'P')
            continue;
        const QStringList fields = fieldsOf(line);
        if (fields.size() < 2)
            continue;
        const QString code = fields[1];
        // This test must run before hold, which creates the entry for the code. If the regions so
        // far hold A and C and this file has A, B, C, then B is noted after A. Being held from
        // then on, B is not noted again under another code.
        if (!first && !m_held.count(code))
            m_after[previous] << code;
        hold(fields, region.text);
        previous = code;
    }
    return true;
}

void TUnionRegion::hold(const QStringList& fields, const Str::CStr& regionText)
{
    std::vector<QStringList>& held = m_held[fields[1]];
    const QString mark = regionText + QStringLiteral(", ");
    if (m_uniteEqual) {
        const qsizetype count = fields.size();
        for (QStringList& h : held) {
            // A held line has one field more than a fresh one, the region field at index count.
            // Lines of different length are therefore never united.
            if (h.size() != count + 1)
                continue;
            bool equal = true;
            // Fields 0 to 3 may differ; the line held first keeps its own. On a match the region
            // field grows from "77, " to "77, 50, ".
            for (qsizetype i = 4; equal && i < count; ++i)
                equal = h[i] == fields[i];
            if (equal) {
                h[count] += mark;
                return;
            }
        }
    }
    QStringList line = fields;
    line << mark;
    held.push_back(line);
}

bool TUnionRegion::write(const QString& source)
{
    QStringList lines;
    if (!readLines(source, lines))
        return false;
    QByteArray out;
    std::set<QString> written;
    const auto emitCode = [&](const QString& code) {
        // The held lines already cover the regions together, so a code repeated in the template
        // must not print them a second time.
        if (!written.insert(code).second)
            return;
        for (const QStringList& fields : m_held[code]) {
            for (const QString& f : fields)
                out += Str::CStr(f).toAnsi() + '\t';
            out += "\r\n";
        }
    };
    // The codes placed after a code of the first file, and after those.
    QStringList pending;
    // Walks the followers depth first. With B and D noted after A, and C after B, the queue
    // becomes B, C, D: the followers of B go in front of what is left of the stack.
    const auto queueAfter = [&](const QString& code) {
        QStringList stack = m_after.count(code) ? m_after[code] : QStringList();
        while (!stack.isEmpty()) {
            const QString next = stack.takeFirst();
            pending << next;
            if (m_after.count(next))
                stack = m_after[next] + stack;
        }
    };
    const auto flush = [&] {
        for (const QString& code : pending)
            emitCode(code);
        pending.clear();
    };
    bool firstNorm = true;
    for (const QString& line : lines) {
        const char16_t letter = GetLineLetter(line);
        // Lines with other letters do not flush the queue, so those following a norm in the
        // template stay next to it and the inserted norms come after them.
        if (letter == u'P' || isHeading(letter))
            flush();
        if (letter == u'P') {
            const QStringList fields = fieldsOf(line);
            if (fields.size() >= 2 && m_held.count(fields[1])) {
                // Codes noted under the empty key came before the first norm of their own file, so
                // they are written ahead of the template's first norm.
                if (firstNorm)
                    queueAfter(QString());
                firstNorm = false;
                flush();
                emitCode(fields[1]);
                queueAfter(fields[1]);
                continue;
            }
        }
        out += Str::CStr(line).toAnsi() + "\r\n";
    }
    // Writes the codes queued after the template's last norm, which no later norm or heading has
    // flushed.
    flush();
    // QSaveFile replaces the target only on commit, so a failed write leaves no half-written
    // union.
    QSaveFile file(UnitedPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        tell(QStringLiteral("Ошибка ввода-вывода: ") + UnitedPath());
        return false;
    }
    return true;
}

} // namespace nsPrintSbor
