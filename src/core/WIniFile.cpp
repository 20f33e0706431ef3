#include "core/WIniFile.h"

#include "core/AnsiStrings.h"
#include "core/NumberText.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/DbfError.h"

namespace {

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

QByteArrayView trimmed(QByteArrayView s)
{
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

// The bytes of an ini file cut into lines.
class IniText {
public:
    struct Line {
        qsizetype start; // first byte
        qsizetype end;   // end of the text, before CR LF or LF
        qsizetype next;  // first byte of the next line
    };
    struct Found {
        qsizetype section = -1;    // line of the heading
        qsizetype key = -1;        // line of the key in that section
        qsizetype lastFilled = -1; // last non-blank line of the section
    };

    explicit IniText(QByteArray bytes) : m_bytes(std::move(bytes))
    {
        qsizetype pos = 0;
        while (pos < m_bytes.size()) {
            qsizetype lf = m_bytes.indexOf('\n', pos);
            const qsizetype next = lf < 0 ? m_bytes.size() : lf + 1;
            qsizetype end = lf < 0 ? m_bytes.size() : lf;
            if (end > pos && m_bytes[end - 1] == '\r')
                --end;
            m_lines.append({pos, end, next});
            pos = next;
        }
    }

    const QByteArray& bytes() const { return m_bytes; }

    QByteArrayView text(qsizetype line) const
    {
        const Line& l = m_lines[line];
        return QByteArrayView(m_bytes).sliced(l.start, l.end - l.start);
    }

    // The name of a section heading, or nullopt for another line.
    static std::optional<QByteArrayView> heading(QByteArrayView line)
    {
        line = trimmed(line);
        if (!line.startsWith('['))
            return std::nullopt;
        line = line.sliced(1);
        const qsizetype close = line.indexOf(']');
        return trimmed(close < 0 ? line : line.first(close));
    }

    // The key and the value of a "key=value" line.
    static bool keyValue(QByteArrayView line, QByteArrayView& key, QByteArrayView& value)
    {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            return false;
        key = trimmed(line.first(eq));
        value = trimmed(line.sliced(eq + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.sliced(1, value.size() - 2);
        return true;
    }

    Found find(QByteArrayView sectionUpper, QByteArrayView keyUpper) const
    {
        Found f;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const QByteArrayView line = text(i);
            const auto name = heading(line);
            if (f.section < 0) {
                if (name && AnsiUpperCase(*name) == sectionUpper) {
                    f.section = i;
                    f.lastFilled = i;
                }
                continue;
            }
            if (name)
                break; // the next section
            if (!trimmed(line).isEmpty())
                f.lastFilled = i;
            QByteArrayView key;
            QByteArrayView value;
            if (f.key < 0 && !keyUpper.isEmpty() && keyValue(line, key, value) && AnsiUpperCase(key) == keyUpper)
                f.key = i;
        }
        return f;
    }

    QByteArray value(qsizetype line) const
    {
        QByteArrayView key;
        QByteArrayView value;
        keyValue(text(line), key, value);
        return value.toByteArray();
    }

    // The file with the key line set, added to its section, or added with a new section.
    QByteArray withValue(const Found& f, const QByteArray& section, const QByteArray& keyLine) const
    {
        QByteArray out = m_bytes;
        if (f.key >= 0) {
            const Line& l = m_lines[f.key];
            out.replace(l.start, l.end - l.start, keyLine);
        } else if (f.section >= 0) {
            const Line& l = m_lines[f.lastFilled];
            if (l.next == l.end) // the last line of the file, without a line end
                out.insert(l.next, "\r\n" + keyLine);
            else
                out.insert(l.next, keyLine + "\r\n");
        } else {
            if (!out.isEmpty() && !out.endsWith('\n'))
                out += "\r\n";
            out += '[' + section + "]\r\n" + keyLine + "\r\n";
        }
        return out;
    }

private:
    QByteArray m_bytes;
    QList<Line> m_lines;
};

enum class Load { Ok, Missing, Failed };

Load load(const QString& path, QByteArray& bytes)
{
    QFile f(path);
    const QFileInfo info(path);
    if (!info.exists())
        return Load::Missing;
    if (info.isDir() || !f.open(QIODevice::ReadOnly))
        return Load::Failed;
    bytes = f.readAll();
    return f.error() == QFileDevice::NoError ? Load::Ok : Load::Failed;
}

bool save(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    // A read-only file (no write permission for its owner) stays as it is.
    if (info.exists() && (info.isDir() || !info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        return false;
    // The change journal keeps the file first when it belongs to the base.
    try {
        dbf::noteFileChange(path);
    } catch (const dbf::DbfError&) {
        return false;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool hasLineEnd(const QString& s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

QString floatText(long double value)
{
    return NumberText::formatGeneral(value, 15);
}

} // namespace

WIniFile::WIniFile() : Description(QStringLiteral("Класс: WIniFile")) {}

void WIniFile::showBox(const QString& text) const
{
    ui::cursor().reset();
    ui::messageBox(text, Description, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

bool WIniFile::ReadParam(const QString& file, const QString& section, const QString& key, int kind, QString& text,
                         long double& number, int& integer, bool& flag, bool showError)
{
    QByteArray bytes;
    const Load l = load(StoredPath::resolve(file), bytes);
    if (l == Load::Missing)
        return false;
    if (l == Load::Failed || kind < Text || kind > Flag) {
        if (showError)
            showBox(QStringLiteral("Ошибка при чтении параметра: ") + key + QStringLiteral("\nСекции: ") + section +
                    QStringLiteral("\nФайла: ") + file);
        return false;
    }
    const IniText ini(std::move(bytes));
    const IniText::Found f =
        ini.find(AnsiUpperCase(trimmed(CodePage::toAnsi(section))), AnsiUpperCase(trimmed(CodePage::toAnsi(key))));
    if (f.key < 0)
        return false;
    const QString value = CodePage::fromAnsi(ini.value(f.key));
    switch (kind) {
    case Text:
        text = value;
        break;
    case Float:
        if (const auto v = NumberText::parseFloat(value))
            number = *v;
        break;
    case Integer:
        if (const auto v = NumberText::parseInt(value))
            integer = *v;
        break;
    case Flag:
        if (const auto v = NumberText::parseInt(value))
            flag = *v != 0;
        break;
    }
    return true;
}

bool WIniFile::WriteParam(const QString& file, const QString& section, const QString& key, int kind,
                          const QString& text, long double number, int integer, bool flag, bool showError)
{
    const auto fail = [&] {
        if (showError)
            showBox(QStringLiteral("Ошибка при записи параметра: ") + key + QStringLiteral("\nСекции: ") + section +
                    QStringLiteral("\nФайла: ") + file);
        return false;
    };
    QString value;
    switch (kind) {
    case Text:
        value = text;
        break;
    case Float:
        value = floatText(number);
        break;
    case Integer:
        value = QString::number(integer);
        break;
    case Flag:
        value = flag ? QStringLiteral("1") : QStringLiteral("0");
        break;
    default:
        return fail();
    }
    // A line end, a "]" in the section or a "=" in the key would change what
    // the file says beyond this one value.
    const QByteArray sectionBytes = trimmed(CodePage::toAnsi(section)).toByteArray();
    const QByteArray keyBytes = trimmed(CodePage::toAnsi(key)).toByteArray();
    if (sectionBytes.isEmpty() || keyBytes.isEmpty() || hasLineEnd(section) || hasLineEnd(key) || hasLineEnd(value) ||
        sectionBytes.contains(']') || keyBytes.contains('=') || keyBytes.startsWith('['))
        return fail();

    const QString path = StoredPath::resolve(file);
    QByteArray bytes;
    if (load(path, bytes) == Load::Failed)
        return fail();
    const IniText ini(std::move(bytes));
    const IniText::Found f = ini.find(AnsiUpperCase(sectionBytes), AnsiUpperCase(keyBytes));
    if (!save(path, ini.withValue(f, sectionBytes, keyBytes + '=' + CodePage::toAnsi(value))))
        return fail();
    return true;
}

bool WIniFile::Exists(const QString& file, const QString& section, const QString& key, bool keyCheck)
{
    QByteArray bytes;
    const Load l = load(StoredPath::resolve(file), bytes);
    if (l == Load::Failed) {
        showBox(QStringLiteral("Ошибка при чтении файла: ") + file);
        return false;
    }
    if (l == Load::Missing)
        return false;
    const IniText ini(std::move(bytes));
    const QByteArray keyUpper = keyCheck ? AnsiUpperCase(trimmed(CodePage::toAnsi(key))) : QByteArray();
    const IniText::Found f = ini.find(AnsiUpperCase(trimmed(CodePage::toAnsi(section))), keyUpper);
    return keyCheck ? f.key >= 0 : f.section >= 0;
}

bool WIniFile::SectionExists(const QString& file, const QString& section)
{
    return Exists(file, section, QString(), false);
}

bool WIniFile::ReadString(const QString& file, const QString& section, const QString& key, QString& value,
                          bool showError)
{
    LastResult = ReadParam(file, section, key, Text, value, m_spareNumber, m_spareInteger, m_spareFlag, showError);
    return LastResult;
}

bool WIniFile::ReadFloat(const QString& file, const QString& section, const QString& key, long double& value,
                         bool showError)
{
    LastResult = ReadParam(file, section, key, Float, m_spareText, value, m_spareInteger, m_spareFlag, showError);
    return LastResult;
}

bool WIniFile::ReadInteger(const QString& file, const QString& section, const QString& key, int& value, bool showError)
{
    LastResult = ReadParam(file, section, key, Integer, m_spareText, m_spareNumber, value, m_spareFlag, showError);
    return LastResult;
}

bool WIniFile::ReadBool(const QString& file, const QString& section, const QString& key, bool& value, bool showError)
{
    LastResult = ReadParam(file, section, key, Flag, m_spareText, m_spareNumber, m_spareInteger, value, showError);
    return LastResult;
}

bool WIniFile::WriteString(const QString& file, const QString& section, const QString& key, const QString& value,
                           bool showError)
{
    LastResult = WriteParam(file, section, key, Text, value, 0, 0, false, showError);
    return LastResult;
}

bool WIniFile::WriteFloat(const QString& file, const QString& section, const QString& key, long double value,
                          bool showError)
{
    LastResult = WriteParam(file, section, key, Float, QString(), value, 0, false, showError);
    return LastResult;
}

bool WIniFile::WriteInteger(const QString& file, const QString& section, const QString& key, int value, bool showError)
{
    LastResult = WriteParam(file, section, key, Integer, QString(), 0, value, false, showError);
    return LastResult;
}

bool WIniFile::WriteBool(const QString& file, const QString& section, const QString& key, bool value, bool showError)
{
    LastResult = WriteParam(file, section, key, Flag, QString(), 0, 0, value, showError);
    return LastResult;
}
